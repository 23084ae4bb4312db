#include "game/records/GachaDtos.h"
#include "game/records/ItemId.h"
#include "server/api/Calendar.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

#include <ctime>
#include <fstream>
#include <set>

using namespace support;
using namespace QVN::Model;

namespace {

struct Gacha : testing::Test {
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);

    void give(uint32_t itemId, uint32_t amount)
    {
        me.edit([&](World&, Player& player) { player.gainItem(itemId, amount); });
    }

    static std::string drawBody(uint32_t setting, uint32_t payment)
    {
        return JsonObject()
            .add("gacha_setting_id", setting)
            .add("payment_type", InventoryType::Item)
            .add("payment_id", payment)
            .text();
    }

    Answer draw(uint32_t gacha, uint32_t setting, uint32_t payment = ItemId::Crystal)
    {
        return me.send("POST", "/gachas/" + std::to_string(gacha) + "/play", drawBody(setting, payment));
    }
};

} // namespace

TEST_F(Gacha, TheListOffersBothMachinesSingleAndTenWithATimedOne)
{
    const Answer answer = me.post("/gachas/all/get");
    const auto gachas = answer.get<std::vector<GachaDto>>("gachas");
    const uint32_t now = uint32_t(std::time(nullptr));
    std::set<uint32_t> categories, multiples;
    bool endsSoon = false;
    for (const GachaDto& gacha : gachas) {
        categories.insert(gacha.category);
        endsSoon |= gacha.term_to > now && gacha.term_to < now + 100 * server::api::Hour;
        for (const GachaSettingDto& setting : gacha.settings) {
            multiples.insert(setting.multiple);
            EXPECT_FALSE(setting.prize_types.empty()) << gacha.id;
            EXPECT_FALSE(setting.prices.empty()) << gacha.id;
        }
    }
    EXPECT_THAT(categories, testing::IsSupersetOf({1u, 3u}));
    EXPECT_THAT(multiples, testing::IsSupersetOf({1u, 10u}));
    EXPECT_TRUE(endsSoon);
    EXPECT_TRUE(answer.headers.contains("X-Server-Current-Timestamp"));
}

TEST_F(Gacha, ADrawAnswersEveryKeyAndARepeatedRequestPaysOnce)
{
    give(ItemId::Crystal, 30);
    const uint32_t crystals = me.itemCount(ItemId::Crystal);
    const std::string time = std::to_string(std::time(nullptr));
    const Answer first = me.sendAt(time, "POST", "/gachas/1/play", drawBody(1, ItemId::Crystal));
    for (const char* key : {"\"payment_amount\"", "\"results\"", "\"new_equip_ids\"", "\"new_pet_ids\""})
        EXPECT_THAT(first.body, testing::HasSubstr(key));
    const auto drawn = first.as<GachaDataDto>();
    ASSERT_EQ(drawn.results.size(), 1u);
    EXPECT_FALSE(drawn.results[0].prizes.empty());
    EXPECT_EQ(drawn.payment_amount, 25u);

    const size_t owned = me.rows(table::HunterEquips).size();
    EXPECT_EQ(me.sendAt(time, "POST", "/gachas/1/play", drawBody(1, ItemId::Crystal)).body, first.body);
    EXPECT_EQ(me.itemCount(ItemId::Crystal), crystals - 25);
    EXPECT_EQ(me.rows(table::HunterEquips).size(), owned);
}

TEST_F(Gacha, ATicketPaysForItsDrawOnlyWhenOwned)
{
    const uint32_t crystals = me.itemCount(ItemId::Crystal);
    EXPECT_EQ(draw(1, 1, ItemId::GachaTicket).status, 403);
    give(ItemId::GachaTicket, 1);
    EXPECT_TRUE(draw(1, 1, ItemId::GachaTicket).ok());
    EXPECT_EQ(me.itemCount(ItemId::GachaTicket), 0u);
    EXPECT_EQ(me.itemCount(ItemId::Crystal), crystals);
    give(ItemId::GachaTicket, 1);
    EXPECT_EQ(draw(1, 2, ItemId::GachaTicket).error(), Error::BadRequest) << "the ten-draw takes no ticket";
}

TEST_F(Gacha, AFullInventoryRefusesWhateverIsPaid)
{
    give(ItemId::Crystal, 1000);
    const uint32_t crystals = me.itemCount(ItemId::Crystal);
    me.edit([](World&, Player& player) { player.hunter.inventories.equip.max = 0; });
    for (const auto& [gacha, setting] : {std::pair{1u, 2u}, {3u, 5u}})
        EXPECT_EQ(draw(gacha, setting).error(), Error::InventoryFull) << gacha;
    EXPECT_EQ(me.itemCount(ItemId::Crystal), crystals);
}

TEST(GachaEdges, AClosedGachaDrawsNothingAndOnlyTheLastBallOfSeveralHasTheGuaranteedRarity)
{
    // A gacha whose term is over, and one that almost never gives more than ★3 but guarantees ★4 to the last of two
    // balls: both of its rarities from ★4 up come by their weights.
    const std::string price = R"("prices":[{"type":4,"id":12,"amount":1}],"prize_types":[1])";
    const auto content = mastersWith(
        "gachas.json",
        R"([{"id":7,"category":1,"term_to":1000,"groups":[{"rarity":3,"weight":1,"equip_ids":[1011]}],)"
        R"("settings":[{"id":70,"multiple":1,)" +
            price + "}]}," +
            R"({"id":8,"category":1,"guaranteed_rarity":4,"groups":[{"rarity":5,"weight":1,"equip_ids":[1013]},)"
            R"({"rarity":4,"weight":1,"equip_ids":[1012]},{"rarity":3,"weight":1000000,"equip_ids":[1011]}],)"
            R"("settings":[{"id":80,"multiple":1,)" +
            price + R"(},{"id":81,"multiple":2,)" + price + "}," +
            R"({"id":82,"multiple":1,"prices":[{"type":4,"id":12,"amount":1}],"prize_types":[2]}]}])");
    TestServer server({.contentFolder = content->path(), .randomSeed = 1});
    ApiClient me = ApiClient::newHunter(server);
    me.edit([](World&, Player& player) {
        player.gainItem(ItemId::Crystal, 1000);
        player.hunter.inventories.equip.max = 1000;
    });
    const auto draw = [&](uint32_t gacha, uint32_t setting, InventoryType type = InventoryType::Item) {
        return me.post(
            "/gachas/" + std::to_string(gacha) + "/play",
            JsonObject().add("gacha_setting_id", setting).add("payment_type", type).add("payment_id", ItemId::Crystal));
    };
    EXPECT_EQ(draw(7, 70).error(), Error::Closed);
    EXPECT_EQ(draw(8, 80, InventoryType::Material).error(), Error::BadRequest) << "the price is not a material";
    // A draw whose prizes are pets wants one free place among them.
    const auto petPlaces = [&](int32_t free) {
        me.edit([free](World&, Player& player) {
            auto& pets = player.hunter.inventories.pet;
            pets.max = uint32_t(int32_t(pets.used) + free);
        });
    };
    petPlaces(0);
    EXPECT_EQ(draw(8, 82).error(), Error::InventoryFull);
    EXPECT_EQ(me.itemCount(ItemId::Crystal), 1000u);
    petPlaces(1);
    EXPECT_TRUE(draw(8, 82).ok());
    EXPECT_EQ(me.itemCount(ItemId::Crystal), 999u);

    std::multiset<uint32_t> single, first, last;
    for (int round = 0; round < 20; ++round) {
        const auto one = draw(8, 80).as<GachaDataDto>().results;
        const auto two = draw(8, 81).as<GachaDataDto>().results;
        ASSERT_EQ(one.size(), 1u);
        ASSERT_EQ(two.size(), 2u);
        single.insert(one[0].rarity);
        first.insert(two[0].rarity);
        last.insert(two[1].rarity);
    }
    EXPECT_EQ(single.count(3), 20u);
    EXPECT_EQ(first.count(3), 20u);
    EXPECT_EQ(last.count(3), 0u);
    EXPECT_GT(last.count(4), 0u);
    EXPECT_GT(last.count(5), 0u);
}
