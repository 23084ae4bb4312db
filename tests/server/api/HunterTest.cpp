/*
 * Drives the API of a test server as a newly created hunter and checks the tutorial, draws,
 * greetings, presents, missions, shops, rankings and histories. A case usually sets up a state
 * straight in the world through `edit`, sends requests through `ApiClient`, and then checks the
 * answer together with the stored rows. The cases on the fixture share its setup and helpers,
 * while the plain `TEST` cases write masters of their own first, because the server takes its
 * content folder when it is constructed. Days and seasons pass by moving the server's clock. Steps
 * within a case build on each other, since balances, row counts and the clock carry over from one
 * to the next.
 */
#include "game/records/GachaDtos.h"
#include "game/records/HomeDtos.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/ItemId.h"
#include "game/records/PvPDtos.h"
#include "game/records/RankingDtos.h"
#include "game/records/ShopDtos.h"
#include "server/api/Accounts.h"
#include "server/api/Calendar.h"
#include "server/api/Missions.h"

#include "server/api/social/PvP.h"
#include "tests/support/server/ApiClient.h"

#include <fstream>
#include <gmock/gmock.h>
#include <thread>

using namespace support;
using namespace QVN::Model;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// GoogleTest constructs a new fixture object for each case, so no case sees the items, clock or
// ranking of another. `server` has to be declared before `me`: members are initialised in the
// order of their declaration, and `me` is created on that server.
struct Hunter : testing::Test {
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);

    // Puts items into the player directly, with no request and no payment. It adds to what is
    // already held, so a case that gives twice holds the sum.
    void give(uint32_t itemId, uint32_t amount)
    {
        me.edit([&](World&, Player& player) { player.gainItem(itemId, amount); });
    }

    // `itemId` is what the draw is paid with, not what is drawn. The raw answer is returned so
    // that a caller can check either the results or the error.
    Answer draw(uint32_t gacha, uint32_t setting, uint32_t itemId = ItemId::Crystal)
    {
        return me.post("/gachas/" + std::to_string(gacha) + "/play", JsonObject()
                                                                         .add("gacha_setting_id", setting)
                                                                         .add("payment_type", InventoryType::Item)
                                                                         .add("payment_id", itemId));
    }

    Answer step(uint32_t id)
    {
        return me.post("/hunters/{h}/tutorial/update", JsonObject().add("achieved_tutorial_id", id));
    }
    // A call is a greeting and not a mere look: it can pay the login bonus, the helpers' bonus and
    // the ranking's rewards. Where a case calls it is therefore part of what the case tests.
    HunterHomeRequestResponseDto home() { return me.post("/hunters/{h}/home").as<HunterHomeRequestResponseDto>(); }

    HunterStockReceiveRequestResponseDto receive(const std::vector<uint32_t>& ids)
    {
        return me.post("/hunters/{h}/stocks/receive", JsonObject().add("stock_ids", ids))
            .as<HunterStockReceiveRequestResponseDto>();
    }

    // Lowers the limit to what is used rather than adding pieces, so the very next piece of
    // equipment finds no place. Materials and items are not affected.
    void fillInventory()
    {
        me.edit(
            [](World&, Player& player) { player.hunter.inventories.equip.max = player.hunter.inventories.equip.used; });
    }
};

} // namespace

TEST_F(Hunter, StartsReadyForTheFirstQuest)
{
    const HunterDto hunter = me.hunter();
    EXPECT_EQ(hunter.weapon_type, WeaponType::Sword);
    EXPECT_GT(hunter.hunter_equips.weapon.durability, 0u);
    EXPECT_GT(hunter.total_power, hunter.max_hp);
    EXPECT_GT(hunter.exp.next, 0);
    EXPECT_GT(hunter.max_autoupgrades, 0u);
    EXPECT_EQ(hunter.inventories.equip.max, BaseEquipCapacity);
    EXPECT_EQ(hunter.inventories.material.max, BaseMaterialCapacity);
    EXPECT_EQ(hunter.latest_quest.area_id, 1u);
    EXPECT_GE(me.rows(table::Users).at(0).state, 2u);
    EXPECT_FALSE(me.rows(table::HunterMissions).empty());
    // The retry differs in name and gender from the first creation, and still has to be answered
    // with the hunter that exists already.
    const HunterCreateRequestDto again{.name = "別の名", .gender = AvatarGender::Male};
    EXPECT_EQ(me.post("/hunter/create", JsonObject().merge(again)).get<HunterDto>("hunter").code, hunter.code)
        << "a retry makes no second one";

    // A hunter looked up by a fixed id that this case did not create; the server has to have it,
    // equipped with a weapon, from the start.
    const Answer instructor = me.post("/hunters/1000/get");
    EXPECT_TRUE(instructor.get<HunterLiteDto>("hunter").hunter_equips.weapon.exists());
    EXPECT_EQ(instructor.get<uint32_t>("is_blocking"), 0u);
}

// The client may send the draw before the steps around it. The draw must then work without the
// crystals in hand, and the late steps must not leave those crystals behind as a gift.
TEST_F(Hunter, TheTutorialDrawMayOvertakeTheStepThatPaysForIt)
{
    // Step 9 sent ahead of its turn is not recorded, as the empty list on the next line shows.
    step(9);
    EXPECT_THAT(me.hunter().achieved_tutorial_ids, IsEmpty());
    // The hunter has been given no crystals here, yet the draw succeeds once; a second one is
    // refused as done rather than as unpaid.
    EXPECT_EQ(draw(22, 57).as<GachaDataDto>().results.size(), 1u);
    EXPECT_EQ(draw(22, 57).error(), Error::AlreadyDone);
    // The steps arrive out of order, with 10 sent twice. The list must still end up ascending and
    // without duplicates, and with 9 in it although it is not sent again.
    for (const uint32_t id : {10, 8, 10})
        step(id);
    EXPECT_THAT(me.hunter().achieved_tutorial_ids, ElementsAre(8, 9, 10));
    // Nothing is left over: the draw was already made, so what a step would pay for it must not
    // stay with the hunter.
    EXPECT_EQ(me.itemCount(ItemId::Crystal), 0u);
    EXPECT_TRUE(me.hunter().hunter_equips.head.exists());
}

TEST_F(Hunter, TheTutorialTakesItsOwnStepsOnly)
{
    // 16 is the last step that is accepted, and a new hunter may send it without the ones before.
    // The loop below tries the values just outside the range, 0 and 17.
    EXPECT_TRUE(step(16).ok());
    for (const uint32_t beyond : {0u, 17u})
        EXPECT_EQ(step(beyond).error(), Error::BadRequest) << beyond;
}

TEST_F(Hunter, TheReviewPromptThanksOnceForAnAnswerAndNotForALater)
{
    const auto answer = [&](ReviewRequestUserActionType choice) {
        return me.post("/hunters/{h}/incentive", JsonObject().merge(HunterReviewUserActionRequestDto{choice})).ok();
    };
    // Counted first because a new hunter already has presents waiting; the checks below compare
    // with this number instead of with zero.
    const size_t presents = me.rows(table::HunterStocks).size();
    EXPECT_TRUE(answer(ReviewRequestUserActionType::Later));
    EXPECT_EQ(me.rows(table::HunterStocks).size(), presents);
    EXPECT_TRUE(answer(ReviewRequestUserActionType::Ok));
    EXPECT_EQ(me.rows(table::HunterStocks).size(), presents + 1);
    // Further answers are accepted without an error, so that a client may repeat itself, but they
    // add no present.
    EXPECT_TRUE(answer(ReviewRequestUserActionType::Ok));
    EXPECT_TRUE(answer(ReviewRequestUserActionType::Cancel));
    EXPECT_EQ(me.rows(table::HunterStocks).size(), presents + 1);
}

TEST_F(Hunter, ProfileAndLookAreCheckedAndPaidFor)
{
    const auto profile = [&](const std::string& name, uint32_t commend) {
        return me.post("/hunters/{h}/profile/update",
                       JsonObject().merge(HunterProfileUpdateRequestCallbackRequestDto{name, commend, "よろしく"}));
    };
    const uint32_t stamp = me.hunter().updated_at;
    // Refused are an empty name, one of eleven characters, one with a control character and one
    // that is not valid UTF-8. The ten kana accepted below take thirty bytes, so the limit is on
    // characters and not on bytes.
    for (const char* name : {"", "あいうえおかきくけこさ", "a\tb", "\xff"})
        EXPECT_EQ(profile(name, 0).status, 400) << name;
    // The name is fine here; it is the commend, 999, that the hunter does not own.
    EXPECT_EQ(profile("あ", 999).error(), Error::NotYours);
    EXPECT_TRUE(profile("あいうえおかきくけこ", 1).ok());
    // The stamp has to grow strictly, even when the update falls in the same second as the change
    // before it.
    EXPECT_GT(me.hunter().updated_at, stamp);

    // `claimsFree` is merely what the client says. The checks below show that the ticket held
    // decides whether the change costs crystals.
    const auto changeLook = [&](bool claimsFree) {
        return me.post("/hunters/{h}/appearances/update", JsonObject()
                                                              .add("appearance", AppearanceDto{.voice = 3})
                                                              .add("gender", AvatarGender::Male)
                                                              .flag("is_free", claimsFree));
    };
    give(ItemId::Crystal, 500);
    // Claiming a free change without a ticket is refused outright, although 500 crystals are
    // there: the server does not fall back to charging them.
    EXPECT_EQ(changeLook(true).error(), Error::NotEnoughItems);
    // The refused request asked for a male avatar, so the gender shows that nothing of it was
    // applied.
    EXPECT_EQ(me.hunter().gender, AvatarGender::Female);
    give(ItemId::AvatarChangeTicket, 1);
    // With a ticket in hand the change takes the ticket and leaves the crystals, even though the
    // client did not claim it as free. The next call finds no ticket and has to cost crystals.
    EXPECT_EQ(changeLook(false).get<uint32_t>("crystal"), 500u);
    EXPECT_LT(changeLook(false).get<uint32_t>("crystal"), 500u);
}

// Goes through the draws that the server itself lists, so content added later is covered without a
// change here.
TEST_F(Hunter, EveryListedDrawIsPaidInFullOrChangesNothing)
{
    // Room for the pieces of all the draws below; otherwise the loop would end in a full inventory
    // instead of testing payments.
    me.edit([](World&, Player& player) { player.hunter.inventories.equip.max = 200; });
    for (const GachaDto& gacha : me.post("/gachas/all/get").get<std::vector<GachaDto>>("gachas")) {
        EXPECT_THAT(gacha.rate, testing::HasSubstr("%"));
        for (const GachaSettingDto& setting : gacha.settings) {
            const PaymentPriceDto price = setting.prices.back();
            const size_t owned = me.rows(table::HunterEquips).size();
            // One short of the price. If the price is 25, this gives 24, and the single item given
            // further down completes it. That works because each round ends with a balance of
            // zero, which the last check on `itemCount` keeps true.
            give(price.id, price.amount - 1);
            EXPECT_EQ(draw(gacha.id, setting.id, price.id).status, 403);
            // The potion is not among the prices, so this is a bad request and not a lack of
            // items.
            EXPECT_EQ(draw(gacha.id, setting.id, ItemId::Potion).error(), Error::BadRequest);
            // This brings the balance to exactly the price. Had either refused draw taken
            // anything, the paid draw would now fail.
            give(price.id, 1);
            const auto result = draw(gacha.id, setting.id, price.id).as<GachaDataDto>();
            EXPECT_EQ(result.results.size(), setting.multiple);
            // The pieces are counted in the store as well as in the answer, so a result that is
            // shown but not handed over is caught.
            EXPECT_EQ(me.rows(table::HunterEquips).size(), owned + setting.multiple);
            EXPECT_EQ(me.itemCount(price.id), 0u);
            // In a draw of several from this category, the last result is the guaranteed one and
            // must have a rarity of at least 4.
            if (gacha.category == 1 && setting.multiple > 1) {
                EXPECT_GE(result.results.back().rarity, 4u);
            }
        }
    }
    // Guards against a list that comes back empty or nearly so, in which case the loop would have
    // checked next to nothing.
    EXPECT_GT(me.rows(table::HunterEquips).size(), 20u);
    fillInventory();
    // Paid for, so that the full inventory is the reason for the refusal.
    give(ItemId::Crystal, 25);
    EXPECT_EQ(draw(1, 1).error(), Error::InventoryFull);
}

TEST_F(Hunter, TheDuelRankingPaysItsTierOnceASeasonIsOverAndTheEventMayClose)
{
    // The score is set before the first greeting so that this hunter leads when the season ends.
    server->edit([&](World& world) { world.player(me.id).hunter.pvp_score = 99999; });
    const auto rewards = [&] {
        size_t count = 0;
        // Counts the presents by the description of the first tier, since the hunter holds other
        // presents too. The comparison adds 0 or 1 to the count.
        for (const HunterStockDto& stock : me.rows(table::HunterStocks))
            count += stock.description == "ランキング報酬（1位）";
        return count;
    };
    home();
    EXPECT_EQ(rewards(), 0u) << "the season in which the ranking began owes nothing";
    // Seven days put the clock into the next season, so the greeting after it is the first to find
    // a finished one.
    server->advanceClock(std::chrono::days(7));
    home();
    EXPECT_EQ(rewards(), 2u) << "the first place's crystals and zeny";
    // Another greeting in the same season must not pay the finished one a second time.
    home();
    EXPECT_EQ(rewards(), 2u);

    EXPECT_EQ(home().pvp_info.pvp_state, 1u);
    server->edit([](World& world) { setPvPOpen(world, false); });
    EXPECT_EQ(home().pvp_info.pvp_state, 0u);
    // With the event closed, the history can still be requested; its answer merely says that the
    // event is not active.
    EXPECT_FALSE(me.post("/pvp/histories/all/get").get<bool>("pvp_is_active"));
}

// The computer's hunters fight in duels but must not push a player down, neither in the list nor
// in the reward.
TEST_F(Hunter, TheComputersHuntersTakeNoPlaceInTheRankingNorInItsRewardTiers)
{
    ApiClient second = ApiClient::newHunter(server);
    // The computer's opponent gets the best score of the three. If it were counted, `me` would be
    // second and `second` third.
    server->edit([&](World& world) {
        world.player(FirstComputerOpponentId).hunter.pvp_score = 100000;
        world.player(me.id).hunter.pvp_score = 99999;
        world.player(second.id).hunter.pvp_score = 99998;
    });
    const auto places = me.post("/rankings/2/all/get").get<std::vector<HunterRankingPlaceDto>>("rankings");
    // A fatal check, because the lines below index the first two places.
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(places[0].hunter.id, me.id);
    EXPECT_EQ(places[0].rank, 1u);
    EXPECT_EQ(places[1].hunter.id, second.id);
    EXPECT_EQ(places[1].rank, 2u);
    EXPECT_TRUE(
        std::ranges::none_of(places, [](const auto& place) { return place.hunter.id <= LastComputerHunterId; }));
    // The rank on the hunter's own duel page must agree with the list, so it too has to leave the
    // computer's hunters out.
    EXPECT_EQ(me.post("/pvp/hunters/{h}/get").as<PvPHunterDto>().rank, 1);

    // Collects the tiers by the common beginning of their descriptions, so a reward from a wrong
    // tier shows up as well.
    const auto tiersOf = [&](ApiClient& client) {
        std::vector<std::string> tiers;
        for (const HunterStockDto& stock : client.rows(table::HunterStocks)) {
            if (stock.description.starts_with("ランキング報酬"))
                tiers.push_back(stock.description);
        }
        return tiers;
    };
    // Greets once in the season that is about to end, as the case above does, and then again after
    // it.
    home();
    server->advanceClock(std::chrono::days(7));
    home();
    // This is the check that tells the cases apart: with the computer's hunter counted, `me` would
    // fall into the tier of places 2 to 3, while `second` would be in that tier either way.
    EXPECT_THAT(tiersOf(me), testing::Each(std::string("ランキング報酬（1位）")));
    // `Each` is also satisfied by an empty list, so the number of rewards is checked separately.
    EXPECT_EQ(tiersOf(me).size(), 2u);
    // `second` sends no greeting of its own in this case, and still has its reward by the time its
    // rows are read.
    EXPECT_THAT(tiersOf(second), testing::Each(std::string("ランキング報酬（2位～3位）")));
    EXPECT_EQ(tiersOf(second).size(), 2u);
}

TEST_F(Hunter, IsGreetedOnceADay)
{
    const auto first = home();
    EXPECT_EQ(first.news, 1u);
    ASSERT_FALSE(first.login_bonus.empty());
    EXPECT_EQ(first.pvp_info.pvp_state, 1u);
    const size_t presents = me.rows(table::HunterStocks).size();
    // The second greeting of the day has no bonus in its answer, and the unchanged count of
    // presents shows that none was paid silently either.
    EXPECT_THAT(home().login_bonus, IsEmpty());
    EXPECT_EQ(me.rows(table::HunterStocks).size(), presents);

    server->advanceClock(std::chrono::hours(24));
    const auto second = home();
    // The count is the day of the bonus: this is the second day running.
    EXPECT_EQ(second.login_bonus.at(0).incentives.count, 2u);
    EXPECT_GT(second.helper_bonus.zeny, 0u);
    // The hunter had no zeny before, so the balance is exactly what the helpers' bonus paid.
    EXPECT_EQ(me.itemCount(ItemId::Zeny), second.helper_bonus.zeny);
    // Three days on from day 2 is day 5, with days 3 and 4 missed.
    server->advanceClock(std::chrono::hours(72));
    home();
    const UserDto user = me.rows(table::Users).at(0);
    // Total, current run and longest run. After day 1 they are 1, 1, 1; after day 2 they are 2, 2,
    // 2; the return on day 5 makes the total 3, starts the run again at 1 and keeps the longest at
    // 2.
    EXPECT_THAT((std::array{user.total_login_days, user.continuous_login_days, user.max_continuous_login_days}),
                ElementsAre(3, 1, 2));
}

TEST_F(Hunter, ALoginBonusEndsAfterItsLastDayUnlessItLoopsAndAContinuityOneStartsAgainAfterADayAway)
{
    // Of the content's bonuses, the new hunters' one (4) has five days and no loop; the continuity one (2) gives
    // nothing on its first day.
    const auto dayOf = [](const HunterHomeRequestResponseDto& home, uint32_t bonus) -> std::optional<uint32_t> {
        // An answer can hold several bonuses, so the one asked for is found by its id. No value
        // means that it gave nothing in that greeting, which is different from any count.
        for (const LoginBonusRoundDto& round : home.login_bonus) {
            if (round.id == bonus)
                return round.incentives.count;
        }
        return std::nullopt;
    };
    std::vector<std::optional<uint32_t>> newcomers, continuity;
    for (int day = 0; day < 7; ++day) {
        const auto greeted = home();
        newcomers.push_back(dayOf(greeted, 4));
        continuity.push_back(dayOf(greeted, 2));
        // The clock also moves after the last greeting, so the loop leaves it on day 8 with seven
        // days greeted.
        server->advanceClock(std::chrono::hours(24));
    }
    // Five days are paid, and then nothing more, because this bonus does not loop.
    EXPECT_THAT(newcomers, ElementsAre(1u, 2u, 3u, 4u, 5u, std::nullopt, std::nullopt));
    // Day 1 gives nothing and days 2 to 5 pay. On day 6 the bonus is back at its first day, which
    // again gives nothing, and day 7 pays as a second day.
    EXPECT_THAT(continuity, ElementsAre(std::nullopt, 2u, 3u, 4u, 5u, std::nullopt, 2u));

    // Skips day 8, on which no greeting was sent, and arrives on day 9. The run is broken, so day
    // 9 counts as a first day and day 10 as a second.
    server->advanceClock(std::chrono::hours(24));
    EXPECT_EQ(dayOf(home(), 2), std::nullopt) << "a day away begins the count again";
    server->advanceClock(std::chrono::hours(24));
    EXPECT_EQ(dayOf(home(), 2), 2u);
}

TEST_F(Hunter, TheHelpsOfOthersArePaidOnceAtTheNextGreeting)
{
    home();
    // Written straight into the player's state in place of ten real helps by other hunters.
    me.edit([](World&, Player& player) { player.state.helpCount = 10; });
    server->advanceClock(std::chrono::hours(24));
    // At least and not exactly ten, because the computer's hunters may have added helps of their
    // own overnight. The greeting a day later must not contain the ten again.
    EXPECT_GE(home().helper_bonus.count, 10u);
    server->advanceClock(std::chrono::hours(24));
    EXPECT_LE(home().helper_bonus.count, 3u) << "only the computer's hunters, who took it along overnight";
}

TEST(LoginBonuses, OneOutOfItsTermGivesNothing)
{
    // Times are in Unix seconds, so 1000 is long past and 4000000000 is far ahead. The first two
    // bonuses have ended, and looping does not save them; the third has not begun. The fourth
    // names no term and is the one left.
    const auto content = mastersWith("login_bonuses.json", R"([
        {"id":1,"type":1,"state":1,"name":"A","limit_days":7,"loop_type":1,"term_to":1000},
        {"id":2,"type":2,"state":1,"name":"B","limit_days":5,"loop_type":1,"term_to":1000},
        {"id":3,"type":3,"state":1,"name":"C","limit_days":100,"term_from":4000000000},
        {"id":4,"type":4,"state":1,"name":"D","limit_days":5}])");
    TestServer server({.contentFolder = content->path()});
    ApiClient me = ApiClient::newHunter(server);
    const auto home = me.post("/hunters/{h}/home").as<HunterHomeRequestResponseDto>();
    ASSERT_EQ(home.login_bonus.size(), 1u);
    EXPECT_EQ(home.login_bonus.at(0).id, 4u);
}

TEST_F(Hunter, PresentsWaitForRoomAndExpire)
{
    me.edit([](World&, Player& player) {
        // A present of the same kind of weapon that the hunter wields. It is added after the
        // starting presents, which is why it is found at the back of the list below.
        player.present({InventoryType::Equip, player.hunter.hunter_equips.weapon.equip_id, 1}, "剣");
    });
    fillInventory();
    const auto stocks = me.rows(table::HunterStocks);
    const uint32_t crystals = stocks.front().id;
    const uint32_t sword = stocks.back().id;

    // The crystals are named twice in one request and must be paid and reported once. The sword
    // has no place and stays in the box, without holding up the crystals.
    const auto result = receive({crystals, crystals, sword});
    EXPECT_THAT(result.receive_stock_ids, ElementsAre(crystals));
    EXPECT_THAT(result.remain_stock_ids, ElementsAre(sword));
    EXPECT_EQ(me.itemCount(ItemId::Crystal), stocks.front().contents.quantity);
    // Taken out, a present is state 0 with the time it was taken, which is how the history screen knows it.
    const auto history = me.post("/hunters/{h}/stocks/history/get").get<std::vector<HunterStockDto>>("history");
    // The sword that stayed behind is not history yet, so there is a single entry.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].state, HunterStockDto::Received);
    EXPECT_NE(history[0].received_at, 0u);

    // By now the starting presents have expired. The one asked for below was not received before,
    // so its expiry is what keeps it out.
    server->advanceClock(std::chrono::days(31));
    // Neither list is left out of the answer when it is empty.
    const auto expired =
        me.post("/hunters/{h}/stocks/receive", JsonObject().add("stock_ids", std::vector<uint32_t>{stocks.at(1).id}));
    EXPECT_THAT(expired.get<std::vector<uint32_t>>("receive_stock_ids"), IsEmpty());
    EXPECT_THAT(expired.get<std::vector<uint32_t>>("remain_stock_ids"), IsEmpty());
}

TEST_F(Hunter, ExperienceRaisesAHunterToLevel99AndNoFurther)
{
    // Far more experience than the levels need, in one gain, so the raise has to pass through many
    // levels at once and stop at the cap.
    me.edit([](World&, Player& player) { player.gainExp(999'999'999); });
    EXPECT_EQ(me.hunter().level, 99u);
}

TEST_F(Hunter, APresentTakesTheLastPlaceOfItsKindAndWaitsWhenNoneIsLeft)
{
    // One place left for a kind of material and one for a piece; a kind already held needs no place.
    std::vector<uint32_t> stocks;
    me.edit([&](World& world, Player& player) {
        // Kinds of material that the hunter does not hold, since just a new kind takes up a place.
        std::vector<uint32_t> unheld;
        for (const auto& [id, row] : world.masters.rows(master::Materials))
            if (!world.store.has(table::HunterMaterials, player.id(), id))
                unheld.push_back(id);
        ASSERT_GE(unheld.size(), 3u);
        // Makes the first kind a held one. It has to come before the limits are set, because they
        // are counted from the rows held at that moment plus one.
        player.gain({InventoryType::Material, unheld[0], 1});
        player.hunter.inventories.material.max = uint32_t(world.store.count(table::HunterMaterials, player.id()) + 1);
        player.hunter.inventories.equip.max = uint32_t(world.store.count(table::HunterEquips, player.id()) + 1);
        const uint32_t sword = player.hunter.hunter_equips.weapon.equip_id;
        // In order: a new kind that takes the last place, another new kind that finds none, more
        // of a held kind that needs none, a sword that takes the last place for equipment, and a
        // second sword that finds none.
        for (const InventoryItemDto& thing : {InventoryItemDto{InventoryType::Material, unheld[1], 1},
                                              {InventoryType::Material, unheld[2], 1},
                                              {InventoryType::Material, unheld[0], 5},
                                              {InventoryType::Equip, sword, 1},
                                              {InventoryType::Equip, sword, 1}}) {
            player.present(thing, "贈り物");
            // The newest present is the last row, and this is how its id is learnt.
            stocks.push_back(world.store.all(table::HunterStocks, player.id()).back().id);
        }
    });
    const auto result = receive(stocks);
    // The third present is received although the second had to wait: a present without room does
    // not stop those after it.
    EXPECT_THAT(result.receive_stock_ids, ElementsAre(stocks[0], stocks[2], stocks[3]));
    EXPECT_THAT(result.remain_stock_ids, ElementsAre(stocks[1], stocks[4]));
}

TEST_F(Hunter, APresentIsReceivedUpToTheSecondThatItExpiresAndNotAfter)
{
    // Gives a present and moves its expiry to `after` seconds from the world's present time, both
    // in one edit so that the clock is read once. It returns the id with the second of expiry, for
    // comparison with the answer's timestamp.
    const auto presentExpiring = [&](int32_t after) {
        uint32_t id = 0, expiry = 0;
        me.edit([&](World& world, Player& player) {
            player.present({InventoryType::Item, ItemId::Zeny, 1}, "贈り物");
            HunterStockDto stock = world.store.all(table::HunterStocks, player.id()).back();
            id = stock.id;
            expiry = stock.expired_at = uint32_t(int64_t(world.now) + after);
            // `stock` is a copy of the row, so the new expiry counts once it is put back.
            world.store.put(table::HunterStocks, player.id(), id, stock);
        });
        return std::pair(id, expiry);
    };
    const auto receiveOne = [&](uint32_t id) {
        return me.post("/hunters/{h}/stocks/receive", JsonObject().add("stock_ids", std::vector{id}));
    };
    // Expired one second ago, which stays true however far the clock moves on, so this half needs
    // no retry.
    const auto [past, pastExpiry] = presentExpiring(-1);
    EXPECT_THAT(receiveOne(past).get<std::vector<uint32_t>>("receive_stock_ids"), IsEmpty());
    // The server's clock may move on between the two; the answer says which second it was.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const auto [id, expiry] = presentExpiring(0);
        const Answer answer = receiveOne(id);
        // If the answer was given in a later second, the present had rightly expired by then and
        // the try proves nothing. A new present is made for the next one.
        if (std::stoul(answer.headers.at("X-Server-Current-Timestamp")) != expiry)
            continue;
        EXPECT_THAT(answer.get<std::vector<uint32_t>>("receive_stock_ids"), ElementsAre(id));
        return;
    }
    FAIL() << "the clock moved on at every try";
}

TEST_F(Hunter, MissionsPayOnceAndDailyOnesStartAfresh)
{
    // Returns the id of the first achieved row, or 0 when there is none; the check after the
    // change of day relies on that 0.
    const auto firstAchieved = [](const auto& rows) {
        const auto row = std::ranges::find(rows, MissionProgressDto::Achieved, &MissionProgressDto::state);
        return row == rows.end() ? 0 : row->id;
    };
    const uint32_t unmet = me.rows(table::HunterMissions).at(0).id;
    EXPECT_EQ(me.post("/missions/" + std::to_string(unmet) + "/receive").error(), Error::NotYet);
    // Enough quests to achieve at least one mission and one daily mission, so both paths below
    // name a real one.
    me.edit([](World&, Player& player) { player.advance(Goal::Quests, 100); });
    const std::string mission =
        "/missions/" + std::to_string(firstAchieved(me.rows(table::HunterMissions))) + "/receive";
    const std::string daily =
        "/daily_missions/" + std::to_string(firstAchieved(me.rows(table::HunterDailyMissions))) + "/receive";
    const size_t presents = me.rows(table::HunterStocks).size();
    // The first request pays and the second is refused. Two paths with one payment each make the
    // two further presents checked below.
    for (const std::string& path : {mission, daily}) {
        EXPECT_TRUE(me.post(path).ok());
        EXPECT_EQ(me.post(path).error(), Error::AlreadyDone);
    }
    EXPECT_EQ(me.rows(table::HunterStocks).size(), presents + 2);

    const auto today = me.difference<DailyMissionDto>("daily_missions", 0);
    // The real time can be used here because the server's clock has not been moved yet.
    EXPECT_EQ(today->updated.at(0).mission_date, startOfDay(std::time(nullptr)));
    // An hour more than a day, so the clock is past the next midnight whatever the time at which
    // the test runs.
    server->advanceClock(std::chrono::hours(25));
    // The path still names the daily mission paid yesterday. It is open again without progress, so
    // the answer is that it is not achieved yet, and no longer that it is done.
    EXPECT_EQ(me.post(daily).error(), Error::NotYet);
    EXPECT_EQ(firstAchieved(me.rows(table::HunterDailyMissions)), 0u);
    // Asks for what changed since yesterday's revision, so the new day has to have raised the
    // revision of the day's missions to appear at all.
    const auto tomorrow = me.difference<DailyMissionDto>("daily_missions", today->revision);
    EXPECT_GT(tomorrow->updated.at(0).mission_date, today->updated.at(0).mission_date);
    // Every answer reports the day's masters as they are now, not as they were when it was first reported.
    const auto reported = me.post("/hunters/{h}/home").get<std::vector<MasterVersionDto>>("masters");
    const auto dailies = std::ranges::find(reported, "daily_missions", &MasterVersionDto::table);
    ASSERT_NE(dailies, reported.end());
    EXPECT_NE(dailies->revision, today->revision);
    EXPECT_EQ(dailies->revision, tomorrow->revision);
}

TEST_F(Hunter, AReadOnANewDayFindsTheDayBegunAndReportsItsRevisions)
{
    home();
    // The revision that an answer reports for the daily missions, or 0 if it does not mention
    // them.
    const auto dailyRevision = [](const Answer& read) {
        const auto reported = read.get<std::vector<MasterVersionDto>>("user_notifications");
        const auto found = std::ranges::find(reported, table::HunterDailyMissions.name, &MasterVersionDto::table);
        return found == reported.end() ? uint64_t{0} : found->revision;
    };
    // This request has nothing to do with missions. A newer revision of them in its answer can
    // therefore come just from the new day having been begun.
    const std::string read = "/hunters/{h}/autoupgrades/all/get";
    const uint64_t yesterday = dailyRevision(me.post(read));
    server->advanceClock(std::chrono::hours(25));
    const uint64_t today = dailyRevision(me.post(read));
    EXPECT_GT(today, yesterday);
    // Fetching the rows must find the very revision that the read reported; a higher one would
    // mean that the day had been begun a second time.
    EXPECT_EQ(me.difference<HunterDailyMissionDto>(table::HunterDailyMissions.name, 0)->revision, today);
}

TEST_F(Hunter, AReadOfAHunterWithNoDayStateYetBeginsItsDayFirst)
{
    // As a hunter of a store from before its day was kept: it has begun no day, whatever its missions say.
    // Also on the day that a read saw begun already.
    home();
    ASSERT_TRUE(me.post("/hunters/{h}/autoupgrades/all/get").ok());
    // Names the stored table here so that the test can erase and look up its rows itself.
    constexpr Table<HunterState> States{"hunter_states"};
    // First on the day already begun, then on a later one. The clock's advances add up, so the
    // second round is 25 hours ahead in total.
    for (const int hours : {0, 25}) {
        SCOPED_TRACE(hours);
        server->advanceClock(std::chrono::hours(hours));
        // Erased after the clock has moved, so that the read below is the first request to find no
        // state.
        server->edit([&](World& world) { world.store.erase(States, me.id, me.id); });
        ASSERT_TRUE(me.post("/hunters/{h}/autoupgrades/all/get").ok());
        // The real time plus what the server's clock was advanced by in this round, since the
        // server's own day is what the state records.
        const uint32_t today = startOfDay(uint32_t(std::time(nullptr) + (hours == 0 ? 0 : 25 * 3600)));
        std::optional<HunterState> state;
        // Looked up in the world and not by a request, and before the missions are fetched: that
        // fetch could begin the day itself and hide a read that did not.
        server->look([&](World& world) { state = world.store.find(States, me.id, me.id); });
        ASSERT_TRUE(state) << "the read began no day";
        EXPECT_EQ(state->countedDay, today);
        const auto missions = me.rows(table::HunterDailyMissions);
        ASSERT_FALSE(missions.empty());
        EXPECT_TRUE(std::ranges::all_of(missions, [&](const auto& mission) { return mission.updated_at >= today; }));
    }
}

TEST_F(Hunter, ANewDayIsBegunOnceBeforeAnyReadOfItSeesIt)
{
    // A read may not write, so a change begins the day's missions first: once, however many reads race to it, and
    // homes racing beside them greet the hunter once.
    home();
    // Gives the old day progress, so that the check at the end can tell missions begun afresh from
    // yesterday's.
    me.edit([](World&, Player& player) { player.advance(Goal::Quests, 100); });
    const auto dailyRevision = [](const Answer& read) {
        for (const auto& table :
             read.get<std::vector<ApiClient::Difference<HunterDailyMissionDto>>>("user_notifications")) {
            if (table.table == table::HunterDailyMissions.name)
                return table.revision;
        }
        return uint64_t{0};
    };
    const std::string read = "/hunters/{h}/autoupgrades/all/get";
    const uint64_t yesterday = dailyRevision(me.post(read));
    const ApiClient other = ApiClient::newHunter(server, "ほかの人");
    // Counted before the day turns: a fetch of differences is a change, which would begin the day itself.
    const size_t presents = me.rows(table::HunterStocks).size();
    server->advanceClock(std::chrono::hours(25));

    // Sized in full before a thread starts. Each thread writes an element of its own, so the
    // results need no lock, and the vectors must not grow while the threads run.
    std::vector<uint64_t> seen(8);
    std::vector<size_t> bonuses(4);
    std::vector<std::thread> racing;
    for (uint64_t& revision : seen) {
        // Each thread works on its own copy of the client. `revision` refers to the vector's
        // element and not to a variable of the loop, so it stays valid after the round that
        // started the thread.
        racing.emplace_back([&, client = me]() mutable {
            const Answer answer = client.post(read);
            // A failed read leaves 0, which then fails the comparisons below instead of passing
            // unnoticed.
            revision = answer.ok() ? dailyRevision(answer) : 0;
        });
    }
    for (size_t index = 0; index < bonuses.size(); ++index) {
        // Each its own request, signed a second apart.
        racing.emplace_back([&, index, client = me]() mutable {
            const std::string time = std::to_string(std::time(nullptr) - std::time_t(index));
            const Answer answer = client.sendAt(time, "POST", "/hunters/{h}/home", "");
            bonuses[index] = answer.as<HunterHomeRequestResponseDto>().login_bonus.size();
        });
    }
    for (std::thread& request : racing)
        request.join();
    // Of four greetings, three must have come back without a bonus.
    EXPECT_EQ(std::ranges::count(bonuses, 0u), std::ssize(bonuses) - 1) << "greeted other than once";
    // The greeting that won has the largest number of bonuses, and the box must have grown by just
    // that number.
    EXPECT_EQ(me.rows(table::HunterStocks).size(), presents + *std::ranges::max_element(bonuses));
    // Together with the next check this covers all eight reads: the first is newer than yesterday,
    // and the others equal it.
    EXPECT_GT(seen.front(), yesterday);
    EXPECT_EQ(std::ranges::count(seen, seen.front()), std::ssize(seen)) << "the day was begun more than once";
    const auto today = me.difference<HunterDailyMissionDto>(table::HunterDailyMissions.name, 0);
    EXPECT_EQ(today->revision, seen.front()) << "the change after the reads began the day again";
    EXPECT_TRUE(std::ranges::none_of(today->updated,
                                     [](const auto& row) { return row.state != MissionProgressDto::InProgress; }));
    // Another hunter's day is begun by that hunter's own next change: a read that opens it writes nothing.
    EXPECT_TRUE(me.post("/pvp/hunters/" + std::to_string(other.id) + "/get").ok());
}

TEST_F(Hunter, AMissionWithoutProgressIsGivenAsTheRowThatItWouldHaveBeen)
{
    // A new hunter's missions that have not progressed keep no row of their own, but a client is given the same rows
    // at the same revisions: one written for each mission as the hunter began, in the order of the masters, then
    // one for each mission that progresses.
    auto missions = me.difference<MissionDto>("missions", 0)->updated;
    // The rows follow the order of the masters, so the masters are sorted by id to be compared
    // index by index.
    std::ranges::sort(missions, {}, &MissionDto::id);
    const auto begun = me.difference<HunterMissionDto>(table::HunterMissions.name, 0);
    ASSERT_EQ(begun->updated.size(), missions.size());
    // With 40 missions, for example, the rows take revisions 1 to 40 and the table reports 41.
    EXPECT_EQ(begun->revision, missions.size() + 1) << "one revision for each row, and one above, as for any table";
    for (size_t index = 0; index < missions.size(); ++index) {
        const HunterMissionDto& row = begun->updated[index];
        EXPECT_EQ(row.id, missions[index].id);
        EXPECT_EQ(row.mission_id, row.id);
        EXPECT_EQ(row.hunter_id, me.id);
        EXPECT_EQ(row.created_at, begun->updated.front().created_at);
        // A mission that the hunter's beginning has already advanced may have a later update, so
        // just those without progress are held to this.
        if (row.achievement == 0) {
            EXPECT_EQ(row.updated_at, row.created_at);
        }
    }

    // One quest advances each mission that counts quests, and no other; this is the number of rows
    // expected to change.
    const auto quested = std::ranges::count(missions, uint32_t(Goal::Quests), &MissionDto::type);
    me.edit([](World&, Player& player) { player.advance(Goal::Quests); });
    const auto progressed = me.difference<HunterMissionDto>(table::HunterMissions.name, begun->revision);
    ASSERT_EQ(std::ssize(progressed->updated), quested);
    // Each row that progresses takes a revision of its own: with three such missions the table
    // moves on by three.
    EXPECT_EQ(progressed->revision, begun->revision + quested);
    for (const HunterMissionDto& row : progressed->updated) {
        EXPECT_EQ(row.achievement, 1u);
        // A row that is first stored now must keep the time at which the hunter began, as if it
        // had been there from the start.
        EXPECT_EQ(row.created_at, begun->updated.front().created_at);
    }
    // Caught up, nothing; from the start, every mission once, the progressed last, as their revisions go.
    EXPECT_TRUE(me.difference<HunterMissionDto>(table::HunterMissions.name, progressed->revision)->updated.empty());
    const auto again = me.difference<HunterMissionDto>(table::HunterMissions.name, 0)->updated;
    ASSERT_EQ(again.size(), missions.size());
    // Compares the tail of the full list with the progressed rows. With 40 rows of which 3
    // progressed, it starts at index 37.
    for (size_t index = 0; index < progressed->updated.size(); ++index)
        EXPECT_EQ(again[again.size() - quested + index].id, progressed->updated[index].id);
    // The first row is one without progress. Asking for its reward must be answered as not
    // achieved yet, just as for a stored row.
    EXPECT_EQ(me.post("/missions/" + std::to_string(again.front().id) + "/receive").error(), Error::NotYet);
}

TEST_F(Hunter, BoughtCrystalsAreCreditedOnceASaleAndCountAgainstTheMonthlyLimit)
{
    const CrystalDto pack = me.difference<CrystalDto>("crystals", 0)->updated.at(0);
    int sales = 0;
    // Without a transaction the sale gets a new name, so repeated calls are separate sales; with
    // one, the caller can repeat a sale.
    const auto sell = [&](const std::string& product, std::string transaction = "") {
        transaction = transaction.empty() ? "sale-" + std::to_string(++sales) : transaction;
        return me.post("/shops/crystals/credit",
                       JsonObject().add("product_id", product).add("transaction", transaction));
    };
    EXPECT_TRUE(me.post("/shops/age/confirm", JsonObject().add("age_group", 1u)).ok());
    EXPECT_EQ(sell("nothing").error(), Error::NotFound);
    // Posted by hand, since `sell` would replace the empty transaction with a name.
    EXPECT_EQ(me.post("/shops/crystals/credit", JsonObject().add("product_id", pack.product_id).add("transaction", ""))
                  .error(),
              Error::BadRequest);
    // The same sale reported twice, as by a client that missed the first answer. Both are
    // accepted, and the crystals are credited once.
    EXPECT_TRUE(sell(pack.product_id, "again").ok());
    EXPECT_TRUE(sell(pack.product_id, "again").ok());
    EXPECT_EQ(me.itemCount(ItemId::PaidCrystal), pack.crystal);
    // Starts at 1 for the sale above. The loop then buys until the first refusal, which has to
    // come before the month's limit is reached.
    uint32_t bought = 1;
    while (sell(pack.product_id).ok())
        ++bought;
    // The youngest group's limit is 5000 and the total has to stay below it, hence the division of
    // 4999. At a price of 1250 that makes 3 packs.
    EXPECT_EQ(bought, 4999 / pack.post_tax_price_android);
    EXPECT_EQ(me.difference<UserDto>("users", 0)->updated.at(0).billing_current, bought * pack.post_tax_price_android);

    give(ItemId::Crystal, 1000);
    EXPECT_TRUE(me.post("/shops/item/purchase", JsonObject().add("item_id", ItemId::FirstZenyPack)).ok());
    EXPECT_GT(me.itemCount(ItemId::Zeny), 0u);
    // The pack was paid from the free crystals just given, so the count of paid ones has not
    // changed.
    EXPECT_EQ(me.itemCount(ItemId::PaidCrystal), bought * pack.crystal);
    // Pays all but one. The count of crystals includes the paid ones, and the one left is paid:
    // the free ones go first.
    me.edit([](World&, Player& player) { player.payItem(ItemId::Crystal, player.itemCount(ItemId::Crystal) - 1); });
    EXPECT_EQ(me.itemCount(ItemId::PaidCrystal), 1u);

    // Another account's sale that the store names alike is its own.
    ApiClient other = ApiClient::newHunter(server);
    ASSERT_TRUE(other.post("/shops/age/confirm", JsonObject().add("age_group", 1u)).ok());
    EXPECT_TRUE(
        other
            .post("/shops/crystals/credit", JsonObject().add("product_id", pack.product_id).add("transaction", "again"))
            .ok());
    EXPECT_EQ(other.itemCount(ItemId::PaidCrystal), pack.crystal);

    // The shop reads the age groups as it opens, which begins a new month's spending.
    server->advanceClock(std::chrono::days(32));
    EXPECT_TRUE(me.post("/shops/age/all/get").ok());
    EXPECT_EQ(me.difference<UserDto>("users", 0)->updated.at(0).billing_current, 0u);
    EXPECT_TRUE(sell(pack.product_id).ok());
}

TEST(Crystals, OnlyAPackOnSaleIsCreditedItsFreeCrystalsAreFreeAndTheMonthStopsBelowItsLimit)
{
    // The youngest group's limit is four of the first pack's price.
    const auto content = mastersWith("crystals.json", R"([
        {"id":1,"state":1,"product_id":"sold","post_tax_price_android":1250,"crystal":10,"free_crystal":3},
        {"id":2,"state":0,"product_id":"withdrawn","post_tax_price_android":1,"crystal":10},
        {"id":3,"state":1,"term_to":1000,"product_id":"ended","post_tax_price_android":1,"crystal":10},
        {"id":4,"state":1,"term_from":4000000000,"product_id":"coming","post_tax_price_android":1,"crystal":10}])");
    TestServer server({.contentFolder = content->path(), .randomSeed = 1});
    ApiClient me = ApiClient::newHunter(server);
    ASSERT_TRUE(me.post("/shops/age/confirm", JsonObject().add("age_group", 1u)).ok());
    int sales = 0;
    const auto credit = [&](const std::string& product) {
        return me.post("/shops/crystals/credit",
                       JsonObject().add("product_id", product).add("transaction", "sale-" + std::to_string(++sales)));
    };
    // One is not on sale, one has ended and one has not begun. They cost 1 each, so the monthly
    // limit cannot be the reason for the refusal.
    for (const char* product : {"withdrawn", "ended", "coming"})
        EXPECT_EQ(credit(product).error(), Error::NotFound) << product;
    EXPECT_EQ(me.itemCount(ItemId::Crystal), 0u);

    ASSERT_TRUE(credit("sold").ok());
    EXPECT_EQ(me.itemCount(ItemId::PaidCrystal), 10u);
    EXPECT_EQ(me.itemCount(ItemId::Crystal), 13u) << "the paid ones and the free ones";
    EXPECT_TRUE(credit("sold").ok());
    EXPECT_TRUE(credit("sold").ok());
    // Three sales make 3750. A fourth would make 5000, which is the limit itself and is already
    // too much.
    EXPECT_EQ(credit("sold").error(), Error::LimitReached) << "the fourth would reach the limit";
    EXPECT_EQ(me.itemCount(ItemId::PaidCrystal), 30u);
    // The refused sale has not been added to the month's spending.
    EXPECT_EQ(me.difference<UserDto>("users", 0)->updated.at(0).billing_current, 3750u);
}

TEST(BattleShop, AnOfferIsSoldUpToTheSecondThatItsTimeEndsAndNotAfter)
{
    // Must be the same second as `time_limit` in the offer below.
    constexpr uint32_t End = 2'000'000'000;
    const auto content =
        mastersWith("battle_shop.json", R"([{"id":1,"name":"ゼニー","cost":1,"buy_limit":-1,)"
                                        R"("time_limit":2000000000,"inventory":{"type":4,"id":13,"quantity":1}}])");
    TestServer server({.contentFolder = content->path(), .randomSeed = 1, .testPaths = true});
    ApiClient me = ApiClient::newHunter(server);
    // Far more than the cost of 1, so that the repeated tries below do not run out of medals.
    me.edit([](World&, Player& player) { player.state.medals = 100; });
    // Sets the server's clock right before the purchase, so that as little time as possible passes
    // between the two.
    const auto buyAt = [&](uint32_t time) {
        EXPECT_TRUE(me.post("/test/current/time/set", JsonObject().add("time", time)).ok());
        return me.post("/battleshops/item/purchase", JsonObject().add("battleshop_id", 1u));
    };
    // One second late. The tries below then set the clock back to the last second of the offer.
    EXPECT_EQ(buyAt(End + 1).error(), Error::Closed);
    // The server's clock may move on between the two; the answer says which second it was.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Answer bought = buyAt(End);
        // Too late for the second in question, so the outcome says nothing about it and the clock
        // is set again.
        if (std::stoul(bought.headers.at("X-Server-Current-Timestamp")) != End)
            continue;
        EXPECT_TRUE(bought.ok()) << bought.body;
        return;
    }
    FAIL() << "the clock moved on at every try";
}

TEST(Missions, OneWhoseTermIsOverPaysNothing)
{
    // Finds the built content from the running program's own location, through Linux's `/proc`, so
    // that the directory the test is started in does not matter.
    std::ifstream built(std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                        "../content/masters/missions.json");
    std::string rows((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
    // Ends the term of each mission that has none. The text searched for is 11 characters long,
    // and the replacement no longer matches it because a 1 follows the colon, so the search moves
    // on to the next mission.
    for (size_t at = 0; (at = rows.find(R"("term_to":0)", at)) != rows.npos;)
        rows.replace(at, 11, R"("term_to":1000)");
    const auto content = mastersWith("missions.json", rows);
    TestServer server({.contentFolder = content->path(), .randomSeed = 1});
    ApiClient me = ApiClient::newHunter(server);
    const uint32_t mission = me.rows(table::HunterMissions).at(0).id;
    // A mission out of its term would not be achieved by playing, so the state is written
    // directly. `missionRow` supplies the row even where the mission has none stored, and it must
    // be put back to take effect.
    me.edit([&](World& world, Player& player) {
        auto row = *missionRow(world, player.id(), mission);
        row.state = MissionProgressDto::Achieved;
        world.store.put(table::HunterMissions, player.id(), mission, row);
    });
    const size_t presents = me.rows(table::HunterStocks).size();
    EXPECT_EQ(me.post("/missions/" + std::to_string(mission) + "/receive").error(), Error::Closed);
    EXPECT_EQ(me.rows(table::HunterStocks).size(), presents);
}

TEST(Missions, OnlyThoseInTheirTermCountWhatTheHunterDoes)
{
    // Of the three that count cleared quests, the first has not begun and the second is over.
    std::ifstream built(std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                        "../content/masters/missions.json");
    std::string rows((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
    // The patterns include the id and the order of the fields, so they reach exactly one mission
    // each. If the content is changed so that one no longer matches, the check in the loop names
    // it.
    for (const auto& [from, to] :
         {std::pair{R"({"id":11,"state":1,"term_from":0,)", R"({"id":11,"state":1,"term_from":4000000000,)"},
          std::pair{R"({"id":12,"state":1,"term_from":0,"term_to":0,)",
                    R"({"id":12,"state":1,"term_from":0,"term_to":1000,)"}}) {
        const size_t at = rows.find(from);
        ASSERT_NE(at, rows.npos) << from;
        rows.replace(at, std::string_view(from).size(), to);
    }
    const auto content = mastersWith("missions.json", rows);
    TestServer server({.contentFolder = content->path(), .randomSeed = 1});
    ApiClient me = ApiClient::newHunter(server);
    me.edit([](World&, Player& player) {
        // Grows the list to two entries if it is shorter; the maximum keeps a longer one from
        // being cut.
        player.state.counts.resize(std::max<size_t>(player.state.counts.size(), 2));
        // Sets the count itself in place of advancing the missions: a mission in its term must
        // take its achievement from there.
        player.state.counts[1] = 1;
    });
    std::map<uint32_t, uint32_t> counted;
    for (const HunterMissionDto& row : me.rows(table::HunterMissions))
        counted[row.id] = row.achievement;
    // Of three missions on the same count, just the one still in its term has followed it.
    EXPECT_EQ(std::tuple(counted[11], counted[12], counted[13]), std::tuple(0u, 0u, 1u));
}

TEST_F(Hunter, ADeclaredAgeGroupOnlyGetsYoungerWithinItsMonth)
{
    const auto declare = [&](uint32_t group) {
        return me.post("/shops/age/confirm", JsonObject().add("age_group", group));
    };
    // The limit is read from the user's row, to show what a declaration really changed and not
    // just how it was answered.
    const auto limit = [&] { return me.difference<UserDto>("users", 0)->updated.at(0).billing_max; };
    const auto groups = me.post("/shops/age/all/get").as<AgeConfirmAllGetRequestResponseDto>();
    // The third group's 0 stands for no limit, as the end of the case shows again.
    EXPECT_EQ(std::tuple(groups.billing_max.group_1, groups.billing_max.group_2, groups.billing_max.group_3),
              std::tuple(5000u, 20000u, 0u));
    EXPECT_FALSE(groups.is_confirmed);
    for (const uint32_t none : {0u, 4u})
        EXPECT_EQ(declare(none).error(), Error::BadRequest) << none;
    ASSERT_TRUE(declare(2).ok());
    const uint32_t teenLimit = limit();
    // An older group within the same month is refused and leaves the limit as it was. The same
    // group again is accepted, and so is a younger one.
    EXPECT_EQ(declare(3).error(), Error::NotYet);
    EXPECT_EQ(limit(), teenLimit);
    EXPECT_TRUE(declare(2).ok());
    EXPECT_TRUE(declare(1).ok());
    EXPECT_LT(limit(), teenLimit);
    // After the step down to group 1, even group 2, which was declared earlier in the month,
    // counts as older.
    EXPECT_EQ(declare(2).error(), Error::NotYet);

    server->advanceClock(std::chrono::days(32));
    EXPECT_TRUE(declare(3).ok());
    EXPECT_EQ(limit(), 0u) << "an adult's has none";
    // Getting younger is possible at once, also for one who has just been declared an adult.
    EXPECT_EQ(declare(1).status, 200);
}

TEST_F(Hunter, ShopsStopAtTheirLimits)
{
    EXPECT_EQ(me.post("/shops/inventories/equips/extend").error(), Error::NotEnoughCrystals);
    // Plenty, so that from here on a refusal is about the limit or the item and not about
    // crystals.
    give(ItemId::Crystal, 100000);
    // An item of another kind, and the ids just below and just above the range of the zeny packs.
    // The last id of the range is bought below, so both ends are covered.
    for (const uint32_t notZeny : {uint32_t{ItemId::Potion}, ItemId::FirstZenyPack - 1u, ItemId::LastZenyPack + 1u})
        EXPECT_EQ(me.post("/shops/item/purchase", JsonObject().add("item_id", notZeny)).error(), Error::NotFound)
            << notZeny;
    EXPECT_TRUE(me.post("/shops/item/purchase", JsonObject().add("item_id", ItemId::LastZenyPack)).ok());
    EXPECT_GT(me.post("/shops/inventories/equips/extend").get<uint32_t>("max"), BaseEquipCapacity);
    // One short of the most: an extension adds what is left, and then no more.
    uint32_t most = 0;
    me.edit([&](World& world, Player& player) {
        // The item's `max_quantity` is the most that extensions may add to the base, not the most
        // that one extension adds.
        most = BaseEquipCapacity + world.masters.get(master::Items, ItemId::EquipCapacityExtension).max_quantity;
        player.hunter.inventories.equip.max = most - 1;
    });
    EXPECT_EQ(me.post("/shops/inventories/equips/extend").get<uint32_t>("max"), most);
    EXPECT_EQ(me.post("/shops/inventories/equips/extend").error(), Error::LimitReached);
    me.edit([](World& world, Player& player) {
        // The material limit is still at its base here, so adding the whole quantity puts it
        // exactly at its maximum.
        player.hunter.inventories.material.max +=
            world.masters.get(master::Items, ItemId::MaterialCapacityExtension).max_quantity;
    });
    EXPECT_EQ(me.post("/shops/inventories/materials/extend").error(), Error::LimitReached);

    const auto offers = me.post("/battleshops/item/list").get<std::vector<BattleShopItemDto>>("items");
    // Needs an offer in the content that may be bought once.
    const BattleShopItemDto offer = *std::ranges::find(offers, 1, &BattleShopItemDto::buy_limit);
    const auto buy = [&] {
        return me.post("/battleshops/item/purchase", JsonObject().add("battleshop_id", offer.battleshop_id));
    };
    me.edit([&](World&, Player& player) { player.state.medals = offer.cost - 1; });
    EXPECT_EQ(buy().error(), Error::NotEnoughMedals);
    // Enough for two purchases, so that the second is refused for the offer's limit and not for a
    // lack of medals.
    me.edit([&](World&, Player& player) { player.state.medals = 2 * offer.cost; });
    EXPECT_TRUE(buy().ok());
    // The purchase arrives as the newest present in the box and not directly in the inventory.
    EXPECT_EQ(me.rows(table::HunterStocks).back().contents, offer.inventory);
    EXPECT_EQ(buy().error(), Error::LimitReached);
}

TEST_F(Hunter, AHistoryKeepsOnlyTheNewestThatItsScreenShows)
{
    const uint32_t rival = ApiClient::newHunter(server).id;
    me.edit([&](World& world, Player& player) {
        // 120 presents and 60 duels are more than the 100 and 50 that the histories keep. The
        // number of a duel also serves as its time, so the checks below can tell which ones were
        // kept.
        for (int present = 0; present < 120; ++present)
            player.present({InventoryType::Item, ItemId::Zeny, 1}, "ゼニー");
        for (uint32_t duel = 1; duel <= 60; ++duel)
            recordPvPBattle(world, {"pvp-history-" + std::to_string(duel), player.id(), rival, player.id(), duel},
                            false);
    });
    // A page at a time, as the box receives them.
    std::vector<uint32_t> page;
    // The rows include the presents that the hunter began with, so the last page may be shorter
    // than 20 and is received after the loop.
    for (const HunterStockDto& stock : me.rows(table::HunterStocks)) {
        page.push_back(stock.id);
        if (page.size() == 20) {
            // `std::exchange` hands over the full page and leaves an empty one for the next round.
            ASSERT_EQ(receive(std::exchange(page, {})).receive_stock_ids.size(), 20u);
        }
    }
    ASSERT_EQ(receive(page).receive_stock_ids.size(), page.size());

    const auto presents = me.post("/hunters/{h}/stocks/history/get").get<std::vector<HunterStockDto>>("history");
    const auto duels = me.post("/pvp/histories/all/get").get<std::vector<PvPHistoryDto>>("histories");
    ASSERT_EQ(presents.size(), 100u);
    EXPECT_EQ(presents.front().description, "ゼニー");
    ASSERT_EQ(duels.size(), 50u);
    // Newest first: of the duels 1 to 60, the 50 kept run from 60 down to 11.
    EXPECT_EQ(duels.front().history_at, 60u);
    EXPECT_EQ(duels.back().history_at, 11u);
    me.edit([&](World& world, Player&) {
        // Looks in the database itself, to show that the older rows are gone from it and not just
        // left out of the answers. Asked from revision 0, it must not report them as deleted
        // either.
        for (const auto& [table, kept] : {std::pair("stock_history", 100u), std::pair("pvp_histories", 50u)}) {
            const auto rows = world.store.database().changesSince(table, me.id, 0);
            EXPECT_EQ(rows.updated.size(), kept) << table;
            EXPECT_THAT(rows.deleted, IsEmpty()) << table;
        }
    });
}
