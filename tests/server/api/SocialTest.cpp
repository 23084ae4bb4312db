#include "server/api/social/Social.h"
#include "game/records/HunterRequestDtos.h"
#include "server/api/social/PvP.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

using namespace support;
using namespace QVN::Model;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<uint32_t> huntersIn(const Answer& answer)
{
    std::vector<uint32_t> ids;
    for (const HunterLiteDto& hunter : answer.get<std::vector<HunterLiteDto>>("hunters"))
        ids.push_back(hunter.id);
    return ids;
}

struct Social : testing::Test {
    TestServer server;
    ApiClient aoi = ApiClient::newHunter(server, "アオイ");
    ApiClient ren = ApiClient::newHunter(server, "レン");

    static Answer towards(ApiClient& from, const std::string& list, uint32_t otherId, const std::string& action,
                          const JsonObject& body = {})
    {
        return from.post("/hunters/{h}/" + list + "/" + std::to_string(otherId) + "/" + action, body);
    }

    static Answer ask(ApiClient& from, const ApiClient& to)
    {
        return towards(from, "friends", to.id, "request/create");
    }

    static Answer answer(ApiClient& from, const ApiClient& to, FriendUpdateType type)
    {
        return towards(from, "friends", to.id, "request/update", JsonObject().add("state", type));
    }

    static Answer say(ApiClient& from, const std::string& chat, const std::string& text)
    {
        return from.post("/messages/" + chat + "/create", JsonObject().merge(MessageContentDto{text}));
    }

    static std::string privateWith(const ApiClient& other) { return "private/" + std::to_string(other.id); }
};

} // namespace

TEST_F(Social, TwoHuntersBecomeFriendsAndABlockPartsThem)
{
    const std::string search = "/hunters/" + ren.hunter().code + "/search";
    EXPECT_EQ(aoi.post(search).get<HunterLiteDto>("hunter").name, "レン");
    ASSERT_TRUE(ask(aoi, ren).ok());
    EXPECT_THAT(huntersIn(aoi.post("/hunters/{h}/friends/request/sent/all/get")), ElementsAre(ren.id));
    EXPECT_THAT(huntersIn(ren.post("/hunters/{h}/friends/request/received/all/get")), ElementsAre(aoi.id));

    EXPECT_EQ(answer(aoi, ren, FriendUpdateType::Accept).error(), Error::NotYours);
    ASSERT_TRUE(answer(ren, aoi, FriendUpdateType::Accept).ok());
    EXPECT_THAT(huntersIn(aoi.post("/hunters/{h}/friends/all/get")), ElementsAre(ren.id));
    EXPECT_EQ(aoi.hunter().friend_count, 1u);
    EXPECT_EQ(aoi.post("/hunters/" + std::to_string(ren.id) + "/friends/all/get").error(), Error::NotYours);

    ASSERT_TRUE(towards(ren, "blocks", aoi.id, "register").ok());
    EXPECT_THAT(aoi.rows(table::HunterFriends), IsEmpty());
    EXPECT_EQ(aoi.hunter().friend_count, 0u);
    EXPECT_EQ(ask(aoi, ren).error(), Error::Blocked);
    EXPECT_EQ(say(aoi, privateWith(ren), "ねえ").error(), Error::Blocked);
    EXPECT_EQ(aoi.post(search).body.find("レン"), std::string::npos);

    ASSERT_TRUE(towards(ren, "blocks", aoi.id, "remove").ok());
    EXPECT_TRUE(ask(aoi, ren).ok());
}

TEST_F(Social, RequestsCrossRepeatAndStopAtTheLimit)
{
    EXPECT_EQ(ask(aoi, aoi).error(), Error::BadRequest);
    EXPECT_EQ(aoi.post("/hunters/{h}/friends/" + std::to_string(ren.id) + ",7/request/create").error(),
              Error::NotFound);
    EXPECT_THAT(ren.rows(table::HunterFriends), IsEmpty());

    ask(aoi, ren);
    ask(aoi, ren);
    EXPECT_EQ(ren.rows(table::HunterFriends).at(0).state, HunterFriendDto::Pending);
    aoi.edit([](World&, Player& player) { player.hunter.max_friends = 0; });
    EXPECT_EQ(answer(ren, aoi, FriendUpdateType::Accept).error(), Error::FriendsFull);
    aoi.edit([](World&, Player& player) { player.hunter.max_friends = 1; });
    ask(ren, aoi);
    EXPECT_EQ(aoi.rows(table::HunterFriends).at(0).state, HunterFriendDto::Friends);
}

TEST_F(Social, PrivateMessagesReachOnlyTheirReaderAndCountAsUnread)
{
    ApiClient third = ApiClient::newHunter(server);
    say(aoi, privateWith(ren), "一つ目");
    say(third, privateWith(ren), "二つ目");
    EXPECT_EQ(ren.rows(table::HunterNewArrivals).at(0).count, 2u);
    EXPECT_THAT(huntersIn(ren.post("/messages/private/list/get")), ElementsAre(third.id, aoi.id));

    const auto seenBy = [&](ApiClient& reader) {
        return reader.post("/messages/" + privateWith(aoi) + "/get")
            .as<PrivateMessageGetRequestResponseDto>()
            .private_messages;
    };
    ASSERT_EQ(seenBy(ren).size(), 1u);
    EXPECT_EQ(seenBy(ren)[0].writerId(), aoi.id);
    EXPECT_THAT(seenBy(third), IsEmpty());

    ren.post("/new_arrivals/3/reset");
    say(aoi, privateWith(ren), "三つ目");
    EXPECT_EQ(ren.rows(table::HunterNewArrivals).at(0).count, 1u);
}

TEST_F(Social, TheWorldChatHidesBlockedHuntersAndSurvivesARestart)
{
    EXPECT_EQ(say(aoi, "world", "").error(), Error::BadText);
    EXPECT_EQ(say(aoi, "guild", "もしもし").error(), Error::NotInGuild);
    say(aoi, "world", "アオイです");
    say(ren, "world", "レンです");
    towards(aoi, "blocks", ren.id, "register");
    const auto read = [](ApiClient& reader) {
        return reader.post("/messages/world/get").as<WorldMessageGetRequestResponseDto>().world_messages;
    };
    const size_t count = read(ren).size();

    server.restart();
    EXPECT_EQ(read(aoi).at(0).message, "アオイです");
    EXPECT_EQ(read(ren).at(0).message, "レンです");
    EXPECT_EQ(read(ren).size(), count);
}

TEST_F(Social, ABattleIsRatedOnceAndToldOnlyToItsPlayers)
{
    const auto standingOf = [&](const ApiClient& client) {
        return ren.post("/pvp/hunters/" + std::to_string(client.id) + "/get").as<PvPHunterDto>();
    };
    const auto room = aoi.post("/pvp/idgen").get<std::string>("pvp_room_id");
    const std::string end = "/pvp/" + room + "/game/{h}/end";
    EXPECT_FALSE(standingOf(ren).rank);
    EXPECT_EQ(aoi.post(end).error(), Error::NotFound);

    for (int times = 0; times < 2; ++times)
        server->edit([&](World& world) { recordPvPBattle(world, {room, aoi.id, ren.id, ren.id, world.now}); });
    const auto result = aoi.post(end).as<PvPResultDto>();
    EXPECT_EQ(result.winner_hunter_id, ren.id);
    EXPECT_LT(result.player_2.after_rank.value(), result.player_1.after_rank.value());
    EXPECT_GT(standingOf(ren).pvp_score, standingOf(aoi).pvp_score);
    EXPECT_EQ(standingOf(ren).battle_coin, result.player_2.add_battle_coin);
    EXPECT_EQ(aoi.post("/pvp/histories/all/get").get<std::vector<PvPHistoryDto>>("histories").at(0).pvp_result,
              PvPHistoryResultType::Lose);
    EXPECT_EQ(ApiClient::newHunter(server).post(end).error(), Error::NotYours);
}

TEST_F(Social, EqualScoresShareARank)
{
    const auto around = aoi.post("/rankings/1/all/get").get<std::vector<HunterRankingPlaceDto>>("rankings_around");
    const auto placeOf = [&](const ApiClient& client) {
        const auto found = std::ranges::find(around, client.id, [](const auto& place) { return place.hunter.id; });
        return around.at(found - around.begin());
    };
    EXPECT_EQ(placeOf(aoi).rank, placeOf(ren).rank);
    EXPECT_NE(placeOf(aoi).rank_uniq, placeOf(ren).rank_uniq);
    EXPECT_TRUE(std::ranges::is_sorted(around, std::greater(), &HunterRankingPlaceDto::score));
    EXPECT_EQ(aoi.post("/rankings/9/all/get").error(), Error::NotFound);
}

TEST_F(Social, AHunterWhoIsGoneStaysInTheListsAsAnIdAlone)
{
    ask(aoi, ren);
    answer(ren, aoi, FriendUpdateType::Accept);
    server->edit([&](World& world) { world.store.erase(table::Hunters, ren.id, ren.id); });
    const Answer friends = aoi.post("/hunters/{h}/friends/all/get");
    ASSERT_TRUE(friends.ok()) << friends.body;
    const auto hunters = friends.get<std::vector<HunterLiteDto>>("hunters");
    ASSERT_EQ(hunters.size(), 1u);
    EXPECT_EQ(hunters[0].id, ren.id);
    EXPECT_EQ(hunters[0].name, "");
}
