// What the client may not do, whatever it sends: each refusal, or a repeat that is answered again, leaves every row,
// key and revision on the server as it was.

#include "game/records/GachaDtos.h"
#include "game/records/GuildDtos.h"
#include "game/records/GuildRequestDtos.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/ItemId.h"
#include "game/records/MessageDtos.h"
#include "game/records/PvPDtos.h"
#include "game/records/SynthesisDtos.h"
#include "game/records/masters/ItemDto.h"
#include "server/api/social/PvP.h"
#include "tests/support/server/ApiClient.h"

#include <chrono>
#include <ctime>
#include <set>
#include <sstream>

using namespace support;
using namespace QVN::Model;

namespace {

/// The tables that the server keeps for itself, beside those that the player's client copies.
constexpr std::string_view ServerTables[] = {"account_states",
                                             "battle_shop_purchases",
                                             "blocks",
                                             "channel_messages",
                                             "client_log",
                                             "coop_logs",
                                             "equip_records",
                                             "evolution_bulletins",
                                             "gacha_bulletins",
                                             "guild_applications",
                                             "guild_invitations",
                                             "guilds",
                                             "helper_offers",
                                             "hunter_states",
                                             "monster_records",
                                             "private_conversations",
                                             "private_messages",
                                             "pvp_histories",
                                             "pvp_results",
                                             "pvp_season",
                                             "quest_runs",
                                             "ranking_seasons",
                                             "stock_history",
                                             "trainings"};

/// The lines that only one of the two has, marked with the side that has them.
std::string changedLines(const std::string& before, const std::string& after)
{
    const auto lines = [](const std::string& text) {
        std::multiset<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            all.insert(line);
        return all;
    };
    const auto was = lines(before), is = lines(after);
    std::vector<std::string> gone, come;
    std::ranges::set_difference(was, is, std::back_inserter(gone));
    std::ranges::set_difference(is, was, std::back_inserter(come));
    std::string changes;
    for (const std::string& line : gone)
        changes += "- " + line + "\n";
    for (const std::string& line : come)
        changes += "+ " + line + "\n";
    return changes;
}

/// A request that must change nothing: refused with `refusal`, or, for a repeat, answered without effect.
struct Forbidden {
    const char* what;
    std::function<Answer()> send;
    std::optional<Error> refusal;
    std::function<void()> before = {}; ///< Sets the scene; what it changes is the state to keep.
};

struct Rights : testing::Test {
    /// Paces that no test's own speed can outrun: the fixture registers three accounts.
    static TestServer::Options paced()
    {
        TestServer::Options options = TestServer::defaults();
        options.registrations = {.atOnce = 4, .secondsEach = 3600};
        options.chatLines = {.atOnce = 3, .secondsEach = 3600};
        options.logLines = {.atOnce = 2, .secondsEach = 3600};
        return options;
    }

    TestServer server{paced()};
    ApiClient me = ApiClient::newHunter(server, "わたし");
    ApiClient other = ApiClient::newHunter(server, "よそ");
    ApiClient stranger = ApiClient::newHunter(server, "たにん");
    const uint32_t worn = *me.hunter().hunter_equips.weapon.id;
    const uint32_t mine = pieceOf(me);
    const uint32_t training = pieceOf(me);
    const uint32_t theirs = pieceOf(other);
    uint32_t guildId = 0, strangersGuildId = 0;

    void SetUp() override
    {
        for (ApiClient* founder : {&other, &stranger})
            founder->edit([](World&, Player& player) { player.gainItem(ItemId::Zeny, 1000000); });
        guildId = other.post("/guilds/create").get<GuildDto>("guild").id;
        strangersGuildId = stranger.post("/guilds/create").get<GuildDto>("guild").id;
        ASSERT_TRUE(inGuild(me, "members/applies/create").ok());
        const auto applies = inGuild(other, "members/applies/all/get").get<std::vector<GuildMemberApplyDto>>("applies");
        ASSERT_TRUE(inGuild(other, "members/applies/" + std::to_string(applies.at(0).id) + "/update",
                            JsonObject().add("state", GuildMemberInvitationStates::Approve))
                        .ok());
        ASSERT_TRUE(me.post("/hunters/{h}/autoupgrades/1/start", JsonObject().add("upgrade", training)).ok());
        // Too poor for anything that costs.
        me.edit([](World&, Player& player) {
            for (const uint32_t money : {ItemId::Zeny, ItemId::Crystal})
                player.payItem(money, player.itemCount(money));
        });
    }

    static uint32_t pieceOf(ApiClient& client)
    {
        uint32_t id = 0;
        client.edit(
            [&](World&, Player& player) { id = *player.addEquip(player.hunter.hunter_equips.weapon.equip_id).id; });
        return id;
    }

    Answer inGuild(ApiClient& client, const std::string& action, const JsonObject& body = {}, uint32_t guild = 0)
    {
        return client.post("/guilds/" + std::to_string(guild ? guild : guildId) + "/" + action, body);
    }

    static std::string of(const ApiClient& client, const std::string& path)
    {
        return "/hunters/" + std::to_string(client.id) + path;
    }

    /// Every row of every owner, and the revisions of everyone here.
    std::string wholeState()
    {
        std::string state;
        server->edit([&](World& world) {
            Database& database = world.store.database();
            const auto each = [&](std::string_view name) {
                for (const std::string& row : database.readEveryones(name))
                    state += row + "\n";
                for (const uint32_t owner : {Nobody, me.id, other.id, stranger.id, guildId, strangersGuildId})
                    state += std::string(name) + " " + std::to_string(database.revision(name, owner)) + "\n";
            };
            std::ranges::for_each(QVN::Model::UserTableNames, each);
            std::ranges::for_each(ServerTables, each);
        });
        return state;
    }

    void expectHarmless(const std::vector<Forbidden>& cases)
    {
        for (const Forbidden& forbidden : cases) {
            SCOPED_TRACE(forbidden.what);
            if (forbidden.before)
                forbidden.before();
            const std::string before = wholeState();
            const Answer answer = forbidden.send();
            if (forbidden.refusal) {
                EXPECT_FALSE(answer.ok()) << answer.body.substr(0, 200);
                EXPECT_EQ(answer.error(), *forbidden.refusal);
            } else {
                EXPECT_TRUE(answer.ok()) << answer.body.substr(0, 200);
            }
            EXPECT_EQ(changedLines(before, wholeState()), "");
        }
    }

    static JsonObject wearing(uint32_t weapon)
    {
        HunterEquipUpdateRequestEquipsListDto set;
        set.weapon.id = weapon;
        return JsonObject().add("equips", set);
    }
    Answer feed(uint32_t base, std::vector<uint32_t> uses)
    {
        return me.post("/synthesis/equips/upgrade", JsonObject().merge(EquipUpgradeRequestDto{base, std::move(uses)}));
    }
    Answer sell(std::vector<uint32_t> ids) { return me.post("/synthesis/equips/sell", JsonObject().add("sells", ids)); }
};

} // namespace

TEST_F(Rights, EquipmentAndSynthesisTouchOnlyOwnFreePiecesThatArePaidFor)
{
    expectHarmless({
        {"wear another's piece", [&] { return me.post("/hunters/{h}/equips/update", wearing(theirs)); },
         Error::NotFound},
        {"dress another hunter", [&] { return me.post(of(other, "/equips/update"), wearing(mine)); }, Error::NotYours},
        {"wear a piece in training", [&] { return me.post("/hunters/{h}/equips/update", wearing(training)); },
         Error::EquipInUse},
        {"wear armour as a weapon",
         [&] { return me.post("/hunters/{h}/equips/update", wearing(*me.hunter().hunter_equips.body.id)); },
         Error::BadRequest},
        {"load a set that is not there", [&] { return me.post("/hunters/{h}/decks/99/load"); }, Error::NotFound},
        {"feed another's piece", [&] { return feed(worn, {theirs}); }, Error::NotFound},
        {"strengthen another's piece", [&] { return feed(theirs, {mine}); }, Error::NotFound},
        {"feed one piece twice",
         [&] {
             return feed(worn, {mine, mine});
         },
         Error::NotFound},
        {"feed a piece in training", [&] { return feed(worn, {training}); }, Error::EquipInUse},
        {"strengthen without zeny", [&] { return feed(worn, {mine}); }, Error::NotEnoughZeny},
        {"evolve another's piece",
         [&] { return me.post("/synthesis/equips/evolve", JsonObject().add("base", theirs)); }, Error::NotFound},
        {"evolve below the cap", [&] { return me.post("/synthesis/equips/evolve", JsonObject().add("base", mine)); },
         Error::UnfitEquip},
        {"sell another's piece", [&] { return sell({theirs}); }, Error::NotFound},
        {"sell a worn piece",
         [&] {
             return sell({mine, worn});
         },
         Error::EquipInUse},
        {"sell a piece twice",
         [&] {
             return sell({mine, mine});
         },
         Error::NotFound},
        {"sell nothing", [&] { return sell({}); }, Error::BadRequest},
        {"lock another's piece",
         [&] { return me.post("/synthesis/equips/lock", JsonObject().add("locks", std::vector{theirs})); },
         Error::NotFound},
        {"sell materials not held",
         [&] {
             return me.post("/synthesis/materials/sell",
                            JsonObject().merge(MaterialSellRequestDto{{{.material_id = 1, .quantity = 1000000}}}));
         },
         Error::NotEnoughMaterials},
    });
}

TEST_F(Rights, ListsLongerThanTheirBoundAndNegativeFiguresAreRefused)
{
    const uint32_t limit = me.hunter().inventories.equip.max;
    const auto lockEach = [&](std::vector<uint32_t> locks, std::vector<uint32_t> unlocks) {
        return me.post("/synthesis/equips/lock", JsonObject().add("locks", locks).add("unlocks", unlocks));
    };
    MaterialSellRequestDto stacks;
    stacks.sells.resize(11, {.material_id = 1, .quantity = 1});
    const auto raw = [&](const std::string& path, const std::string& body) { return me.send("POST", path, body); };
    // A megabyte of a list, which a request may hold, is refused before anything is done with its items: its first
    // item is one that its handler would refuse with an error of its own, so a refusal for the bad body shows that
    // no item of it was looked at.
    const auto megabyteOf = [](const std::string& key, const std::string& first, const std::string& element) {
        std::string list = first;
        while (list.size() < (1 << 20) - 64)
            list += "," + element;
        return "{\"" + key + "\":[" + list + "]}";
    };
    const auto aMegabyte = [&](std::string path, std::string body) {
        return [&raw, path = std::move(path), body = std::move(body)] { return raw(path, body); };
    };
    const std::string id = std::to_string(mine), others = std::to_string(theirs);
    const std::string stack = R"({"material_id":1,"quantity":1})";
    expectHarmless({
        {"lock beyond the equipment limit", [&] { return lockEach(std::vector(limit + 1, mine), {}); },
         Error::BadRequest},
        {"lock and unlock beyond it together", [&] { return lockEach(std::vector(limit, mine), {mine}); },
         Error::BadRequest},
        {"lock a megabyte", aMegabyte("/synthesis/equips/lock", megabyteOf("locks", others, id)), Error::BadRequest},
        {"feed a megabyte",
         aMegabyte("/synthesis/equips/upgrade",
                   R"({"base":)" + std::to_string(worn) + "," + megabyteOf("uses", others, id).substr(1)),
         Error::BadRequest},
        {"sell a megabyte of pieces", aMegabyte("/synthesis/equips/sell", megabyteOf("sells", others, id)),
         Error::BadRequest},
        {"sell a megabyte of stacks",
         aMegabyte("/synthesis/materials/sell", megabyteOf("sells", R"({"material_id":1,"quantity":1000000})", stack)),
         Error::BadRequest},
        {"receive a megabyte of presents", aMegabyte("/hunters/{h}/stocks/receive", megabyteOf("stock_ids", "1", "1")),
         Error::BadRequest},
        {"sell eleven stacks", [&] { return me.post("/synthesis/materials/sell", JsonObject().merge(stacks)); },
         Error::BadRequest},
        {"receive more than a page of presents",
         [&] { return me.post("/hunters/{h}/stocks/receive", JsonObject().add("stock_ids", std::vector(21u, 1u))); },
         Error::BadRequest},
        {"buy pack -1", [&] { return raw("/shops/item/purchase", R"({"item_id":"-1"})"); }, Error::BadRequest},
        {"donate -1 as text",
         [&] { return raw("/guilds/" + std::to_string(guildId) + "/members/donate", R"({"gold":" -1"})"); },
         Error::BadRequest},
        {"lock piece -1", [&] { return raw("/synthesis/equips/lock", R"({"locks":[-1]})"); }, Error::BadRequest},
        {"sell -1 of a material",
         [&] { return raw("/synthesis/materials/sell", R"({"sells":[{"material_id":1,"quantity":"-1"}]})"); },
         Error::BadRequest},
        {"page from -1", [&] { return raw("/messages/world/get", R"({"offset":-1})"); }, Error::BadRequest},
    });
}

TEST_F(Rights, TrainingTakesOnlyAFreeSlotAndAFreePieceAndIsPaidFor)
{
    const auto slot = [&](uint32_t number, const std::string& action) {
        return "/hunters/{h}/autoupgrades/" + std::to_string(number) + "/" + action;
    };
    const uint32_t slots = me.hunter().max_autoupgrades;
    expectHarmless({
        {"train another's piece", [&] { return me.post(slot(2, "start"), JsonObject().add("upgrade", theirs)); },
         Error::NotFound},
        {"train in the first slot not held",
         [&] { return me.post(slot(slots + 1, "start"), JsonObject().add("upgrade", mine)); }, Error::NotFound},
        {"train a worn piece", [&] { return me.post(slot(2, "start"), JsonObject().add("upgrade", worn)); },
         Error::EquipInUse},
        {"train a piece that is in training already",
         [&] { return me.post(slot(2, "start"), JsonObject().add("upgrade", training)); }, Error::EquipInUse},
        {"start a running slot again", [&] { return me.post(slot(1, "start"), JsonObject().add("upgrade", mine)); },
         Error::AlreadyDone},
        {"train for another hunter",
         [&] { return me.post(of(other, "/autoupgrades/1/start"), JsonObject().add("upgrade", mine)); },
         Error::NotYours},
        {"end early for less than the price",
         [&] { return me.post(slot(1, "shortcut"), JsonObject().add("crystal", 0u)); }, Error::PriceChanged},
        {"end early without crystals", [&] { return me.post(slot(1, "shortcut"), JsonObject().add("crystal", 1000u)); },
         Error::NotEnoughCrystals},
        {"end an empty slot early", [&] { return me.post(slot(2, "shortcut"), JsonObject().add("crystal", 1000u)); },
         Error::NotFound},
        {"complete before the time", [&] { return me.post(slot(1, "complete")); }, Error::NotYet},
        {"extend below the price",
         [&] { return me.post("/hunters/{h}/autoupgrades/extend", JsonObject().add("payment_crystal", 0u)); },
         Error::PriceChanged},
        {"extend without crystals",
         [&] { return me.post("/hunters/{h}/autoupgrades/extend", JsonObject().add("payment_crystal", 1000u)); },
         Error::NotEnoughCrystals},
    });
}

TEST_F(Rights, DrawsAndPurchasesArePaidForAndASaleIsCreditedOnce)
{
    const auto gachas = me.post("/gachas/all/get").get<std::vector<GachaDto>>("gachas");
    const GachaDto& gacha = gachas.at(0);
    const auto draw = [&](uint32_t id, uint32_t setting, uint32_t payment) {
        return me.post("/gachas/" + std::to_string(id) + "/play", JsonObject()
                                                                      .add("gacha_setting_id", setting)
                                                                      .add("payment_type", InventoryType::Item)
                                                                      .add("payment_id", payment));
    };
    const uint32_t setting = gacha.settings.at(0).id, price = gacha.settings.at(0).prices.at(0).id;
    uint32_t crystalGacha = 0, crystalSetting = 0;
    for (const GachaDto& each : gachas)
        for (const GachaSettingDto& offer : each.settings)
            if (std::ranges::find(offer.prices, uint32_t{ItemId::Crystal}, &PaymentPriceDto::id) != offer.prices.end())
                std::tie(crystalGacha, crystalSetting) = std::pair(each.id, offer.id);
    const std::string pack = me.difference<CrystalDto>("crystals", 0)->updated.at(0).product_id;
    const auto credit = [&](const std::string& product) {
        return me.post("/shops/crystals/credit", JsonObject().add("product_id", product).add("transaction", "sale"));
    };
    expectHarmless({
        {"draw from no machine", [&] { return draw(99999, setting, price); }, Error::NotFound},
        {"draw a setting of no machine", [&] { return draw(gacha.id, 99999, price); }, Error::NotFound},
        {"draw paying with what is not a price", [&] { return draw(gacha.id, setting, ItemId::Zeny); },
         Error::BadRequest},
        {"draw without a ticket", [&] { return draw(gacha.id, setting, price); }, Error::NotEnoughItems},
        {"draw without crystals", [&] { return draw(crystalGacha, crystalSetting, ItemId::Crystal); },
         Error::NotEnoughCrystals},
        {"buy something else as zeny",
         [&] { return me.post("/shops/item/purchase", JsonObject().add("item_id", ItemId::Crystal)); },
         Error::NotFound},
        {"buy zeny without crystals",
         [&] { return me.post("/shops/item/purchase", JsonObject().add("item_id", ItemId::FirstZenyPack)); },
         Error::NotEnoughCrystals},
        {"extend the equipment without crystals", [&] { return me.post("/shops/inventories/equips/extend"); },
         Error::NotEnoughCrystals},
        {"extend the materials without crystals", [&] { return me.post("/shops/inventories/materials/extend"); },
         Error::NotEnoughCrystals},
        {"credit a product not sold", [&] { return credit("nothing"); }, Error::NotFound},
        {"credit a pack before an age group is declared", [&] { return credit(pack); }, Error::AgeNotDeclared},
        {"credit a sale again", [&] { return credit(pack); }, std::nullopt,
         [&] {
             ASSERT_TRUE(me.post("/shops/age/confirm", JsonObject().add("age_group", 1u)).ok());
             ASSERT_TRUE(credit(pack).ok());
         }},
        {"buy an offer that is not there",
         [&] { return me.post("/battleshops/item/purchase", JsonObject().add("battleshop_id", 99999u)); },
         Error::NotFound},
    });
}

TEST_F(Rights, PresentsAndMissionsAreReceivedOnceAndOnlyByTheirOwner)
{
    const auto newPresent = [](ApiClient& client) {
        uint32_t id = 0;
        client.edit([&](World& world, Player& player) {
            player.present({InventoryType::Item, ItemId::Zeny, 100}, "贈り物");
            id = world.store.all(table::HunterStocks, player.id()).back().id;
        });
        return id;
    };
    const uint32_t theirPresent = newPresent(other), myPresent = newPresent(me);
    const auto receive = [&](const std::string& path, uint32_t id) {
        return me.post(path, JsonObject().merge(HunterStockReceiveRequestDto{{id}}));
    };
    const uint32_t unmet = me.rows(table::HunterMissions).at(0).id;
    const auto mission = [&](uint32_t id) { return me.post("/missions/" + std::to_string(id) + "/receive"); };
    expectHarmless({
        {"receive another's present", [&] { return receive("/hunters/{h}/stocks/receive", theirPresent); },
         std::nullopt},
        {"receive for another hunter", [&] { return receive(of(other, "/stocks/receive"), theirPresent); },
         Error::NotYours},
        {"receive a present twice", [&] { return receive("/hunters/{h}/stocks/receive", myPresent); }, std::nullopt,
         [&] { ASSERT_TRUE(receive("/hunters/{h}/stocks/receive", myPresent).ok()); }},
        {"receive a mission not met", [&] { return mission(unmet); }, Error::NotYet},
        {"receive no mission", [&] { return mission(99999); }, Error::NotFound},
        {"receive no daily mission", [&] { return me.post("/daily_missions/99999/receive"); }, Error::NotFound},
        {"receive a mission twice", [&] { return mission(unmet); }, Error::AlreadyDone,
         [&] {
             me.edit([](World&, Player& player) { player.advance(Goal::Quests, 100); });
             ASSERT_TRUE(mission(unmet).ok());
         }},
    });
}

TEST_F(Rights, AGuildActsOnlyThroughItsMembersRanksAndFunds)
{
    const auto rich = [&] { me.edit([](World&, Player& player) { player.gainItem(ItemId::Zeny, 1000000); }); };
    const JsonObject naming = JsonObject().add("hunter_id", other.id);
    expectHarmless({
        {"give to a guild not joined",
         [&] { return inGuild(me, "members/donate", JsonObject().add("gold", 10u), strangersGuildId); },
         Error::NotInGuild},
        {"light another guild's effect",
         [&] { return inGuild(me, "members/crystal/offer", JsonObject().add("item_id", 3003u), strangersGuildId); },
         Error::NotInGuild},
        {"give more than held", [&] { return inGuild(me, "members/donate", JsonObject().add("gold", 10u)); },
         Error::NotEnoughZeny},
        {"light an effect without crystals",
         [&] { return inGuild(me, "members/crystal/offer", JsonObject().add("item_id", 3003u)); },
         Error::NotEnoughCrystals},
        {"spend the guild's zeny as a member",
         [&] { return inGuild(me, "members/crystal/offer", JsonObject().add("item_id", 3001u)); }, Error::NoGuildRight},
        {"light no effect", [&] { return inGuild(me, "members/crystal/offer", JsonObject().add("item_id", 12u)); },
         Error::NotFound},
        {"appoint as a member",
         [&] { return inGuild(me, "members/appoint", JsonObject().add("hunter_id", me.id).add("rank", 2u)); },
         Error::NoGuildRight},
        {"expel the master", [&] { return inGuild(me, "members/expel", naming); }, Error::NoGuildRight},
        {"expel from a guild not joined", [&] { return inGuild(me, "members/expel", naming, strangersGuildId); },
         Error::NotInGuild},
        {"rename as a member",
         [&] { return inGuild(me, "update", JsonObject().merge(GuildsUpdateRequestDto{.name = "乗っ取り"})); },
         Error::NoGuildRight},
        {"dissolve as a member", [&] { return inGuild(me, "dissolution"); }, Error::NoGuildRight},
        {"dissolve another guild", [&] { return inGuild(me, "dissolution", {}, strangersGuildId); }, Error::NotInGuild},
        {"leave a guild not joined", [&] { return inGuild(me, "leave", {}, strangersGuildId); }, Error::NotInGuild},
        {"act on no guild", [&] { return inGuild(me, "members/donate", JsonObject().add("gold", 10u), 99999); },
         Error::NotFound},
        {"found a second guild", [&] { return me.post("/guilds/create"); }, Error::AlreadyInGuild, rich},
    });
}

TEST_F(Rights, OnlyAnOfficerLetsInAndOnlyTheInvitedAnswer)
{
    ApiClient newcomer = ApiClient::newHunter(server, "しんじん");
    ASSERT_TRUE(inGuild(newcomer, "members/applies/create").ok());
    ASSERT_TRUE(inGuild(other, "members/invitations/send", JsonObject().add("hunter_id", newcomer.id)).ok());
    const uint32_t application =
        inGuild(other, "members/applies/all/get").get<std::vector<GuildMemberApplyDto>>("applies").at(0).id;
    const uint32_t invitation = newcomer.post("/hunters/{h}/guilds/members/invitations/all/get")
                                    .get<std::vector<GuildMemberInvitationDto>>("invitations")
                                    .at(0)
                                    .id;
    const JsonObject approve = JsonObject().add("state", GuildMemberInvitationStates::Approve);
    const auto answerInvitation = [&](ApiClient& who, const std::string& hunter) {
        return who.post(hunter + "/guilds/members/invitations/" + std::to_string(invitation) + "/update", approve);
    };
    expectHarmless({
        {"let in as a member",
         [&] { return inGuild(me, "members/applies/" + std::to_string(application) + "/update", approve); },
         Error::NoGuildRight},
        {"let in through another guild",
         [&] {
             return inGuild(stranger, "members/applies/" + std::to_string(application) + "/update", approve,
                            strangersGuildId);
         },
         Error::NotFound},
        {"look at a guild's applications from outside", [&] { return inGuild(stranger, "members/applies/all/get"); },
         Error::NotInGuild},
        {"look at a guild's invitations from outside", [&] { return inGuild(stranger, "members/invitations/all/get"); },
         Error::NotInGuild},
        {"invite into a guild not joined",
         [&] {
             return inGuild(me, "members/invitations/send", JsonObject().add("hunter_id", newcomer.id),
                            strangersGuildId);
         },
         Error::NotInGuild},
        {"invite one who has a guild",
         [&] { return inGuild(me, "members/invitations/send", JsonObject().add("hunter_id", stranger.id)); },
         Error::AlreadyInGuild},
        {"answer another's invitation", [&] { return answerInvitation(me, "/hunters/{h}"); }, Error::NotFound},
        {"answer for the invited", [&] { return answerInvitation(me, of(newcomer, "")); }, Error::NotYours},
        {"apply while in a guild", [&] { return inGuild(me, "members/applies/create", {}, strangersGuildId); },
         Error::AlreadyInGuild},
        {"apply again", [&] { return inGuild(newcomer, "members/applies/create"); }, std::nullopt},
    });
}

TEST_F(Rights, FriendsAndBlocksAreOnlyOwnAndOnlyOfHuntersThatExist)
{
    const auto towards = [&](const std::string& list, uint32_t id, const std::string& action,
                             const JsonObject& body = {}) {
        return me.post("/hunters/{h}/" + list + "/" + std::to_string(id) + "/" + action, body);
    };
    const JsonObject accept = JsonObject().add("state", FriendUpdateType::Accept);
    expectHarmless({
        {"befriend oneself", [&] { return towards("friends", me.id, "request/create"); }, Error::BadRequest},
        {"befriend no one", [&] { return towards("friends", 99999, "request/create"); }, Error::NotFound},
        {"ask again", [&] { return towards("friends", other.id, "request/create"); }, std::nullopt,
         [&] { ASSERT_TRUE(towards("friends", other.id, "request/create").ok()); }},
        {"accept one's own request", [&] { return towards("friends", other.id, "request/update", accept); },
         Error::NotYours},
        {"accept a request never made", [&] { return towards("friends", stranger.id, "request/update", accept); },
         Error::NotFound},
        {"part from one who is no friend", [&] { return towards("friends", stranger.id, "delete"); }, Error::NotFound},
        {"ask for another hunter",
         [&] { return me.post(of(other, "/friends/" + std::to_string(stranger.id) + "/request/create")); },
         Error::NotYours},
        {"block oneself", [&] { return towards("blocks", me.id, "register"); }, Error::BadRequest},
        {"block no one", [&] { return towards("blocks", 99999, "register"); }, Error::NotFound},
        {"unblock one not blocked", [&] { return towards("blocks", stranger.id, "remove"); }, std::nullopt},
        {"block for another hunter",
         [&] { return me.post(of(other, "/blocks/" + std::to_string(stranger.id) + "/register")); }, Error::NotYours},
    });
}

TEST_F(Rights, WhatAnyoneMayFillStopsAtItsBound)
{
    const auto say = [&](const std::string& chat) {
        return me.post("/messages/" + chat + "/create", JsonObject().merge(MessageContentDto{"こんにちは"}));
    };
    const auto ask = [](ApiClient& from, const ApiClient& to) {
        return from.post("/hunters/{h}/friends/" + std::to_string(to.id) + "/request/create");
    };
    const auto registration = [&] {
        return ApiClient(server).post("/user/register", JsonObject().add("udid", "device"));
    };
    const auto log = [&] {
        return ApiClient(server).post("/logger", JsonObject().add("lv", 1u).add("t", "Test").add("d", "一行"));
    };
    const auto block = [&](uint32_t id) { return me.post(of(me, "/blocks/" + std::to_string(id) + "/register")); };
    expectHarmless({
        {"write a line past the pace", [&] { return say("world"); }, Error::ChatTooFast,
         [&] {
             for (const char* chat : {"world", "guild", "world"})
                 ASSERT_TRUE(say(chat).ok());
         }},
        {"write in the guild past the pace", [&] { return say("guild"); }, Error::ChatTooFast},
        {"write privately past the pace", [&] { return say("private/" + std::to_string(other.id)); },
         Error::ChatTooFast},
        {"ask more hunters than one may befriend", [&] { return ask(me, other); }, Error::FriendRequestsFull,
         [&] {
             me.edit([](World&, Player& player) { player.hunter.max_friends = 1; });
             ASSERT_TRUE(ask(me, stranger).ok());
         }},
        {"ask one whose friend list is full", [&] { return ask(other, stranger); }, Error::FriendsFull,
         [&] { stranger.edit([](World&, Player& player) { player.hunter.max_friends = 0; }); }},
        {"register past the address's pace", registration, Error::TooManyRegistrations,
         [&] { ASSERT_TRUE(registration().ok()); }},
        {"block more hunters than the list holds", [&] { return block(stranger.id); }, Error::BlocksFull,
         [&] {
             server->edit([&](World& world) {
                 for (uint32_t blocked = 1000; blocked < 2000; ++blocked)
                     world.store.put(table::Blocks, me.id, blocked, {blocked});
             });
         }},
        {"block again one blocked already", [&] { return block(1000); }, std::nullopt},
        {"log past the address's pace", log, Error::TooManyLogLines,
         [&] {
             for (int line = 0; line < 2; ++line)
                 ASSERT_TRUE(log().ok());
         }},
    });
    EXPECT_EQ(say("world").status, 429);
    EXPECT_EQ(registration().status, 429);
    EXPECT_EQ(log().status, 429);
    server->advanceClock(std::chrono::hours(1));
    EXPECT_TRUE(say("world").ok()) << "the pace lets one more through in time";
    EXPECT_TRUE(registration().ok());
    EXPECT_TRUE(log().ok());
}

TEST_F(Rights, ADuelsResultIsShownOnlyToItsHuntersAndTheMedalShopIsPaidForWithinItsLimits)
{
    server->edit([&](World& world) {
        recordPvPBattle(world, {"pvp-9001", other.id, stranger.id, other.id, world.now});
        recordPvPBattle(world, {"pvp-9002", me.id, other.id, me.id, world.now});
    });
    const auto result = [&](const std::string& room, const std::string& hunter = "{h}") {
        return me.post("/pvp/" + room + "/game/" + hunter + "/end");
    };
    ASSERT_TRUE(result("pvp-9002").ok());
    const auto standing = [&](uint32_t id) { return me.post("/pvp/hunters/" + std::to_string(id) + "/get"); };
    EXPECT_GT(other.post("/pvp/hunters/{h}/get").as<PvPHunterDto>().battle_coin, 0);
    EXPECT_EQ(standing(other.id).as<PvPHunterDto>().battle_coin, 0) << "another's medals are the other's own";

    constexpr uint32_t Zeny = 2, OneFifty = 4; // 50 medals, and 200 medals once only.
    const auto exchange = [&](uint32_t offer) {
        return me.post("/battleshops/item/purchase", JsonObject().add("battleshop_id", offer));
    };
    const auto medals = [&](int32_t count) {
        me.edit([count](World&, Player& player) { player.state.medals = count; });
    };
    medals(200);
    ASSERT_TRUE(exchange(OneFifty).ok());
    const std::string time = std::to_string(std::time(nullptr));
    const std::string body = JsonObject().add("battleshop_id", Zeny).text();
    expectHarmless({
        {"read another pair's result", [&] { return result("pvp-9001"); }, Error::NotYours},
        {"read a result for another hunter", [&] { return result("pvp-9002", std::to_string(other.id)); },
         Error::NotYours},
        {"read the result of no duel", [&] { return result("pvp-424242"); }, Error::NotFound},
        {"read a result by a quoted room", [&] { return result("pvp-9001%27%20OR%20%271%27%3D%271"); },
         Error::NotFound},
        {"read the standing of no hunter", [&] { return standing(99999999); }, Error::NotFound},
        {"rank by no kind", [&] { return me.post("/rankings/99/all/get"); }, Error::NotFound},
        {"exchange one medal short", [&] { return exchange(Zeny); }, Error::NotEnoughMedals, [&] { medals(49); }},
        {"exchange beyond the offer's limit", [&] { return exchange(OneFifty); }, Error::LimitReached,
         [&] { medals(400); }},
        {"exchange no offer", [&] { return exchange(0); }, Error::NotFound},
        {"exchange again with the very same request",
         [&] { return me.sendAt(time, "POST", "/battleshops/item/purchase", body); }, std::nullopt,
         [&] { ASSERT_TRUE(me.sendAt(time, "POST", "/battleshops/item/purchase", body).ok()); }},
    });
}

TEST_F(Rights, TheDuelRankingPaysOnlyThePlacesItRewardsAndEachOnce)
{
    server->edit([&](World& world) { world.player(me.id).hunter.pvp_score = 99999; });
    const auto home = [](ApiClient& client) { return client.post("/hunters/{h}/home"); };
    for (ApiClient* each : {&me, &other, &stranger})
        ASSERT_TRUE(home(*each).ok());
    server->advanceClock(std::chrono::days(7));
    for (ApiClient* each : {&me, &stranger})
        ASSERT_TRUE(home(*each).ok());
    const auto rewards = [](ApiClient& client) {
        return std::ranges::count_if(client.rows(table::HunterStocks), [](const HunterStockDto& stock) {
            return stock.description.starts_with("ランキング報酬");
        });
    };
    EXPECT_GT(rewards(me), 0);
    EXPECT_EQ(rewards(stranger), 0) << "an unranked hunter earns nothing";
    // A greeting notes the time of the visit, so only the box is compared.
    const auto box = [](ApiClient& client) { return ToJson(client.rows(table::HunterStocks)); };
    const std::string mine = box(me), strangers = box(stranger);
    for (ApiClient* each : {&me, &stranger, &me})
        ASSERT_TRUE(home(*each).ok());
    EXPECT_EQ(box(me), mine) << "paid again in the same season";
    EXPECT_EQ(box(stranger), strangers);
}
