// The rules by which single requests read odd answers. The round trips cover the ordinary ones.

#include "game/model/GlobalContext.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/api/FriendRequests.h"
#include "game/model/api/GachaRequests.h"
#include "game/model/api/GuildMemberRequests.h"
#include "game/model/api/GuildRequests.h"
#include "game/model/api/HomeRequests.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/api/MessageRequests.h"
#include "game/model/api/PvPRequests.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/api/RankingRequests.h"
#include "game/model/api/RepairRequests.h"
#include "game/model/api/Reply.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/contexts/PvPStateManager.h"
#include "tests/support/platform/TempSave.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

using namespace QVN::Model;
using namespace QVN::Model::API;

namespace {

/// What the completion gets for that answer.
template <class... Arguments>
auto given(const Request<Arguments...>& request, const char* answer, int32_t processing = Dto::Processing::None)
{
    rapidjson::Document document;
    document.Parse(answer);
    const Dto::ErrorCodeDto result{.processing = processing};
    Reply reply(result, document);
    std::tuple<std::decay_t<Arguments>...> outcome;
    request.read(reply, [&](Arguments... arguments) { outcome = {arguments...}; });
    return outcome;
}

struct FeatureAnswers : testing::Test {
    support::TempSave save;
};

TEST_F(FeatureAnswers, BodiesAndPathsAreWrittenAsTheServerReadsThem)
{
    context().hunterId = 77;
    const struct {
        Endpoint endpoint;
        const char *path, *body;
    } cases[] = {
        {WorldMessageCreateRequest("hi").endpoint(), "/messages/world/create",
         R"({"message":"hi","voice":{"voice_id":0,"phrase_id":0},"type":1})"},
        {GuildMessageGetRequest(20, 10).endpoint(), "/messages/guild/get", R"({"limit":10,"offset":20})"},
        {HunterVezuLogAllGetRequest(1, 0, 50).endpoint(), "/hunters/1/vezu/logs/all/get", R"({"limit":50,"offset":0})"},
        {FriendAllGetRequest(1, 50, 0).endpoint(), "/hunters/1/friends/all/get", R"({"limit":50,"offset":0})"},
        {FriendRequestCreateRequest(1, {12, 34}).endpoint(), "/hunters/1/friends/12,34/request/create", ""},
        {GuildsAllSearchRequest({}).endpoint(), "/guilds/all/search", "{}"},
        {CodeSearchRequest("../1?").endpoint(), "/hunters/%2E%2E%2F1%3F/search", ""},
        {QuestGameStartRequest("r/1").endpoint(), "/quests/r%2F1/game/77/start", "{}"},
        {QuestResultRequest("u", "r/1", "77").endpoint(), "/quests/r%2F1/game/77/end", R"({"uiid":"u"})"},
        {PvPResultRequest("r/1", 77).endpoint(), "/pvp/r%2F1/game/77/end", "{}"},
    };
    for (const auto& [endpoint, path, body] : cases) {
        EXPECT_STRCASEEQ(endpoint.path.c_str(), path);
        EXPECT_EQ(endpoint.data, body);
    }
}

TEST_F(FeatureAnswers, HasNextHasThreeRules)
{
    const struct {
        std::string mark;
        bool coopLog, friends, rooms;
    } cases[] = {{"1", true, true, true},
                 {"\"1\"", true, true, false},
                 {"2", true, false, false},
                 {"true", false, false, false}};
    for (const auto& [mark, coopLog, friends, rooms] : cases) {
        const std::string answer = "{\"has_next\":" + mark + "}";
        EXPECT_EQ(std::get<2>(given(HunterVezuLogAllGetRequest(1, 0, 1), answer.c_str())), coopLog) << mark;
        EXPECT_EQ(std::get<2>(given(FriendAllGetRequest(1, 1, 0), answer.c_str())), friends) << mark;
        EXPECT_EQ(std::get<2>(given(QuestRoomListRequest(), answer.c_str())), rooms) << mark;
    }
}

TEST_F(FeatureAnswers, ASingleObjectIsAListExceptOfBlocksAndRooms)
{
    EXPECT_EQ(std::get<1>(given(FriendAllGetRequest(1, 1, 0), R"({"hunters":{}})")).size(), 1u);
    EXPECT_TRUE(std::get<1>(given(HunterBlockAllGetRequest(1), R"({"hunters":{}})")).empty());
    EXPECT_TRUE(std::get<1>(given(QuestRoomListRequest(), R"({"quest_rooms":{}})")).empty());
}

TEST_F(FeatureAnswers, AMissingKeyFailsButWhatLoadedIsDelivered)
{
    const auto [pageOk, page, pageResult] =
        given(GuildMessageGetRequest({}, {}), R"({"guild_messages":[{}],"has_next":0})");
    EXPECT_FALSE(pageOk);
    EXPECT_EQ(page.guild_messages.size(), 1u);
    EXPECT_TRUE(pageResult.succeeded());

    const auto [drawOk, draw, drawResult] = given(GachaPlayRequest(1, 1, Dto::InventoryType::Item, 12),
                                                  R"({"payment_amount":5,"results":[],"new_equip_ids":[8]})");
    EXPECT_FALSE(drawOk);
    EXPECT_EQ(draw.payment_amount, 5u);

    EXPECT_TRUE(std::get<0>(given(PvPHunterGetRequest(1), R"({"hunter_id":1,"battle_coin":0})")));
    EXPECT_FALSE(std::get<0>(
        given(PvPResultRequest("r", 1), R"({"defeat_type":"1","winner_hunter_id":1,"player_1":{},"player_2":{}})")));
}

TEST_F(FeatureAnswers, AnAnswerThatIsNoObjectHasNoKeys)
{
    for (const char* answer : {"", "[]", "[{}]", "5", "null"}) {
        EXPECT_FALSE(std::get<0>(given(GuildsGetRequest(1), answer))) << answer;
        EXPECT_FALSE(std::get<0>(given(EquipUpgradeRequest({}), answer))) << answer;
        EXPECT_FALSE(std::get<0>(given(RepairsStartRequest({}, 1, 1), answer))) << answer;
        EXPECT_FALSE(std::get<0>(given(QuestResultRequest("", "", ""), answer))) << answer;
        EXPECT_FALSE(std::get<1>(given(CodeSearchRequest("1"), answer))) << answer;
        EXPECT_TRUE(std::get<1>(given(QuestRoomListRequest(), answer)).empty()) << answer;
        EXPECT_TRUE(std::get<0>(given(RepairsCancelRequest(1, 1), answer))) << answer;
    }
}

TEST_F(FeatureAnswers, HuntersAreReadByTheirOwnRules)
{
    given(HunterCreateRequest("", ""), R"({"user":{"hunter_id":42}})", Dto::Processing::Unknown);
    EXPECT_EQ(context().hunterId, 42);

    EXPECT_EQ(std::get<1>(given(HunterGetRequest(7), R"({"hunter":{"id":7}})")).id, 0u);
    EXPECT_EQ(std::get<1>(given(HunterGetRequest(7), R"({"hunter":{"id":7},"is_blocking":"1"})")).is_blocking, 1u);
    EXPECT_FALSE(std::get<1>(given(CodeSearchRequest("1"), R"({"hunter":null})")));
    EXPECT_TRUE(std::get<1>(given(CodeSearchRequest("1"), R"({"hunter":{}})")));
}

TEST_F(FeatureAnswers, OnlyReceivedInvitationsLendTheirHunterToTheGuild)
{
    const char* answer =
        R"({"invitations":[{"guild":{},"hunter":{"id":3}},{"guild":{"hunter":{"id":9}},"hunter":{"id":3}},{}]})";
    const auto received = std::get<1>(given(HuntersGuildsMembersInvitationsAllGetRequest({}, 1), answer));
    EXPECT_EQ(received.at(0).guild.value().hunter.value().id, 3u);
    EXPECT_EQ(received.at(1).guild.value().hunter.value().id, 9u);
    EXPECT_FALSE(std::get<1>(given(GuildsMembersInvitationsAllGetRequest({}, 1), answer)).at(0).guild.value().hunter);
}

TEST_F(FeatureAnswers, OnlyAGoodAnswerOpensOrClosesPvP)
{
    const auto isOpen = [] { return QVN::PvPStateManager::getInstance()->pvpIsEnable(); };
    given(HunterHomeRequest(1), "{}", Dto::Processing::Retry);
    EXPECT_TRUE(isOpen());
    given(HunterHomeRequest(1), "{}");
    EXPECT_FALSE(isOpen());
    given(PvPIdgenRequest(), R"({"pvp_is_active":1})");
    given(PvPRoomListRequest(), R"({"pvp_is_active":true})");
    EXPECT_FALSE(isOpen());
    given(PvPHistoryAllGetRequest({}), R"({"pvp_is_active":true,"histories":[]})");
    EXPECT_TRUE(isOpen());
}

TEST_F(FeatureAnswers, TheBattleShopDropsWhatHasRunOut)
{
    context().serverTime = 1000;
    const auto items =
        std::get<1>(given(BattleShopItemListGetRequest(), R"({"items":[{"time_limit":999},{"time_limit":1000},{}]})"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].time_limit, 1000u);
}

} // namespace
