// The requests that pay or hand out: what they send, and how they read odd answers. A paid answer read wrongly shows
// the player a price, a count or a prize that is not what the server did.

#include "game/model/GlobalContext.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/api/GachaRequests.h"
#include "game/model/api/RepairRequests.h"
#include "game/model/api/RewardRequests.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/caches/BulletinCache.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "tests/game/model/api/Given.h"
#include "tests/support/platform/TempSave.h"

#include <gtest/gtest.h>

using namespace QVN::Model;
using namespace QVN::Model::API;
using Ids = std::vector<uint32_t>;

namespace {

struct PaidAnswers : testing::Test {
    support::TempSave save;

    /// Whether a reload of the bulletins is under way; asking starts one when none is.
    static bool bulletinsAreLoading() { return !QVN::BulletinCache::getInstance()->launchLoading(0); }
};

TEST_F(PaidAnswers, BodiesAndPathsAreWrittenAsTheServerReadsThem)
{
    // Each row holds a finished endpoint, so the request that made it may be gone by the time it
    // is compared. An empty body and `{}` are different expectations, and an empty list is still
    // written as `[]`. Some arguments leave no trace: the 5 given to the two inventory extensions
    // is not sent, and neither is the 9 of the slot extension.
    const struct {
        Endpoint endpoint;
        const char *path, *body;
    } cases[] = {
        {HunterStocksHistoryGetRequest("5").endpoint(), "/hunters/5/stocks/history/get", ""},
        {HunterStocksReceiveRequest({{4, 8}}, "5").endpoint(), "/hunters/5/stocks/receive", R"({"stock_ids":[4,8]})"},
        {HunterStocksReceiveRequest({}, "5").endpoint(), "/hunters/5/stocks/receive", R"({"stock_ids":[]})"},
        {MissionsReceiveRequest(7).endpoint(), "/missions/7/receive", ""},
        {DailyMissionsReceiveRequest(12).endpoint(), "/daily_missions/12/receive", ""},
        {GachaAllGetRequest().endpoint(), "/gachas/all/get", ""},
        {GachaPlayRequest(12, 3, Dto::InventoryType::Pet, 0).endpoint(), "/gachas/12/play",
         R"({"gacha_setting_id":3,"payment_type":2,"payment_id":0})"},
        {EquipEvolveRequest({501}).endpoint(), "/synthesis/equips/evolve", R"({"base":501})"},
        {EquipUpgradeRequest({501, {7, 9}}).endpoint(), "/synthesis/equips/upgrade", R"({"base":501,"uses":[7,9]})"},
        {EquipUpgradeRequest({501, {}}).endpoint(), "/synthesis/equips/upgrade", R"({"base":501,"uses":[]})"},
        {EquipSellRequest({{3, 4}}).endpoint(), "/synthesis/equips/sell", R"({"sells":[3,4]})"},
        {EquipSellRequest({}).endpoint(), "/synthesis/equips/sell", R"({"sells":[]})"},
        {MaterialSellRequest({{{3, 10}, {4, 1}}}).endpoint(), "/synthesis/materials/sell",
         R"({"sells":[{"material_id":3,"quantity":10},{"material_id":4,"quantity":1}]})"},
        {BattleShopItemListGetRequest().endpoint(), "/battleshops/item/list", "{}"},
        {BattleShopItemPurchaseRequest({6}).endpoint(), "/battleshops/item/purchase", R"({"battleshop_id":6})"},
        {ItemPurchaseRequest(10).endpoint(), "/shops/item/purchase", R"({"item_id":10})"},
        {AgeConfirmAllGetRequest().endpoint(), "/shops/age/all/get", ""},
        {AgeConfirmRequest({2}).endpoint(), "/shops/age/confirm", R"({"age_group":2})"},
        {AgeConfirmRequest({-1}).endpoint(), "/shops/age/confirm", R"({"age_group":-1})"},
        {ShopInventoriesEquipsExtendRequest({5}).endpoint(), "/shops/inventories/equips/extend", ""},
        {ShopInventoriesMaterialsExtendRequest({5}).endpoint(), "/shops/inventories/materials/extend", ""},
        {RepairsAllGetRequest(5).endpoint(), "/hunters/5/autoupgrades/all/get", ""},
        {RepairsStartRequest({8}, 5, 2).endpoint(), "/hunters/5/autoupgrades/2/start", R"({"upgrade":8})"},
        {RepairsCancelRequest(5, 2).endpoint(), "/hunters/5/autoupgrades/2/cancel", ""},
        {RepairsCompleteRequest(5, 2).endpoint(), "/hunters/5/autoupgrades/2/complete", ""},
        {RepairsShortcutRequest({3}, 5, 2).endpoint(), "/hunters/5/autoupgrades/2/shortcut", R"({"crystal":3})"},
        {RepairsExtendRequest({100}, 5, 9).endpoint(), "/hunters/5/autoupgrades/extend", R"({"payment_crystal":100})"},
    };
    for (const auto& [endpoint, path, body] : cases) {
        EXPECT_EQ(endpoint.path, path);
        // The path is printed because several rows have the same or a similar body.
        EXPECT_EQ(endpoint.data, body) << path;
    }
}

TEST_F(PaidAnswers, PresentsNeedBothListsAndSkipWhatIsNoId)
{
    // Both keys must be there and must not be null. A lone value counts as a list of one, so 4
    // gives {4} and "8" gives {8}. Inside a list, text that holds a number is taken while `true`
    // and -1 are dropped: [4,true,-1,"9"] gives {4,9}. The second row shows that a failed answer
    // still hands over the list it could read.
    const struct {
        const char* answer;
        bool ok;
        Ids received, remaining;
    } cases[] = {
        {R"({"receive_stock_ids":[4],"remain_stock_ids":[8]})", true, {4}, {8}},
        {R"({"receive_stock_ids":[4]})", false, {4}, {}},
        {R"({"receive_stock_ids":4,"remain_stock_ids":[]})", true, {4}, {}},
        {R"({"receive_stock_ids":null,"remain_stock_ids":[]})", false, {}, {}},
        {R"({"receive_stock_ids":[4,true,-1,"9"],"remain_stock_ids":"8"})", true, {4, 9}, {8}},
    };
    for (const auto& [answer, ok, received, remaining] : cases) {
        const auto [readOk, read, result] = given(HunterStocksReceiveRequest({}, "1"), answer);
        EXPECT_EQ(readOk, ok) << answer;
        EXPECT_EQ(read.receive_stock_ids, received) << answer;
        EXPECT_EQ(read.remain_stock_ids, remaining) << answer;
    }
    // With a failing result code the body is not read at all: the 4 is there, but the list stays
    // empty.
    const auto [failed, none, result] =
        given(HunterStocksReceiveRequest({}, "1"), R"({"receive_stock_ids":[4],"remain_stock_ids":[]})",
              Dto::Processing::Retry);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(none.receive_stock_ids.empty());
}

TEST_F(PaidAnswers, AHistoryEntryKeepsTheDefaultsOfWhatItCannotRead)
{
    // The first row fixes the tuple's type for the others. A lone object is read as a list with
    // one entry, so `{}` succeeds with a count of 1, while null and a missing key fail.
    for (const auto& [answer, ok, count] : {std::tuple(R"({"history":[]})", true, 0u),
                                            {R"({"history":{}})", true, 1u},
                                            {R"({"history":null})", false, 0u},
                                            {"{}", false, 0u}}) {
        const auto [readOk, read, result] = given(HunterStocksHistoryGetRequest("1"), answer);
        EXPECT_EQ(readOk, ok) << answer;
        EXPECT_EQ(read.history.size(), count) << answer;
    }

    // The first entry is odd in nearly every field, the second is well formed except for what it
    // leaves out, and the third is no object at all.
    const auto history = std::get<1>(given(HunterStocksHistoryGetRequest("1"), R"({"history":[
        {"id": "3", "state": "2", "process": 70000, "description": 5, "contents": {"type": 70000, "id": "5"}},
        {"id": 4, "state": 2, "contents": {"type": 3, "quantity": 2}, "description": "d", "received_at": 9},
        7]})"))
                             .history;
    // The bare 7 still takes a place, so the entries keep their positions in the answer.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].id, 3u);
    // Ids may come as text, but `state` may not: "2" leaves 0 here, while the number 2 in the next
    // entry is read.
    EXPECT_EQ(history[0].state, 0u);
    // 70000 is more than this field takes. The default stays, and the number is not cut down to
    // fit.
    EXPECT_EQ(history[0].process, 0u);
    EXPECT_EQ(history[0].description, "");
    // `Equip` is the default type, so here it means that 70000 was not taken. The id beside it is
    // still read.
    EXPECT_EQ(history[0].contents.type, Dto::InventoryType::Equip);
    EXPECT_EQ(history[0].contents.id, 5u);
    EXPECT_EQ(history[1].state, 2u);
    EXPECT_EQ(history[1].contents.type, Dto::InventoryType::Material);
    EXPECT_EQ(history[1].contents.quantity, 2u);
    EXPECT_EQ(history[1].received_at, 9u);
    EXPECT_EQ(history[2].contents.type, Dto::InventoryType::Equip);
    EXPECT_EQ(history[2].contents.id, 0u);

    // Nothing is needed from the body, so even an empty array will do. The result code alone
    // decides, as the next check shows.
    EXPECT_TRUE(std::get<0>(given(MissionsReceiveRequest(1), "[]")));
    EXPECT_FALSE(std::get<0>(given(DailyMissionsReceiveRequest(1), "{}", Dto::Processing::Retry)));
}

TEST_F(PaidAnswers, ADrawNeedsAllFourKeysAndOnlyAWholeOneRefreshesTheBulletins)
{
    const GachaPlayRequest draw(12, 3, Dto::InventoryType::Item, 1);
    // Only `new_pet_ids` is missing. That is enough to fail the draw, yet the amount that was read
    // is still handed over.
    const auto [lacking, partial, lackingResult] =
        given(draw, R"({"payment_amount":300,"results":[{"rarity":5,"prizes":[{"type":1,"id":88}]}],)"
                    R"("new_equip_ids":[88]})");
    EXPECT_FALSE(lacking);
    EXPECT_EQ(partial.payment_amount, 300u);
    EXPECT_FALSE(bulletinsAreLoading());

    // A whole answer in spite of its odd parts: the amount is text, the second result is a bare 4,
    // and the pet ids are a lone 7.
    const auto [ok, drawn, result] =
        given(draw, R"({"payment_amount":"300","results":[{"rarity":5,"prizes":[{"type":1,"id":88}]}, 4],)"
                    R"("new_equip_ids":[88],"new_pet_ids":7})");
    EXPECT_TRUE(ok);
    ASSERT_EQ(drawn.results.size(), 2u);
    EXPECT_EQ(drawn.results[0].rarity, 5u);
    ASSERT_EQ(drawn.results[0].prizes.size(), 1u);
    EXPECT_EQ(drawn.results[0].prizes[0], (Dto::InventoryItemDto{.type = Dto::InventoryType::Equip, .id = 88}));
    // The bare 4 became a result without prizes and was not dropped, so the count of results still
    // matches the answer.
    EXPECT_TRUE(drawn.results[1].prizes.empty());
    EXPECT_EQ(drawn.new_pet_ids, Ids{7});
    EXPECT_TRUE(bulletinsAreLoading());

    // Each answer has all four keys with one that cannot be read. A lone 5 is no list of results,
    // although a lone 7 passed as a list of ids above. An amount of -1 is refused, and so is a
    // null list.
    for (const char* answer : {R"({"payment_amount":1,"results":5,"new_equip_ids":[],"new_pet_ids":[]})",
                               R"({"payment_amount":-1,"results":[],"new_equip_ids":[],"new_pet_ids":[]})",
                               R"({"payment_amount":1,"results":[],"new_equip_ids":null,"new_pet_ids":[]})"})
        EXPECT_FALSE(std::get<0>(given(draw, answer))) << answer;
}

TEST_F(PaidAnswers, APriceOrAPrizeTypeIsASmallNumberAndNeverText)
{
    // One answer with many odd values. None of them fails the whole, because only an unusable
    // `gachas` does that; each bad value costs just its own field or element.
    const auto [ok, gachas, result] = given(GachaAllGetRequest(), R"({"gachas":[{"id": 3, "settings": [
        {"id": 1, "prices": [{"id": 5, "amount": "300"}, {"type": 70000}, {"type": "2"}, {"type": 4}],
         "prize_types": 3},
        {"prize_types": "3"},
        {"prize_types": [1, "2", -3, 4]}],
        "pickups": {"name": "n", "image": 5}, "bulletins": [{"hunter_id": "9", "message": "m"}]}, 5]})");
    EXPECT_TRUE(ok);
    ASSERT_EQ(gachas.size(), 2u);
    // The trailing 5 in the list became an entry with default values.
    EXPECT_EQ(gachas[1].id, 0u);
    const auto& settings = gachas[0].settings;
    ASSERT_EQ(settings.size(), 3u);
    ASSERT_EQ(settings[0].prices.size(), 4u);
    EXPECT_EQ(settings[0].prices[0].amount, 300u);
    // Three prices end at the default for different reasons: the first names no type, the second
    // has 70000, and the third has its type as text.
    for (size_t index : {0, 1, 2})
        EXPECT_EQ(settings[0].prices[index].type, Dto::InventoryType::Equip) << index;
    EXPECT_EQ(settings[0].prices[3].type, Dto::InventoryType::Item);
    using Types = std::vector<Dto::InventoryType>;
    // A lone number is a list of one here too, and 3 stands for `Material`.
    EXPECT_EQ(settings[0].prize_types, Types{Dto::InventoryType::Material});
    // The same 3 as text gives nothing, not even a default entry.
    EXPECT_TRUE(settings[1].prize_types.empty());
    // Of [1,"2",-3,4] just 1 and 4 remain. Id lists differ in this: there the text "9" was taken.
    EXPECT_EQ(settings[2].prize_types, (Types{Dto::InventoryType::Equip, Dto::InventoryType::Item}));
    // A single object instead of a list is read as one pickup. Its numeric image is no text and
    // leaves the field empty.
    ASSERT_EQ(gachas[0].pickups.size(), 1u);
    EXPECT_EQ(gachas[0].pickups[0].image, "");
    ASSERT_EQ(gachas[0].bulletins.size(), 1u);
    EXPECT_EQ(gachas[0].bulletins[0].hunter_id, 9u);

    // On its own 5 is neither a list nor an object, so the key counts as unreadable. Within the
    // list above it was merely an odd element.
    EXPECT_FALSE(std::get<0>(given(GachaAllGetRequest(), R"({"gachas":5})")));
    EXPECT_FALSE(std::get<0>(given(GachaAllGetRequest(), "{}")));
}

TEST_F(PaidAnswers, AStrengtheningReadsEveryKeyEvenAfterOneFailed)
{
    // The first key is the bad one, since a success type may not be text. The keys behind it are
    // right, so their values show whether reading went on.
    const auto [ok, upgrade, result] = given(EquipUpgradeRequest({}), R"({"success_type":"2","payment_gold":"50",
        "prev_level":1,"prev_exp":2,"prev_skill_level":3,"updated_level":4,"updated_exp":5,"updated_skill_level":6})");
    EXPECT_FALSE(ok);
    // The unread type keeps its zero value, so a caller has to look at `ok` before using it.
    EXPECT_EQ(upgrade.success_type, UpgradeSuccessType{});
    EXPECT_EQ(upgrade.payment_gold, 50u);
    EXPECT_EQ(upgrade.prev_skill_level, 3u);
    EXPECT_EQ(upgrade.updated_skill_level, 6u);

    // These strings go into the JSON without quotes, so "2" is the number 2 here and not the text
    // that failed above. A fraction, a negative number and a boolean are refused.
    for (const auto& [type, ok] : {std::pair("2", true), {"2.5", false}, {"-2", false}, {"true", false}}) {
        // Kept in a named string because `c_str` is used below and must stay valid while the
        // answer is parsed and read.
        const std::string answer = std::string(R"({"success_type":)") + type +
                                   R"(,"payment_gold":0,"prev_level":0,"prev_exp":0,"prev_skill_level":0,)"
                                   R"("updated_level":0,"updated_exp":0,"updated_skill_level":0})";
        EXPECT_EQ(std::get<0>(given(EquipUpgradeRequest({}), answer.c_str())), ok) << type;
    }
}

TEST_F(PaidAnswers, AnEvolutionNeedsBothPiecesAndOnlyAWholeOneRefreshesTheBulletins)
{
    // The part that both answers share, without braces, so that each can add its own evolved
    // piece.
    const char* base = R"("payment_gold":"800","record_updated":1,"base_hunter_equip":{"id":7,"equip_id":30})";
    const auto [ok, evolution, result] =
        given(EquipEvolveRequest({7}), (std::string("{") + base + R"(,"evolved_hunter_equip":null})").c_str());
    // A null piece fails the evolution, but everything else in the answer has been read, as the
    // next checks show.
    EXPECT_FALSE(ok);
    EXPECT_EQ(evolution.payment_gold, 800u);
    EXPECT_EQ(evolution.record_updated, 1u);
    EXPECT_EQ(evolution.base_hunter_equip.id, 7u);
    EXPECT_EQ(evolution.base_hunter_equip.equip_id, 30u);
    EXPECT_FALSE(bulletinsAreLoading());

    // An object with nothing but an id is enough for the evolved piece; its other fields keep
    // their defaults.
    const auto [whole, evolved, wholeResult] =
        given(EquipEvolveRequest({7}), (std::string("{") + base + R"(,"evolved_hunter_equip":{"id":7}})").c_str());
    EXPECT_TRUE(whole);
    EXPECT_EQ(evolved.evolved_hunter_equip.id, 7u);
    EXPECT_TRUE(bulletinsAreLoading());
}

TEST_F(PaidAnswers, ASaleIsPaidBySignedNumbersOnly)
{
    // The gold is a signed 32-bit number. 4294967295 is above its limit of 2147483647 and is
    // refused, so it does not turn into -1. A fraction is not rounded: 1.5 gives a failure and 0.
    // Text that holds a whole number is fine.
    for (const auto& [answer, ok, gold] : {std::tuple(R"({"get_gold":"1500"})", true, 1500),
                                           {R"({"get_gold":1500})", true, 1500},
                                           {R"({"get_gold":1.5})", false, 0},
                                           {R"({"get_gold":4294967295})", false, 0},
                                           {R"({"get_gold":null})", false, 0},
                                           {"{}", false, 0}}) {
        // Both sales run through the same table, so the two readers have to agree on each odd
        // answer.
        const auto [equipOk, equips, equipResult] = given(EquipSellRequest({}), answer);
        EXPECT_EQ(equipOk, ok) << answer;
        EXPECT_EQ(equips.get_gold, gold) << answer;
        const auto [materialOk, materials, materialResult] = given(MaterialSellRequest({}), answer);
        EXPECT_EQ(materialOk, ok) << answer;
        EXPECT_EQ(materials.get_gold, gold) << answer;
    }
}

TEST_F(PaidAnswers, TheBattleShopKeepsItemsUntilTheirLastSecond)
{
    // Has to be set before the answer is read, because the reader itself drops the items that have
    // run out.
    context().serverTime = 1000;
    // At time 1000 the item with limit 999 is gone and the one with 1000 is still there. A limit
    // of 0 means none, so that item stays. The bare 5 becomes a default item, whose limit is also
    // 0, and stays as well: five elements give four items.
    const auto [ok, items, result] = given(BattleShopItemListGetRequest(), R"({"items":[{"time_limit":0},
        {"time_limit":999},{"time_limit":"1000","cost":"120"},{"time_limit":1001,"cost":4294967295},5]})");
    EXPECT_TRUE(ok);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].time_limit, 0u);
    EXPECT_EQ(items[1].time_limit, 1000u);
    EXPECT_EQ(items[1].cost, 120);
    // This is the item with limit 1001. Its cost of 4294967295 does not fit a signed number and
    // leaves 0, but the item is kept.
    EXPECT_EQ(items[2].cost, 0);
    EXPECT_EQ(items[3].inventory.type, Dto::InventoryType::Equip);
    EXPECT_FALSE(std::get<0>(given(BattleShopItemListGetRequest(), R"({"items":5})")));
}

TEST_F(PaidAnswers, APurchaseForgetsTheOwnPvPRecordEvenWhenItSeemsToFail)
{
    context().hunterId = 77;
    auto& cache = *QVN::PvPHunterDtoCache::getInstance();
    for (const int32_t processing : {Dto::Processing::None, Dto::Processing::Retry}) {
        // Puts a record in again for each round, so there is something for the purchase to remove.
        cache.onSuccess(77, {});
        // The empty text leaves no JSON value to read, and the purchase still succeeds with a good
        // code: it needs nothing from the body.
        const auto [ok, result] = given(BattleShopItemPurchaseRequest({1}), "", processing);
        EXPECT_EQ(ok, processing == Dto::Processing::None);
        // `remove` finds nothing left, so the purchase has already dropped the record. That holds
        // for the `Retry` round too.
        EXPECT_FALSE(cache.remove(77)) << processing;
    }
}

TEST_F(PaidAnswers, AgeLimitsNeedTheirObjectAndAReadableConfirmation)
{
    // The limits are keyed "1" to "3". The missing "2" leaves 0 and is no failure. `is_confirmed`
    // is 0 and still readable, so `ok` speaks of the reading and not of the player's confirmation.
    const auto [ok, age, result] =
        given(AgeConfirmAllGetRequest(), R"({"billing_max":{"1":5000,"3":"10000"},"is_confirmed":0})");
    EXPECT_TRUE(ok);
    EXPECT_EQ(age.billing_max.group_1, 5000u);
    EXPECT_EQ(age.billing_max.group_2, 0u);
    EXPECT_EQ(age.billing_max.group_3, 10000u);
    // In turn: the limits are an array instead of an object, the confirmation is a boolean instead
    // of a number, and the confirmation is missing.
    for (const char* answer : {R"({"billing_max":[],"is_confirmed":1})", R"({"billing_max":{},"is_confirmed":true})",
                               R"({"billing_max":{}})"})
        EXPECT_FALSE(std::get<0>(given(AgeConfirmAllGetRequest(), answer))) << answer;
    EXPECT_EQ(std::get<1>(given(AgeConfirmAllGetRequest(), R"({"billing_max":{},"is_confirmed":"1"})")).is_confirmed,
              1);
}

TEST_F(PaidAnswers, AnExtensionHandsOverWhatItReadOfItsTwoNumbers)
{
    // The completion gets the crystals paid first and the new maximum second. Without the first
    // the answer fails, yet 150 arrives in its own place and does not move up.
    const auto [ok, paid, most, result] = given(ShopInventoriesEquipsExtendRequest({}), R"({"max":150})");
    EXPECT_FALSE(ok);
    EXPECT_EQ(paid, 0u);
    EXPECT_EQ(most, 150u);
    EXPECT_TRUE(std::get<0>(given(ShopInventoriesMaterialsExtendRequest({}), R"({"payment_crystal":"5","max":60})")));

    // Here the order is the slot first and then the crystals, the other way round from the
    // inventories.
    const auto [slotOk, slots, crystals, slotResult] = given(RepairsExtendRequest({}, 1, 0), R"({"extended_slot":3})");
    EXPECT_FALSE(slotOk);
    EXPECT_EQ(slots, 3u);
    EXPECT_EQ(crystals, 0u);
    EXPECT_TRUE(std::get<0>(given(RepairsExtendRequest({}, 1, 0), R"({"extended_slot":"3","payment_crystal":2})")));

    // The count of crystals may be text but not negative. Whatever fails leaves 0, which a caller
    // can tell from a free shortcut only by `ok`.
    for (const auto& [answer, ok, crystal] : {std::tuple(R"({"payment_crystal":"4"})", true, 4u),
                                              {R"({"payment_crystal":-1})", false, 0u},
                                              {"{}", false, 0u}}) {
        const auto [shortcutOk, shortcutPaid, shortcutResult] = given(RepairsShortcutRequest({}, 1, 1), answer);
        EXPECT_EQ(shortcutOk, ok) << answer;
        EXPECT_EQ(shortcutPaid, crystal) << answer;
    }
}

TEST_F(PaidAnswers, RepairSlotsAreReadOneRecordPerElement)
{
    const auto [ok, slots, result] =
        given(RepairsAllGetRequest(1), R"({"hunter_autoupgrades":[{"slot_no":"2","end_at":900},5]})");
    EXPECT_TRUE(ok);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].slot_no, 2u);
    EXPECT_EQ(slots[0].end_at, 900u);
    // The bare 5 gives a record with slot number 0, so the second element is not lost from the
    // count.
    EXPECT_EQ(slots[1].slot_no, 0u);
    // An empty list is a good answer with no slots, and a lone object is one slot with default
    // values. A bare number in place of the list fails, although the same 5 inside a list was let
    // through above.
    for (const auto& [answer, ok, count] : {std::tuple(R"({"hunter_autoupgrades":[]})", true, 0u),
                                            {R"({"hunter_autoupgrades":{}})", true, 1u},
                                            {R"({"hunter_autoupgrades":5})", false, 0u},
                                            {"{}", false, 0u}}) {
        const auto [listOk, list, listResult] = given(RepairsAllGetRequest(1), answer);
        EXPECT_EQ(listOk, ok) << answer;
        EXPECT_EQ(list.size(), count) << answer;
    }
}

} // namespace
