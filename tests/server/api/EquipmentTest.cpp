#include "game/records/HunterRequestDtos.h"
#include "game/records/ItemId.h"
#include "game/records/SynthesisDtos.h"
#include "game/records/masters/ItemDto.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "tests/support/server/ApiClient.h"

#include <functional>

using namespace support;
using namespace QVN::Model;

namespace {

struct Equipment : testing::Test {
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    const HunterEquipDto sword = me.hunter().hunter_equips.weapon;

    uint32_t spareSword()
    {
        uint32_t id = 0;
        me.edit([&](World&, Player& player) { id = *player.addEquip(sword.equip_id).id; });
        return id;
    }

    void give(uint32_t itemId, uint32_t amount)
    {
        me.edit([&](World&, Player& player) { player.gainItem(itemId, amount); });
    }

    HunterEquipDto owned(uint32_t id)
    {
        const auto pieces = me.rows(table::HunterEquips);
        const auto found = std::ranges::find(pieces, id, &HunterEquipDto::id);
        return found == pieces.end() ? HunterEquipDto() : *found;
    }

    Answer wear(const HunterEquipUpdateRequestEquipsListDto& set)
    {
        return me.post("/hunters/{h}/equips/update", JsonObject().add("equips", set));
    }
    Answer feed(const std::vector<uint32_t>& uses)
    {
        return me.post("/synthesis/equips/upgrade", JsonObject().merge(EquipUpgradeRequestDto{*sword.id, uses}));
    }
    Answer sell(uint32_t id) { return me.post("/synthesis/equips/sell", JsonObject().add("sells", std::vector{id})); }
    Answer lock(const char* key, uint32_t id)
    {
        return me.post("/synthesis/equips/lock", JsonObject().add(key, std::vector{id}));
    }
    Answer train(uint32_t id) { return me.post("/hunters/{h}/autoupgrades/1/start", JsonObject().add("upgrade", id)); }
};

} // namespace

TEST_F(Equipment, StrengtheningTakesAllItsMaterialsOrNone)
{
    const uint32_t first = spareSword();
    const uint32_t second = spareSword();
    EXPECT_EQ(feed({first, second}).error(), Error::NotEnoughZeny);
    give(ItemId::Zeny, 200);
    EXPECT_EQ(feed({first, first}).error(), Error::NotFound);
    EXPECT_EQ(feed({first, *sword.id}).error(), Error::BadRequest);
    EXPECT_EQ(feed({first, *me.hunter().hunter_equips.body.id}).error(), Error::EquipInUse);
    lock("locks", second);
    EXPECT_EQ(feed({first, second}).error(), Error::EquipInUse);
    lock("unlocks", second);

    const uint32_t power = me.hunter().total_power;
    const auto result = feed({first, second}).as<EquipUpgradeRequestResponseDto>();
    EXPECT_EQ(result.payment_gold, 200u);
    EXPECT_GT(result.updated_level, result.prev_level);
    EXPECT_FALSE(owned(first).exists());
    EXPECT_EQ(owned(*sword.id).limit_breakthrough_count, 2u);
    EXPECT_EQ(me.hunter().hunter_equips.weapon, owned(*sword.id));
    EXPECT_GT(me.hunter().total_power, power);
}

TEST_F(Equipment, StrengtheningGrowsByThePreviewWhateverTheGrade)
{
    give(ItemId::Zeny, 1000000);
    const uint32_t training = spareSword();
    ASSERT_TRUE(train(training).ok());
    EXPECT_EQ(feed({spareSword(), training}).error(), Error::EquipInUse);

    // The grade is luck: play until one better than normal has come.
    const uint32_t body = me.hunter().hunter_equips.body.equip_id;
    const auto spareBody = [&] {
        uint32_t id = 0;
        me.edit([&](World&, Player& player) { id = *player.addEquip(body).id; });
        return id;
    };
    bool lucky = false;
    for (int round = 0; round < 60 && !lucky; ++round) {
        const std::vector uses{spareBody(), round == 0 ? spareSword() : spareBody()};
        const HunterEquipDto before = owned(*sword.id);
        std::vector<HunterEquipDto> materials;
        for (const uint32_t id : uses)
            materials.push_back(owned(id));
        HunterFormulaHelper::FeedTotal shown;
        HunterFormulaHelper::UpgradeResult expected;
        me.edit([&](World& world, Player&) {
            shown = HunterFormulaHelper::calcFeedTotal(before, materials, world.rules.equips, world.rules.rarities,
                                                       world.rules.evolutionLines);
            const EquipDto& row = world.rules.equips.at(before.equip_id);
            expected = HunterFormulaHelper::calcUpgradeResult(before, shown.exp, shown.limitBreaks, row,
                                                              world.rules.rarityOf(row));
        });
        const uint32_t zeny = me.itemCount(ItemId::Zeny);
        const auto answer = feed(uses).as<EquipUpgradeRequestResponseDto>();
        const HunterEquipDto after = owned(*sword.id);
        EXPECT_EQ(answer.payment_gold, shown.cost);
        EXPECT_EQ(me.itemCount(ItemId::Zeny), zeny - shown.cost);
        EXPECT_EQ(std::tuple(after.level, after.exp, after.limit_breakthrough_count),
                  std::tuple(expected.level, expected.exp, expected.limitBreakCount));
        EXPECT_EQ(std::tuple(answer.updated_level, answer.updated_exp), std::tuple(after.level, after.exp));
        EXPECT_EQ(me.hunter().inventories.equip.used, me.rows(table::HunterEquips).size());
        lucky = answer.success_type != UpgradeSuccessType::Normal;
    }
    EXPECT_TRUE(lucky);
}

TEST_F(Equipment, EvolutionNeedsTheCapAndItsMaterialsAndStaysWorn)
{
    const auto evolve = [&] { return me.post("/synthesis/equips/evolve", JsonObject().add("base", *sword.id)); };
    give(ItemId::Zeny, 1000000);
    EXPECT_EQ(evolve().error(), Error::UnfitEquip);
    EquipEvolutionLineDto line;
    me.edit([&](World& world, Player& player) {
        const EquipDto& row = world.rules.equips.at(sword.equip_id);
        line = world.rules.evolutionLines.at(row.evolution_id);
        HunterEquipDto piece = sword;
        piece.level = world.rules.rarityOf(row).max_level;
        player.saveEquip(piece);
    });
    EXPECT_EQ(evolve().error(), Error::NotEnoughMaterials);
    me.edit([&](World&, Player& player) {
        for (const auto& material : line.materials)
            player.gain({InventoryType::Material, material.material_id, material.quantity + 1});
    });

    const auto result = evolve().as<EquipEvolveRequestResponseDto>();
    EXPECT_EQ(result.record_updated, 1u);
    EXPECT_EQ(result.evolved_hunter_equip.equip_id, line.equip_id);
    EXPECT_EQ(result.evolved_hunter_equip.level, 1u);
    EXPECT_EQ(me.hunter().hunter_equips.weapon, result.evolved_hunter_equip);
    EXPECT_EQ(me.itemCount(ItemId::Zeny), 1000000 - result.payment_gold);
    EXPECT_EQ(me.get("/messages/bulletin/all/get").get<std::vector<BulletinDto>>("evolution").at(0).hunter_id, me.id);

    const auto sellLeftover = [&](uint32_t quantity) {
        return me.post("/synthesis/materials/sell",
                       JsonObject().merge(MaterialSellRequestDto{{{line.materials[0].material_id, quantity}}}));
    };
    EXPECT_EQ(sellLeftover(2).error(), Error::NotEnoughMaterials);
    EXPECT_GT(sellLeftover(1).get<int32_t>("get_gold"), 0);
    EXPECT_EQ(me.hunter().inventories.material.used, line.materials.size() - 1);
}

TEST_F(Equipment, APieceThatIsOnlyFoodIsWornAsASubAlone)
{
    uint32_t food = 0;
    me.edit([&](World& world, Player& player) {
        for (const auto& [id, row] : world.rules.equips) {
            if (!food && row.type == EquipType::Accessory && !EquipLogic::forBase(row, world.rules.rarityOf(row)))
                food = *player.addEquip(id).id;
        }
    });
    ASSERT_NE(food, 0u) << "no accessory is food alone";
    EXPECT_EQ(wear({.weapon = {*sword.id}, .accessory = {{food}}}).error(), Error::UnfitEquip);
    EXPECT_TRUE(wear({.weapon = {*sword.id}, .subs = {{food}}}).ok());
}

TEST_F(Equipment, ASetWearsAsManySubsAsTheHunterMayAndNoMore)
{
    HunterEquipUpdateRequestEquipsListDto set{.weapon = {*sword.id}};
    for (uint32_t count = 0; count < me.hunter().max_subs; ++count)
        set.subs.push_back({spareSword()});
    EXPECT_TRUE(wear(set).ok());
    EXPECT_EQ(me.hunter().hunter_equips.subs.size(), set.subs.size());
    set.subs.push_back({spareSword()});
    EXPECT_EQ(wear(set).error(), Error::LimitReached);
}

TEST_F(Equipment, ASavedSetOutlivesItsPiecesButNotItsWeapon)
{
    const uint32_t spare = spareSword();
    const uint32_t body = *me.hunter().hunter_equips.body.id;
    EXPECT_EQ(wear({.weapon = {body}}).error(), Error::BadRequest);
    EXPECT_EQ(wear({.weapon = {spare}, .subs = {{spare}}}).error(), Error::BadRequest);
    EXPECT_TRUE(me.post("/hunters/{h}/decks/10/register").ok());
    EXPECT_EQ(me.post("/hunters/{h}/decks/11/register").error(), Error::NotFound);

    EXPECT_TRUE(wear({.weapon = {spare}, .subs = {{*sword.id}}}).ok());
    EXPECT_EQ(sell(*sword.id).error(), Error::EquipInUse);
    EXPECT_GT(sell(body).get<int32_t>("get_gold"), 0);
    EXPECT_TRUE(me.post("/hunters/{h}/decks/10/load").ok());
    const EquipsListDto worn = me.hunter().hunter_equips;
    EXPECT_EQ(worn.weapon.id, sword.id);
    EXPECT_TRUE(worn.feet.exists() && !worn.body.exists() && worn.subs.empty());

    wear({.weapon = {spare}});
    sell(*sword.id);
    EXPECT_EQ(me.rows(table::HunterDecks).at(0).decks[9].equips.weapon.state, HunterEquipDto::Deleted);
    EXPECT_EQ(me.post("/hunters/{h}/decks/10/load").error(), Error::UnfitEquip);
    me.post("/hunters/{h}/decks/10/reset");
    EXPECT_FALSE(me.rows(table::HunterDecks).at(0).decks[9].equips.weapon.exists());
}

TEST_F(Equipment, TrainingAddsALevelAfterItsTimeOrForCrystals)
{
    const auto slots = [&] {
        return me.post("/hunters/{h}/autoupgrades/all/get").get<std::vector<HunterRepairDto>>("hunter_autoupgrades");
    };
    const uint32_t spare = spareSword();
    EXPECT_EQ(train(*sword.id).error(), Error::EquipInUse);
    lock("locks", spare);
    EXPECT_TRUE(train(spare).ok());
    EXPECT_EQ(slots().at(0).hunter_equip_id, spare);
    EXPECT_EQ(train(spareSword()).error(), Error::AlreadyDone);
    EXPECT_EQ(wear({.weapon = {spare}}).error(), Error::EquipInUse);

    server->advanceClock(std::chrono::minutes(-10));
    EXPECT_EQ(me.post("/hunters/{h}/autoupgrades/1/complete").error(), Error::NotYet);
    server->advanceClock(std::chrono::hours(24));
    EXPECT_TRUE(me.post("/hunters/{h}/autoupgrades/1/complete").ok());
    EXPECT_EQ(me.post("/hunters/{h}/autoupgrades/1/complete").error(), Error::NotFound);
    EXPECT_EQ(owned(spare).state, HunterEquipDto::Locked);

    train(spare);
    EXPECT_TRUE(me.post("/hunters/{h}/autoupgrades/1/cancel").ok());
    train(spare);
    give(ItemId::Crystal, 1000);
    const auto shortcut = [&](uint32_t shown) {
        return me.post("/hunters/{h}/autoupgrades/1/shortcut", JsonObject().add("crystal", shown));
    };
    EXPECT_EQ(shortcut(0).error(), Error::PriceChanged);
    EXPECT_EQ(shortcut(5).get<uint32_t>("payment_crystal"), 1u);
    EXPECT_EQ(owned(spare).level, 3u);

    const size_t before = slots().size();
    EXPECT_TRUE(me.post("/hunters/{h}/autoupgrades/extend", JsonObject().add("payment_crystal", 999u)).ok());
    EXPECT_EQ(slots().size(), before + 1);
    EXPECT_EQ(slots().back().hunter_equip_id, 0u);
}

TEST_F(Equipment, TrainingTakesAPieceBelowItsCapAndEndsInItsSecondOrForAnHoursCrystalEachHourBegun)
{
    const uint32_t spare = spareSword();
    const auto setBelowCap = [&](uint32_t levels) {
        me.edit([&](World& world, Player& player) {
            HunterEquipDto piece = player.equip(spare);
            const EquipDto& row = world.rules.equips.at(piece.equip_id);
            piece.level = HunterFormulaHelper::calcCurrentMaxLevel(piece, row, world.rules.rarityOf(row)) - levels;
            player.saveEquip(piece);
        });
    };
    setBelowCap(0);
    EXPECT_EQ(train(spare).error(), Error::UnfitEquip);

    // What `action` answers for a training that ends `left` seconds from the second that it is sent in, as its
    // answer tells.
    constexpr Table<HunterRepairDto> Trainings{"trainings"};
    const auto withSecondsLeft = [&](uint32_t left, const std::function<Answer()>& action) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            me.post("/hunters/{h}/autoupgrades/1/cancel");
            setBelowCap(1);
            EXPECT_TRUE(train(spare).ok());
            uint32_t end = 0;
            me.edit([&](World& world, Player& player) {
                HunterRepairDto training = world.store.get(Trainings, player.id(), 1);
                end = training.end_at = world.now + left;
                world.store.put(Trainings, player.id(), 1, training);
            });
            const Answer answer = action();
            if (std::stoul(answer.headers.at("X-Server-Current-Timestamp")) + left == end)
                return answer;
        }
        ADD_FAILURE() << "the clock moved on at every try";
        return Answer();
    };
    const auto complete = [&] { return me.post("/hunters/{h}/autoupgrades/1/complete"); };
    EXPECT_EQ(withSecondsLeft(1, complete).error(), Error::NotYet);
    EXPECT_TRUE(withSecondsLeft(0, complete).ok());

    give(ItemId::Crystal, 100);
    uint32_t paid = 0;
    const auto shortcutShowing = [&](uint32_t shown) {
        return [&, shown] {
            const uint32_t crystals = me.itemCount(ItemId::Crystal);
            const Answer answer = me.post("/hunters/{h}/autoupgrades/1/shortcut", JsonObject().add("crystal", shown));
            paid = crystals - me.itemCount(ItemId::Crystal);
            return answer;
        };
    };
    for (const auto& [left, price] : {std::pair(0u, 1u), {1u, 1u}, {3600u, 1u}, {3601u, 2u}, {7200u, 2u}}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(withSecondsLeft(left, shortcutShowing(price - 1)).error(), Error::PriceChanged);
        EXPECT_EQ(withSecondsLeft(left, shortcutShowing(price)).get<uint32_t>("payment_crystal"), price);
        EXPECT_EQ(paid, price);
    }
}

TEST_F(Equipment, TrainingSlotsAreAddedOnceEachAtTheirShownPriceAndOnlyThoseOnSale)
{
    // The extensions in their order, until the first that is withdrawn: those after it are not sold either.
    std::vector<ItemDto> onSale;
    bool withdrawn = false;
    me.edit([&](World& world, Player&) {
        for (uint32_t id = ItemId::FirstSlotExtension; id <= ItemId::LastSlotExtension; ++id) {
            const ItemDto& item = world.masters.get(master::Items, id);
            withdrawn = withdrawn || item.state == 0;
            if (!withdrawn)
                onSale.push_back(item);
        }
    });
    ASSERT_FALSE(onSale.empty());
    ASSERT_TRUE(withdrawn) << "no extension is withdrawn";
    give(ItemId::Crystal, 10000);
    const auto extend = [&](uint32_t shown) {
        return me.post("/hunters/{h}/autoupgrades/extend", JsonObject().add("payment_crystal", shown));
    };
    uint32_t slots = me.hunter().max_autoupgrades;
    for (const ItemDto& item : onSale) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(extend(item.price - 1).error(), Error::PriceChanged);
        const uint32_t crystals = me.itemCount(ItemId::Crystal);
        const auto extended = extend(item.price).as<RepairsExtendRequestResponseDto>();
        EXPECT_EQ(extended.payment_crystal, item.price);
        EXPECT_EQ(me.itemCount(ItemId::Crystal), crystals - item.price);
        EXPECT_EQ(extended.extended_slot, slots += uint32_t(item.param));
    }
    EXPECT_EQ(extend(10000).error(), Error::LimitReached);
}

TEST_F(Equipment, WhatASaleEarnsStopsAtTheMostThatAnAmountHolds)
{
    // The game holds amounts in signed 32 bits; the server keeps them to nine digits.
    constexpr uint32_t Most = 999'999'999;
    me.edit([](World&, Player& player) {
        player.payItem(ItemId::Zeny, player.itemCount(ItemId::Zeny));
        player.gainItem(ItemId::Zeny, Most - 1);
    });
    const uint32_t first = spareSword(), second = spareSword();
    ASSERT_TRUE(sell(first).ok());
    EXPECT_EQ(me.itemCount(ItemId::Zeny), Most);
    ASSERT_TRUE(sell(second).ok());
    EXPECT_EQ(me.itemCount(ItemId::Zeny), Most);
}

TEST_F(Equipment, ASaleTakesOnlyFreePiecesAndPaysTheirPriceOnce)
{
    const auto sellAll = [&](const std::vector<uint32_t>& ids) {
        return me.post("/synthesis/equips/sell", JsonObject().merge(EquipSellRequestDto{ids}));
    };
    const uint32_t locked = spareSword();
    lock("locks", locked);
    const uint32_t training = spareSword();
    train(training);
    const uint32_t free = spareSword();
    const uint32_t another = spareSword();
    const uint32_t used = me.hunter().inventories.equip.used;
    const uint32_t zeny = me.itemCount(ItemId::Zeny);

    // Whatever the client sends, the refused piece keeps the whole sale from happening.
    for (const uint32_t refused : {locked, training, *sword.id, *me.hunter().hunter_equips.body.id})
        EXPECT_EQ(sellAll({free, refused}).error(), Error::EquipInUse) << refused;
    EXPECT_EQ(sellAll({free, free}).error(), Error::NotFound);
    EXPECT_EQ(sellAll({}).error(), Error::BadRequest);
    std::vector<uint32_t> eleven(10, free);
    eleven.push_back(another);
    EXPECT_EQ(sellAll(eleven).error(), Error::BadRequest);
    EXPECT_TRUE(owned(free).exists());
    EXPECT_EQ(me.itemCount(ItemId::Zeny), zeny);

    const int32_t price = sellAll({free}).get<int32_t>("get_gold");
    EXPECT_GT(price, 0);
    EXPECT_EQ(me.itemCount(ItemId::Zeny), zeny + uint32_t(price));
    EXPECT_FALSE(owned(free).exists());
    EXPECT_EQ(me.hunter().inventories.equip.used, used - 1);
}

TEST_F(Equipment, AMaterialSalePaysForEachPieceAndAtMostWhatAPaymentHolds)
{
    // The dearest material, in stacks as large as a stack may be.
    constexpr uint32_t Most = 999'999'999;
    uint32_t material = 0, price = 0;
    me.edit([&](World& world, Player& player) {
        for (const auto& [id, row] : world.masters.rows(master::Materials)) {
            if (const uint32_t each = HunterFormulaHelper::calcMaterialPrice(row); each > price)
                std::tie(material, price) = std::pair(id, each);
        }
        player.gain({.type = InventoryType::Material, .id = material, .quantity = 3});
    });
    ASSERT_GT(uint64_t{price} * Most, uint64_t(std::numeric_limits<int32_t>::max()));
    const auto sell = [&](uint32_t quantity) {
        return me.post("/synthesis/materials/sell", JsonObject().merge(MaterialSellRequestDto{{{material, quantity}}}))
            .get<int32_t>("get_gold");
    };
    EXPECT_EQ(sell(3), int32_t(3 * price));
    me.edit([&](World&, Player& player) {
        player.gain({.type = InventoryType::Material, .id = material, .quantity = Most});
    });
    EXPECT_EQ(sell(Most), std::numeric_limits<int32_t>::max()) << "more than a payment holds";
}
