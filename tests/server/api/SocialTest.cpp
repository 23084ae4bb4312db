/*
 * Drives friends, blocks, chats, duels and rankings by posting requests from several clients to
 * one test server, then checks the answers and often the stored rows as well. The fixture's
 * helpers turn an action between two hunters into a path and a body and hand back the answer, so
 * that a test can look at its error or its contents. Where a limit is large or a state is awkward
 * to reach by requests, a test writes straight into the World with edit and looks at the outcome
 * afterwards. Each test has a server of its own, so nothing carries over from one to the next.
 */
#include "server/api/social/Social.h"
#include "game/records/AccountDtos.h"
#include "game/records/GuildDtos.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/ItemId.h"
#include "server/api/social/Chat.h"
#include "server/api/social/PvP.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

using namespace support;
using namespace QVN::Model;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The ids keep the order of the answer, and the tests rely on it when they check which hunter a
// list puts first or last.
std::vector<uint32_t> huntersIn(const Answer& answer)
{
    std::vector<uint32_t> ids;
    for (const HunterLiteDto& hunter : answer.get<std::vector<HunterLiteDto>>("hunters"))
        ids.push_back(hunter.id);
    return ids;
}

/// Every conversation that the hunter's list holds: the largest page, which holds as many as a hunter keeps.
std::vector<uint32_t> partnersOf(ApiClient& client)
{
    const Answer answer = client.post("/messages/private/list/get", JsonObject().add("limit", 100u));
    EXPECT_EQ(answer.get<uint32_t>("has_next"), 0u) << "the list holds more than its largest page";
    return huntersIn(answer);
}

// Two new hunters on a fresh server. The server is declared before the clients because they are
// built from it, and so it also outlives them.
struct Social : testing::Test {
    TestServer server;
    ApiClient aoi = ApiClient::newHunter(server, "アオイ");
    ApiClient ren = ApiClient::newHunter(server, "レン");

    // Builds the path of an action on another hunter: with the list "blocks", the id 7 and the
    // action "register" it posts to "/hunters/{h}/blocks/7/register". The {h} is passed on as it
    // stands, for the client to deal with.
    static Answer towards(ApiClient& from, const std::string& list, uint32_t otherId, const std::string& action,
                          const JsonObject& body = {})
    {
        return from.post("/hunters/{h}/" + list + "/" + std::to_string(otherId) + "/" + action, body);
    }

    static Answer ask(ApiClient& from, const ApiClient& to)
    {
        return towards(from, "friends", to.id, "request/create");
    }

    // Here from is the hunter who was asked and to is the one who did the asking, the reverse of
    // their places in ask.
    static Answer answer(ApiClient& from, const ApiClient& to, FriendUpdateType type)
    {
        return towards(from, "friends", to.id, "request/update", JsonObject().add("state", type));
    }

    // The chat is a piece of the path: "world", "guild" or what privateWith returns. A caller that
    // drops the answer also drops any error, so a test that needs the line to arrive has to check
    // it.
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

    // The asker cannot accept its own request. The refusal leaves the request waiting, as the
    // other hunter's acceptance on the next line shows.
    EXPECT_EQ(answer(aoi, ren, FriendUpdateType::Accept).error(), Error::NotYours);
    ASSERT_TRUE(answer(ren, aoi, FriendUpdateType::Accept).ok());
    EXPECT_THAT(huntersIn(aoi.post("/hunters/{h}/friends/all/get")), ElementsAre(ren.id));
    EXPECT_EQ(aoi.hunter().friend_count, 1u);
    EXPECT_EQ(aoi.post("/hunters/" + std::to_string(ren.id) + "/friends/all/get").error(), Error::NotYours);

    // The block comes from the other side, yet it takes the friendship out of the blocked hunter's
    // rows and count too. From then on that hunter can neither ask nor write, and the search by
    // code no longer gives the name.
    ASSERT_TRUE(towards(ren, "blocks", aoi.id, "register").ok());
    EXPECT_THAT(aoi.rows(table::HunterFriends), IsEmpty());
    EXPECT_EQ(aoi.hunter().friend_count, 0u);
    EXPECT_EQ(ask(aoi, ren).error(), Error::Blocked);
    EXPECT_EQ(say(aoi, privateWith(ren), "ねえ").error(), Error::Blocked);
    EXPECT_EQ(aoi.post(search).body.find("レン"), std::string::npos);

    // Lifting the block does not bring the friendship back; it only makes a new request possible.
    ASSERT_TRUE(towards(ren, "blocks", aoi.id, "remove").ok());
    EXPECT_TRUE(ask(aoi, ren).ok());
}

TEST_F(Social, RequestsCrossRepeatAndStopAtTheLimit)
{
    EXPECT_EQ(ask(aoi, aoi).error(), Error::BadRequest);
    // One unknown id fails the whole list: the valid id beside it gets no request either, which
    // the empty table below confirms.
    EXPECT_EQ(aoi.post("/hunters/{h}/friends/" + std::to_string(ren.id) + ",7/request/create").error(),
              Error::NotFound);
    EXPECT_THAT(ren.rows(table::HunterFriends), IsEmpty());

    // Ten at once, and no more.
    const auto many = [&](int count) {
        std::string ids = std::to_string(ren.id);
        for (int more = 1; more < count; ++more)
            ids += "," + std::to_string(ren.id);
        return aoi.post("/hunters/{h}/friends/" + ids + "/request/create");
    };
    EXPECT_EQ(many(11).error(), Error::BadRequest);
    EXPECT_THAT(ren.rows(table::HunterFriends), IsEmpty());
    EXPECT_TRUE(many(10).ok());
    // Asking again while a request waits changes nothing: the row is still pending.
    ask(aoi, ren);
    EXPECT_EQ(ren.rows(table::HunterFriends).at(0).state, HunterFriendDto::Pending);
    // The full list here belongs to the asker, not to the one who accepts. Both sides need a free
    // place at the moment of acceptance, and the refused request goes on waiting.
    aoi.edit([](World&, Player& player) { player.hunter.max_friends = 0; });
    EXPECT_EQ(answer(ren, aoi, FriendUpdateType::Accept).error(), Error::FriendsFull);
    aoi.edit([](World&, Player& player) { player.hunter.max_friends = 1; });
    // A request that meets one coming the other way acts as an acceptance, so the two become
    // friends without an update call.
    ask(ren, aoi);
    EXPECT_EQ(aoi.rows(table::HunterFriends).at(0).state, HunterFriendDto::Friends);
}

TEST_F(Social, OnlyTheTwoFriendListsAndTheAskersOwnRequestsRefuseARequest)
{
    ApiClient third = ApiClient::newHunter(server);
    const auto limitFriends = [](ApiClient& hunter, uint32_t most) {
        hunter.edit([most](World&, Player& player) { player.hunter.max_friends = most; });
    };

    // The asker's requests wait as many at once as its friends may be: at the limit it asks, one over it does not.
    limitFriends(aoi, 2);
    // With a limit of 2, two requests may wait unanswered; the third is refused and leaves no row
    // with the hunter it was meant for.
    ASSERT_TRUE(ask(aoi, ren).ok());
    ASSERT_TRUE(ask(aoi, third).ok());
    ApiClient fourth = ApiClient::newHunter(server);
    EXPECT_EQ(ask(aoi, fourth).error(), Error::FriendRequestsFull);
    EXPECT_THAT(fourth.rows(table::HunterFriends), IsEmpty());

    // A full friend list, the asker's or the asked one's, asks and is asked no more.
    ASSERT_TRUE(answer(ren, aoi, FriendUpdateType::Accept).ok());
    // At a limit of 1 the hunter has one friend and also one request still waiting with the third
    // hunter. Both limits are thus reached, and the error is the one for the friend list.
    limitFriends(aoi, 1);
    EXPECT_EQ(ask(aoi, fourth).error(), Error::FriendsFull) << "one friend of one";
    EXPECT_EQ(ask(fourth, aoi).error(), Error::FriendsFull);
    EXPECT_THAT(fourth.rows(table::HunterFriends), IsEmpty());
    // The request still waiting with the third hunter takes up no friend's place, so one friend of
    // two leaves room to be asked.
    limitFriends(aoi, 2);
    EXPECT_TRUE(ask(fourth, aoi).ok()) << "one friend of two";
}

TEST_F(Social, StrangersWhoAskInACrowdKeepNoHonestRequestOut)
{
    ApiClient first = ApiClient::newHunter(server);
    ApiClient last = ApiClient::newHunter(server);
    constexpr uint32_t Waiting = 1000;
    ASSERT_TRUE(ask(first, ren).ok());
    // A second passes so that the first request is older than all that follow. Without it the
    // requests would share one time, and which of them had waited longest would be unclear.
    server->advanceClock(std::chrono::seconds(1));
    // Strangers' requests, from hunters who are gone by now, fill all but one place.
    server->edit([&](World& world) {
        // Writes 998 rows, 300001 to 300998. With the first hunter's request that makes 999, so
        // the next one takes the thousandth place and the one after it is one over.
        for (uint32_t stranger = 300001; stranger < 300001 + Waiting - 2; ++stranger) {
            // The rows are put under the asked hunter alone. The strangers have no rows of their
            // own, so making room must also cope with askers who do not exist.
            world.store.put(table::HunterFriends, ren.id, stranger,
                            {stranger, stranger, ren.id, HunterFriendDto::Pending, world.now, world.now});
        }
    });
    const auto waiting = [&] {
        // The limit asks for a page as large as the whole list, so that its size is the number of
        // waiting requests.
        return huntersIn(ren.post("/hunters/{h}/friends/request/received/all/get", JsonObject().add("limit", Waiting)));
    };

    ASSERT_TRUE(ask(aoi, ren).ok()) << "the last place";
    EXPECT_EQ(waiting().size(), Waiting);
    EXPECT_THAT(huntersIn(first.post("/hunters/{h}/friends/request/sent/all/get")), ElementsAre(ren.id));

    server->advanceClock(std::chrono::seconds(1));
    ASSERT_TRUE(ask(last, ren).ok()) << "one over makes room";
    const auto after = waiting();
    EXPECT_EQ(after.size(), Waiting);
    EXPECT_THAT(after, testing::AllOf(testing::Contains(aoi.id), testing::Contains(last.id),
                                      testing::Not(testing::Contains(first.id))));
    EXPECT_THAT(first.rows(table::HunterFriends), IsEmpty()) << "the longest waiting is withdrawn from both";
    EXPECT_THAT(huntersIn(first.post("/hunters/{h}/friends/request/sent/all/get")), IsEmpty());
    EXPECT_EQ(first.hunter().friend_count, 0u);
    ASSERT_TRUE(answer(ren, aoi, FriendUpdateType::Accept).ok());
    // The count holds friends alone: the many requests still waiting do not add to it.
    EXPECT_EQ(ren.hunter().friend_count, 1u);
}

TEST_F(Social, EveryChannelKeepsItsHundredNewestLinesAndNothingOfTheOlder)
{
    ApiClient third = ApiClient::newHunter(server);
    aoi.edit([](World&, Player& player) { player.gainItem(ItemId::Zeny, 1000000); });
    const uint32_t guild = aoi.post("/guilds/create").get<GuildDto>("guild").id;
    // The old lines share one world.now, so their order has to come from the order of writing and
    // not from their times.
    server->edit([&](World& world) {
        for (int line = 0; line < 100; ++line) {
            const MessageContentDto old{"古い" + std::to_string(line)};
            postToChannel(world, WorldChannel, ren.id, old, world.now);
            postToChannel(world, guild, aoi.id, old, world.now);
            postPrivately(world, aoi.id, ren.id, old, world.now);
        }
        postPrivately(world, third.id, ren.id, MessageContentDto{"別の話"}, world.now);
    });
    for (const std::string& chat : {std::string("world"), std::string("guild"), privateWith(ren)})
        ASSERT_TRUE(say(aoi, chat, "新しい").ok()) << chat;

    const JsonObject everything = JsonObject().add("limit", 100u); // a chat's largest page
    const auto world = aoi.post("/messages/world/get", everything).as<WorldMessageGetRequestResponseDto>();
    const auto guilds = aoi.post("/messages/guild/get", everything).as<GuildMessageGetRequestResponseDto>();
    const auto withAoi = ren.post("/messages/" + privateWith(aoi) + "/get", everything)
                             .as<PrivateMessageGetRequestResponseDto>()
                             .private_messages;
    EXPECT_EQ(world.has_next + guilds.has_next, 0u) << "a channel holds more than its newest hundred";
    for (const auto& [lines, newest, oldest] :
         {std::tuple(world.world_messages.size(), world.world_messages.front().message,
                     world.world_messages.back().message),
          std::tuple(guilds.guild_messages.size(), guilds.guild_messages.front().message,
                     guilds.guild_messages.back().message),
          std::tuple(withAoi.size(), withAoi.front().message, withAoi.back().message)}) {
        EXPECT_EQ(lines, 100u);
        EXPECT_EQ(newest, "新しい");
        EXPECT_EQ(oldest, "古い1");
    }
    EXPECT_EQ(ren.post("/messages/" + privateWith(third) + "/get")
                  .as<PrivateMessageGetRequestResponseDto>()
                  .private_messages.size(),
              1u)
        << "another conversation keeps its own lines";

    // What went leaves no row behind.
    server->edit([&](World& world) {
        // Reads the changes since 0, which takes in whatever is stored for that owner. The asked
        // hunter keeps 101 private rows, 100 from one conversation and 1 from the other, so the
        // limit holds for a conversation and not for an owner. An empty deleted list means that
        // dropped lines leave no mark of their deletion either.
        for (const auto& [table, owner, kept] :
             {std::tuple("channel_messages", WorldChannel, 100u), std::tuple("channel_messages", guild, 100u),
              std::tuple("private_messages", aoi.id, 100u), std::tuple("private_messages", ren.id, 101u)}) {
            const auto rows = world.store.database().changesSince(table, owner, 0);
            EXPECT_EQ(rows.updated.size(), kept) << table << " " << owner;
            EXPECT_THAT(rows.deleted, IsEmpty()) << table << " " << owner;
        }
    });
    ASSERT_TRUE(aoi.post("/guilds/" + std::to_string(guild) + "/dissolution").ok());
    server->edit([&](World& world) {
        const auto rows = world.store.database().changesSince("channel_messages", guild, 0);
        EXPECT_THAT(rows.updated, IsEmpty());
        EXPECT_THAT(rows.deleted, IsEmpty()) << "a dissolved guild's chat goes whole";
    });
}

TEST_F(Social, AHuntersCopyKeepsOnlyTheConversationsThatItsListShows)
{
    // Hunters of the computer, each written to in turn, the first longest ago.
    constexpr uint32_t First = 1000, Partners = 101;
    server->edit([&](World& world) {
        // Writes to 1000 up to 1100, which is 101 partners for 100 places. Partner 1000, written
        // to first, gives way, so the list runs from 1100 down to 1001.
        for (uint32_t partner = First; partner < First + Partners; ++partner)
            postPrivately(world, aoi.id, partner, MessageContentDto{"こんにちは"}, world.now);
    });
    const auto partners = partnersOf(aoi);
    ASSERT_EQ(partners.size(), 100u);
    EXPECT_EQ(partners.front(), First + Partners - 1);
    EXPECT_EQ(partners.back(), First + 1);
    server->edit([&](World& world) {
        EXPECT_EQ(world.store.database().changesSince("private_messages", aoi.id, 0).updated.size(), 100u);
        EXPECT_EQ(world.store.database().changesSince("private_messages", First, 0).updated.size(), 1u)
            << "the partner's own copy stays";
        // As a store of before the copy's list of lines was kept, which the next line makes anew.
        world.store.database().remove("private_conversations", aoi.id, 0);
        postPrivately(world, First, aoi.id, MessageContentDto{"お久しぶり"}, world.now);
    });
    // Written to again, the oldest comes back with its new line alone, and the next oldest gives way.
    const auto again = partnersOf(aoi);
    EXPECT_EQ(again.front(), First);
    EXPECT_EQ(again.back(), First + 2);
    // The line from before was dropped together with its conversation, so the partner's return
    // does not bring it back.
    EXPECT_EQ(aoi.post("/messages/private/" + std::to_string(First) + "/get")
                  .as<PrivateMessageGetRequestResponseDto>()
                  .private_messages.size(),
              1u);
}

TEST_F(Social, StrangersWhoWriteInACrowdPushOutButOneOfAHuntersOwnConversations)
{
    // A hundred conversations that the hunter has written in, then a hundred strangers who write to it one by one.
    constexpr uint32_t Own = 1000, Strangers = 2000, Kept = 100;
    server->edit([&](World& world) {
        for (uint32_t partner = Own; partner < Own + Kept; ++partner)
            postPrivately(world, aoi.id, partner, MessageContentDto{"こんにちは"}, world.now);
        // The first stranger pushes out partner 1000, the oldest of the hunter's own. Each later
        // one pushes out the stranger before it, whom the hunter has not answered. What remains is
        // 1001 to 1099 and the last stranger, 2099.
        for (uint32_t stranger = Strangers; stranger < Strangers + Kept; ++stranger)
            postPrivately(world, stranger, aoi.id, MessageContentDto{"はじめまして"}, world.now);
    });
    const auto partners = partnersOf(aoi);
    ASSERT_EQ(partners.size(), Kept);
    EXPECT_EQ(partners.front(), Strangers + Kept - 1) << "the latest line is always listed";
    EXPECT_EQ(std::ranges::count_if(partners, [](uint32_t id) { return id >= Strangers; }), 1);
    EXPECT_THAT(partners, testing::Not(testing::Contains(Own))) << "the one of its own that gave way";

    // One that the hunter answers counts as its own.
    server->edit([&](World& world) {
        // The answer makes 2099 one of the hunter's own, which are then a hundred again. So when
        // 2100 writes, it is 1001, now the oldest, that gives way and not 2099.
        postPrivately(world, aoi.id, Strangers + Kept - 1, MessageContentDto{"どうも"}, world.now);
        postPrivately(world, Strangers + Kept, aoi.id, MessageContentDto{"はじめまして"}, world.now);
    });
    const auto after = partnersOf(aoi);
    EXPECT_THAT(after, testing::AllOf(testing::Contains(Strangers + Kept - 1), testing::Contains(Strangers + Kept),
                                      testing::Not(testing::Contains(Own + 1))));
}

TEST_F(Social, AHunterWhoTakesNoPrivateLinesIsWrittenNone)
{
    const auto takeLines = [&](bool active) {
        const UserSettingDto setting{.personal_chat_active = active, .guild_chat_active = true};
        ASSERT_TRUE(ren.post("/user/settings/update", JsonObject().merge(UserSettingsDto{setting})).ok());
    };
    takeLines(false);
    // The writer gets the same error as for a block. Nothing is kept for the reader: no
    // conversation in the list and no row of new arrivals that could show up once lines are taken
    // again.
    EXPECT_EQ(say(aoi, privateWith(ren), "ねえ").error(), Error::Blocked);
    EXPECT_THAT(huntersIn(ren.post("/messages/private/list/get")), IsEmpty());
    EXPECT_THAT(ren.rows(table::HunterNewArrivals), IsEmpty());
    takeLines(true);
    EXPECT_TRUE(say(aoi, privateWith(ren), "ねえ").ok());
    EXPECT_THAT(huntersIn(ren.post("/messages/private/list/get")), ElementsAre(aoi.id));
}

TEST_F(Social, AHunterTalkingAtAnyHumanPaceIsNeverStopped)
{
    aoi.edit([](World&, Player& player) { player.gainItem(ItemId::Zeny, 1000000); });
    ASSERT_TRUE(aoi.post("/guilds/create").ok());
    const std::string chats[] = {"world", "guild", privateWith(ren)};
    // A quick exchange, then a long talk at a line every two seconds.
    for (int line = 0; line < 10; ++line)
        EXPECT_TRUE(say(aoi, chats[line % 3], "はい").ok()) << line;
    // The chats take turns, so each gets a line every six seconds while the hunter as a whole
    // writes one every two. The ten lines before came without any move of the clock.
    for (int line = 0; line < 60; ++line) {
        server->advanceClock(std::chrono::seconds(2));
        EXPECT_TRUE(say(aoi, chats[line % 3], "それで").ok()) << line;
    }
}

TEST_F(Social, PrivateMessagesReachOnlyTheirReaderAndCountAsUnread)
{
    ApiClient third = ApiClient::newHunter(server);
    say(aoi, privateWith(ren), "一つ目");
    say(third, privateWith(ren), "二つ目");
    // Lines from different writers add up in one row: one from each of two hunters makes 2.
    EXPECT_EQ(ren.rows(table::HunterNewArrivals).at(0).count, 2u);
    // The conversation with the latest line comes first, so the third hunter stands before the one
    // who wrote earlier.
    EXPECT_THAT(huntersIn(ren.post("/messages/private/list/get")), ElementsAre(third.id, aoi.id));

    // The path names the writer, but what comes back depends on who reads: the third hunter asks
    // for the same partner and finds nothing, as the two have not written to each other.
    const auto seenBy = [&](ApiClient& reader) {
        return reader.post("/messages/" + privateWith(aoi) + "/get")
            .as<PrivateMessageGetRequestResponseDto>()
            .private_messages;
    };
    ASSERT_EQ(seenBy(ren).size(), 1u);
    EXPECT_EQ(seenBy(ren)[0].writerId(), aoi.id);
    EXPECT_THAT(seenBy(third), IsEmpty());

    // After the reset the count begins anew, so the third line makes it 1 and not 3.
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
    // The block works on what the blocker reads. Its newest visible line is its own, though the
    // other hunter wrote later, while that hunter still sees the later line first.
    towards(aoi, "blocks", ren.id, "register");
    const auto read = [](ApiClient& reader) {
        return reader.post("/messages/world/get").as<WorldMessageGetRequestResponseDto>().world_messages;
    };
    // Taken before the restart and compared afterwards, so the check does not depend on how many
    // lines the channel holds.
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
    // A hunter without a battle has no rank, and a room whose battle has not been recorded has no
    // result, even though its id was issued.
    EXPECT_FALSE(standingOf(ren).rank);
    EXPECT_EQ(aoi.post(end).error(), Error::NotFound);

    // The same battle is recorded twice on purpose of the check on coins below: the winner's purse
    // must equal the coins of a single result.
    for (int times = 0; times < 2; ++times)
        server->edit([&](World& world) { recordPvPBattle(world, {room, aoi.id, ren.id, ren.id, world.now}); });
    const auto result = aoi.post(end).as<PvPResultDto>();
    EXPECT_EQ(result.winner_hunter_id, ren.id);
    // The second player won. A better rank is a smaller number, whereas a better score is a larger
    // one, hence the opposite comparisons.
    EXPECT_LT(result.player_2.after_rank.value(), result.player_1.after_rank.value());
    EXPECT_GT(standingOf(ren).pvp_score, standingOf(aoi).pvp_score);
    EXPECT_EQ(standingOf(ren).battle_coin, result.player_2.add_battle_coin);
    EXPECT_EQ(aoi.post("/pvp/histories/all/get").get<std::vector<PvPHistoryDto>>("histories").at(0).pvp_result,
              PvPHistoryResultType::Lose);
    // A hunter who did not play gets NotYours, not NotFound: the result exists but is not for it.
    EXPECT_EQ(ApiClient::newHunter(server).post(end).error(), Error::NotYours);
}

TEST_F(Social, OnlyTheNewestDuelResultsAreKeptAndTheirRoomsForgotten)
{
    constexpr uint32_t Kept = 10'000;
    const auto roomOf = [](uint32_t duel) { return "pvp-bound-" + std::to_string(duel); };
    server->edit([&](World& world) {
        // Records 10,001 duels, with the number of the duel as its time, so duel 1 is the oldest
        // and the one that has to go. Duel 2 is then the oldest still kept.
        for (uint32_t duel = 1; duel <= Kept + 1; ++duel)
            recordPvPBattle(world, {roomOf(duel), aoi.id, ren.id, aoi.id, duel}, false);
    });
    const auto result = [&](uint32_t duel) { return aoi.post("/pvp/" + roomOf(duel) + "/game/{h}/end"); };
    EXPECT_EQ(result(1).error(), Error::NotFound);
    EXPECT_TRUE(result(2).ok());
    EXPECT_TRUE(result(Kept + 1).ok());
    server->edit([&](World& world) {
        Database& database = world.store.database();
        EXPECT_EQ(database.count("pvp_results", Nobody), Kept);
        // The look-up gives 0 for a key that is not there. The entry for the room has to go
        // together with its result, or it would point to a result that no longer exists.
        EXPECT_EQ(database.lookUp("pvp_rounds", roomOf(1) + "#1"), 0u);
        EXPECT_NE(database.lookUp("pvp_rounds", roomOf(2) + "#1"), 0u);
    });
}

TEST_F(Social, EqualScoresShareARank)
{
    const auto around = aoi.post("/rankings/1/all/get").get<std::vector<HunterRankingPlaceDto>>("rankings_around");
    const auto placeOf = [&](const ApiClient& client) {
        // A hunter who is missing from the ranking makes find return the end, and at then throws,
        // which fails the test instead of reading past the list.
        const auto found = std::ranges::find(around, client.id, [](const auto& place) { return place.hunter.id; });
        return around.at(found - around.begin());
    };
    // Both hunters are new and have equal scores: they share rank, while rank_uniq still tells
    // their places apart.
    EXPECT_EQ(placeOf(aoi).rank, placeOf(ren).rank);
    EXPECT_NE(placeOf(aoi).rank_uniq, placeOf(ren).rank_uniq);
    // Compared with greater, the scores may stay equal or fall from one place to the next, but not
    // rise.
    EXPECT_TRUE(std::ranges::is_sorted(around, std::greater(), &HunterRankingPlaceDto::score));
    EXPECT_EQ(aoi.post("/rankings/9/all/get").error(), Error::NotFound);
}

TEST_F(Social, AHunterWhoIsGoneStaysInTheListsAsAnIdAlone)
{
    ask(aoi, ren);
    answer(ren, aoi, FriendUpdateType::Accept);
    // Known as a hunter to both the writer and the readers before it goes.
    ASSERT_TRUE(ren.post("/gachas/all/get").ok());
    // Erases the hunter's own row and leaves the friendship in place, so the list has to name
    // somebody who can no longer be looked up.
    server->edit([&](World& world) { world.store.erase(table::Hunters, ren.id, ren.id); });
    const Answer friends = aoi.post("/hunters/{h}/friends/all/get");
    ASSERT_TRUE(friends.ok()) << friends.body;
    const auto hunters = friends.get<std::vector<HunterLiteDto>>("hunters");
    ASSERT_EQ(hunters.size(), 1u);
    EXPECT_EQ(hunters[0].id, ren.id);
    // The entry is kept with its id and an empty name, so neither the request nor the rest of the
    // list fails because of it.
    EXPECT_EQ(hunters[0].name, "");
}
