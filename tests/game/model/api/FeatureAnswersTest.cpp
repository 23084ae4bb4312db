// The rules by which single requests read odd answers. The round trips cover the ordinary ones.

#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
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
#include "game/model/api/ServiceRequests.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "game/model/contexts/PvPStateManager.h"
#include "tests/game/model/api/Given.h"
#include "tests/support/platform/TempSave.h"

#include <gtest/gtest.h>

using namespace QVN::Model;
using namespace QVN::Model::API;

namespace {

// Hands single requests a written answer through given and checks the tuple that comes back, whose
// first element is a success flag and whose others are the loaded values and the processing
// result. A third argument to given replaces the ordinary outcome, for instance with Retry, to
// show what a request still does when processing went wrong. The tests also share state outside
// the fixture: the global context supplies the hunter id and the server time, and the PvP manager
// and the caches are singletons. Context values therefore have to be set before the request that
// reads them, and cache entries have to be filed again after a check has removed them.
struct FeatureAnswers : testing::Test {
    support::TempSave save;
};

// Checks the outgoing side without any answer: a row builds a request and lists the path and the
// body it must produce. An empty string means no body at all, which differs from the empty object
// "{}".
TEST_F(FeatureAnswers, BodiesAndPathsAreWrittenAsTheServerReadsThem)
{
    // Has to come before the table, because the requests are built while it is initialised. The
    // quest start path and the helper body both contain 77 although neither request is given it.
    context().hunterId = 77;
    // Rows worth knowing before a change: unset optionals are left out, so {nullopt, 4} writes
    // just the offset, while a guild update writes its empty fields too. A quest id of -1 goes out
    // unsigned as 4294967295, but the hunter id -3 of the PvP history keeps its sign. Lock and
    // unlock share one path and differ in the key of the body, and an empty unlock still sends its
    // empty list.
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
        {GuildsCreateRequest().endpoint(), "/guilds/create", ""},
        {GuildsUpdateRequest({}, 3).endpoint(), "/guilds/3/update",
         R"({"name":"","information":"","comment":"","play_style":0,"active_time":0,"acclaim_state":0,"join_state":0})"},
        {GuildsMembersDonateRequest({0}, 3).endpoint(), "/guilds/3/members/donate", R"({"gold":0})"},
        {GuildsMembersAppliesUpdateRequest({3}, 12, 345).endpoint(), "/guilds/12/members/applies/345/update",
         R"({"state":3})"},
        {GuildsMembersInvitationsAllGetRequest({std::nullopt, 4}, 3).endpoint(),
         "/guilds/3/members/invitations/all/get", R"({"offset":4})"},
        {GuildsMembersQualificationsAllSearchRequest({.name = "a", .limit = 20}).endpoint(),
         "/guilds/members/qualifications/all/search", R"({"name":"a","limit":20})"},
        {HunterBlockRegisterRequest(1, 2).endpoint(), "/hunters/1/blocks/2/register", ""},
        {GuildMessageCreateRequest("s", Dto::MessageVoiceDto{3, 4}).endpoint(), "/messages/guild/create",
         R"({"message":"s","voice":{"voice_id":3,"phrase_id":4},"type":2})"},
        {WorldMessageGetRequest({}, {}).endpoint(), "/messages/world/get", "{}"},
        {HunterReviewUserActionRequest("3", {ReviewRequestUserActionType::Later}).endpoint(), "/hunters/3/incentive",
         R"({"status":2})"},
        {CodeSearchRequest("../1?").endpoint(), "/hunters/%2E%2E%2F1%3F/search", ""},
        {QuestGameStartRequest("r/1").endpoint(), "/quests/r%2F1/game/77/start", "{}"},
        {QuestResultRequest("u", "r/1", "77").endpoint(), "/quests/r%2F1/game/77/end", R"({"uiid":"u"})"},
        {PvPResultRequest("r/1", 77).endpoint(), "/pvp/r%2F1/game/77/end", "{}"},
        {HunterAppearancesUpdateRequest(5, {.body = {.color = 5, .shape = 2}, .voice = 3}, AvatarGender::Female, 1)
             .endpoint(),
         "/hunters/5/appearances/update",
         R"({"appearance":{"101":{"color":5,"shape":2},"102":{"color":0,"shape":0},"103":{"color":0,"shape":0},)"
         R"("104":3},"gender":2,"is_free":1})"},
        {HunterDeckLoadRequest(1001, 3).endpoint(), "/hunters/1001/decks/3/load", ""},
        {HunterEquipLockRequest({{5, 9}}).endpoint(), "/synthesis/equips/lock", R"({"locks":[5,9]})"},
        {HunterEquipUnlockRequest({{5, 9}}).endpoint(), "/synthesis/equips/lock", R"({"unlocks":[5,9]})"},
        {HunterEquipUnlockRequest({}).endpoint(), "/synthesis/equips/lock", R"({"unlocks":[]})"},
        {HunterHomeRequest(1001).endpoint(), "/hunters/1001/home", ""},
        {HunterFriendsRankingRequest(1001).endpoint(), "/hunters/1001/friends/ranking", ""},
        {QuestMapInfoRequest().endpoint(), "/quests/maps/info/get", "{}"},
        {QuestGetVezuCountRequest(4).endpoint(), "/quests/vezu/4/count", "{}"},
        {QuestHelperAllGetRequest(-1, 2).endpoint(), "/quests/helpers/all/get",
         R"({"hunter_id":77,"quest_id":4294967295,"quest_type":2})"},
        {RankingGetRequest(RankingType::Level).endpoint(), "/rankings/3/all/get", ""},
        {RankingRewardListGetRequest(RankingType::Level).endpoint(), "/rankings/3/reward/list/get", ""},
        {EquipRecordsAllGetRequest(42).endpoint(), "/hunters/42/records/equips/all/get", ""},
        {OtomonRecordsAllGetRequest(42, {.offset = 20}).endpoint(), "/hunters/42/records/pets/all/get",
         R"({"offset":20})"},
        {OtomonRecordsAllGetRequest(42, {}).endpoint(), "/hunters/42/records/pets/all/get", "{}"},
        {PvPHistoryAllGetRequest({.hunter_id = -3}).endpoint(), "/pvp/histories/all/get", R"({"hunter_id":-3})"},
    };
    for (const auto& [endpoint, path, body] : cases) {
        // Case is ignored because the hex digits of an escape may be written either way: %2F and
        // %2f name the same character.
        EXPECT_STRCASEEQ(endpoint.path.c_str(), path);
        // The body is compared as exact text, so the order of the keys is part of what is checked.
        EXPECT_EQ(endpoint.data, body);
    }
}

// The same mark is read differently by three requests. The hunt log accepts 1, "1" and 2, the
// friend list accepts 1 and "1" but not 2, and the room list accepts the number 1 alone. The
// literal true means no further page to all three, so merging these readers would change paging.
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
        // The mark is pasted in as raw JSON, so the quotes inside "\"1\"" make it a text value
        // while 1 stays a number.
        const std::string answer = "{\"has_next\":" + mark + "}";
        EXPECT_EQ(std::get<2>(given(HunterVezuLogAllGetRequest(1, 0, 1), answer.c_str())), coopLog) << mark;
        EXPECT_EQ(std::get<2>(given(FriendAllGetRequest(1, 1, 0), answer.c_str())), friends) << mark;
        EXPECT_EQ(std::get<2>(given(QuestRoomListRequest(), answer.c_str())), rooms) << mark;
    }
}

// A lone object where a list is expected becomes a list of one for friends. Blocks and rooms
// insist on a real array and come back empty, so they cannot share the lenient reader.
TEST_F(FeatureAnswers, ASingleObjectIsAListExceptOfBlocksAndRooms)
{
    EXPECT_EQ(std::get<1>(given(FriendAllGetRequest(1, 1, 0), R"({"hunters":{}})")).size(), 1u);
    EXPECT_TRUE(std::get<1>(given(HunterBlockAllGetRequest(1), R"({"hunters":{}})")).empty());
    EXPECT_TRUE(std::get<1>(given(QuestRoomListRequest(), R"({"quest_rooms":{}})")).empty());
}

// The success flag and the loaded data are independent. A caller that sees false may still hold
// usable content and must not assume the values are defaults.
TEST_F(FeatureAnswers, AMissingKeyFailsButWhatLoadedIsDelivered)
{
    // One message is loaded and the processing result itself succeeded, yet the flag is false: the
    // flag also covers the content of the answer, which the processing result does not.
    const auto [pageOk, page, pageResult] =
        given(GuildMessageGetRequest({}, {}), R"({"guild_messages":[{}],"has_next":0})");
    EXPECT_FALSE(pageOk);
    EXPECT_EQ(page.guild_messages.size(), 1u);
    EXPECT_TRUE(pageResult.succeeded());

    // The draw fails as a whole, but the payment of 5 still reaches the caller.
    const auto [drawOk, draw, drawResult] = given(GachaPlayRequest(1, 1, Dto::InventoryType::Item, 12),
                                                  R"({"payment_amount":5,"results":[],"new_equip_ids":[8]})");
    EXPECT_FALSE(drawOk);
    EXPECT_EQ(draw.payment_amount, 5u);

    // A zero counts as present: battle_coin 0 satisfies the request just as another amount would.
    EXPECT_TRUE(std::get<0>(given(PvPHunterGetRequest(1), R"({"hunter_id":1,"battle_coin":0})")));
    EXPECT_FALSE(std::get<0>(
        given(PvPResultRequest("r", 1), R"({"defeat_type":"1","winner_hunter_id":1,"player_1":{},"player_2":{}})")));
}

// Runs empty text, arrays, a number and null through requests with different needs. The array
// "[{}]" is in the list because the object inside it must not be unwrapped and taken for the
// answer.
TEST_F(FeatureAnswers, AnAnswerThatIsNoObjectHasNoKeys)
{
    for (const char* answer : {"", "[]", "[{}]", "5", "null"}) {
        EXPECT_FALSE(std::get<0>(given(GuildsGetRequest(1), answer))) << answer;
        EXPECT_FALSE(std::get<0>(given(EquipUpgradeRequest({}), answer))) << answer;
        EXPECT_FALSE(std::get<0>(given(RepairsStartRequest({}, 1, 1), answer))) << answer;
        EXPECT_FALSE(std::get<0>(given(QuestResultRequest("", "", ""), answer))) << answer;
        // The second element is an optional hunter here, so false means that none was found.
        EXPECT_FALSE(std::get<1>(given(CodeSearchRequest("1"), answer))) << answer;
        EXPECT_TRUE(std::get<1>(given(QuestRoomListRequest(), answer)).empty()) << answer;
        // Cancelling a repair needs no key from the answer, so it succeeds even on empty text.
        EXPECT_TRUE(std::get<0>(given(RepairsCancelRequest(1, 1), answer))) << answer;
    }
}

TEST_F(FeatureAnswers, HuntersAreReadByTheirOwnRules)
{
    // The new hunter id is stored in the context even though the outcome is Unknown.
    given(HunterCreateRequest("", ""), R"({"user":{"hunter_id":42}})", Dto::Processing::Unknown);
    EXPECT_EQ(context().hunterId, 42);

    // Without is_blocking the hunter is not taken over: the answer says 7 and the result keeps id
    // 0.
    EXPECT_EQ(std::get<1>(given(HunterGetRequest(7), R"({"hunter":{"id":7}})")).id, 0u);
    EXPECT_EQ(std::get<1>(given(HunterGetRequest(7), R"({"hunter":{"id":7},"is_blocking":"1"})")).is_blocking, 1u);
    // Null means no hunter was found, whereas an empty object is a hunter with default values.
    EXPECT_FALSE(std::get<1>(given(CodeSearchRequest("1"), R"({"hunter":null})")));
    EXPECT_TRUE(std::get<1>(given(CodeSearchRequest("1"), R"({"hunter":{}})")));
}

// A received invitation whose guild has no hunter borrows the one next to it; a guild that already
// has a hunter keeps its own.
TEST_F(FeatureAnswers, OnlyReceivedInvitationsLendTheirHunterToTheGuild)
{
    // The first guild is empty and ends up with hunter 3. The second brings hunter 9, which must
    // survive although 3 stands beside it.
    const char* answer =
        R"({"invitations":[{"guild":{},"hunter":{"id":3}},{"guild":{"hunter":{"id":9}},"hunter":{"id":3}},{}]})";
    const auto received = std::get<1>(given(HuntersGuildsMembersInvitationsAllGetRequest({}, 1), answer));
    EXPECT_EQ(received.at(0).guild.value().hunter.value().id, 3u);
    EXPECT_EQ(received.at(1).guild.value().hunter.value().id, 9u);
    // The same answer read as the guild's own invitations leaves the guild without a hunter, so
    // the borrowing belongs to the other request and not to a shared reader.
    EXPECT_FALSE(std::get<1>(given(GuildsMembersInvitationsAllGetRequest({}, 1), answer)).at(0).guild.value().hunter);
}

TEST_F(FeatureAnswers, OnlyAGoodAnswerOpensOrClosesPvP)
{
    // Asks the manager anew at each call, so a check sees the state after the latest answer and
    // not a copy taken earlier.
    const auto isOpen = [] { return QVN::PvPStateManager::getInstance()->pvpIsEnable(); };
    // The same empty summary is given twice. With Retry it must leave PvP open; processed
    // normally, its missing PvP part counts as closed.
    given(HunterHomeRequest(1), "{}", Dto::Processing::Retry);
    EXPECT_TRUE(isOpen());
    given(HunterHomeRequest(1), "{}");
    EXPECT_FALSE(isOpen());
    // Neither answer may reopen PvP. The first sends the number 1 where the literal true is
    // needed, and the second says true but lacks its list of rooms.
    given(PvPIdgenRequest(), R"({"pvp_is_active":1})");
    given(PvPRoomListRequest(), R"({"pvp_is_active":true})");
    EXPECT_FALSE(isOpen());
    // Here the literal true comes with the list the request needs, so the state changes.
    given(PvPHistoryAllGetRequest({}), R"({"pvp_is_active":true,"histories":[]})");
    EXPECT_TRUE(isOpen());
}

// Cached standings and the PvP ranking must outlive a failed result and vanish after a good one,
// since a finished battle makes them outdated.
TEST_F(FeatureAnswers, OnlyAGoodBattleResultDropsTheCachedStandings)
{
    auto& standings = *QVN::PvPHunterDtoCache::getInstance();
    auto& rankings = *QVN::HunterRankingCache::getInstance();
    // Files standings for hunters 1 and 2 and a PvP ranking. The checks below use remove, which
    // reports whether an entry was there and also takes it out, so everything has to be filed
    // again before the second half.
    const auto cacheAll = [&] {
        standings.onSuccess(1, {});
        standings.onSuccess(2, {});
        rankings.add(QVN::HunterRankingType::PvP, {});
    };
    cacheAll();
    const PvPResultRequest end("r", 1);
    // Three ways to fail: player_2 is missing, defeat_type is a fraction, or defeat_type is
    // 4294967295, a whole number that is still refused.
    for (const char* answer : {R"({"defeat_type":1,"winner_hunter_id":1,"player_1":{"hunter":1}})",
                               R"({"defeat_type":3.5,"winner_hunter_id":1,"player_1":{},"player_2":{}})",
                               R"({"defeat_type":4294967295,"winner_hunter_id":1,"player_1":{},"player_2":{}})"}) {
        const auto [ok, battle, result] = given(end, answer);
        EXPECT_FALSE(ok) << answer;
    }
    // Even in a failed battle the readable parts arrive: the text "3" becomes rank 3, while a rank
    // that was not sent stays unset instead of turning into 0.
    EXPECT_EQ(std::get<1>(given(end, R"({"player_1":{"hunter":1,"after_rank":"3"}})")).player_1.after_rank, 3);
    EXPECT_FALSE(std::get<1>(given(end, R"({"player_1":{"hunter":1}})")).player_1.before_rank);
    // All three removals succeed, which proves that none of the failed answers above touched the
    // caches.
    EXPECT_TRUE(standings.remove(1));
    EXPECT_TRUE(standings.remove(2));
    EXPECT_TRUE(rankings.remove(QVN::HunterRankingType::PvP));

    cacheAll();
    // The winner sent as the text "2" is accepted as a number. The players name hunters 1 and 2,
    // so both standings and the ranking are already gone when remove is called.
    const auto [ok, battle, result] =
        given(end, R"({"defeat_type":1,"winner_hunter_id":"2","player_1":{"hunter":1},"player_2":{"hunter":2}})");
    EXPECT_TRUE(ok);
    EXPECT_EQ(battle.winner_hunter_id, 2u);
    EXPECT_FALSE(standings.remove(1));
    EXPECT_FALSE(standings.remove(2));
    EXPECT_FALSE(rankings.remove(QVN::HunterRankingType::PvP));
}

TEST_F(FeatureAnswers, PvPListsKeepWhatTheirAnswerCannotFill)
{
    // While PvP is closed the answer counts as good without a room id, and the id stays unset.
    const auto [idOk, id, idResult] = given(PvPIdgenRequest(), R"({"pvp_is_active":false})");
    EXPECT_TRUE(idOk);
    EXPECT_FALSE(id.pvp_room_id);
    // The id is a number here and is not turned into text. An unset optional would not equal "",
    // so this also shows that the id was set, though empty.
    EXPECT_EQ(std::get<1>(given(PvPIdgenRequest(), R"({"pvp_is_active":true,"pvp_room_id":5})")).pvp_room_id, "");

    // The first row spells out std::tuple so that the element type can be deduced; the braced rows
    // after it convert to that type. A lone object is one room, a stray 2 still takes a place in
    // the list, and a missing pvp_is_active fails the request without losing the room.
    for (const auto& [answer, ok, rooms] : {std::tuple(R"({"pvp_is_active":true,"pvp_rooms":{"id":"a"}})", true, 1u),
                                            {R"({"pvp_is_active":true,"pvp_rooms":[{"id":3},2]})", true, 2u},
                                            {R"({"pvp_is_active":true,"pvp_rooms":5})", false, 0u},
                                            {R"({"pvp_rooms":[{}]})", false, 1u}}) {
        const auto [listOk, list, result] = given(PvPRoomListRequest(), answer);
        EXPECT_EQ(listOk, ok) << answer;
        EXPECT_EQ(list.pvp_rooms.size(), rooms) << answer;
    }

    // The flag is false because pvp_is_active is missing, but both entries are delivered. The
    // stray 3 becomes an entry of defaults, so the real one keeps index 1, and its time "9" is
    // read as 9.
    const auto [historyOk, histories, historyResult] =
        given(PvPHistoryAllGetRequest({}), R"({"histories":[3,{"pvp_result":2,"history_at":"9"}]})");
    EXPECT_FALSE(historyOk);
    ASSERT_EQ(histories.size(), 2u);
    EXPECT_EQ(histories[0].opponent_hunter.id, 0u);
    EXPECT_EQ(histories[0].history_at, 0u);
    EXPECT_EQ(histories[1].pvp_result, Dto::PvPHistoryResultType::Lose);
    EXPECT_EQ(histories[1].history_at, 9u);
}

// An item is dropped once its limit lies before the server time. At 1000 the limit 999 goes, 1000
// itself stays, and an item without a limit is kept.
TEST_F(FeatureAnswers, TheBattleShopDropsWhatHasRunOut)
{
    context().serverTime = 1000;
    const auto items =
        std::get<1>(given(BattleShopItemListGetRequest(), R"({"items":[{"time_limit":999},{"time_limit":1000},{}]})"));
    // Stops the test here when the count is wrong, since indexing a shorter list would be
    // undefined behaviour.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].time_limit, 1000u);
}

TEST_F(FeatureAnswers, ALookChangeNeedsTheHunterAndTheCrystals)
{
    const HunterAppearancesUpdateRequest change(1, {}, AvatarGender::Male, 0);
    // Both parts are present, and crystals sent as text are accepted, so "30" becomes 30.
    const auto [ok, hunter, crystals, result] = given(change, R"({"hunter":{"id":1},"crystal":"30"})");
    EXPECT_TRUE(ok);
    EXPECT_EQ(crystals, 30u);

    // A negative crystal count is refused and fails the change, yet the hunter from the same
    // answer is still delivered.
    const auto [noCrystalsOk, loaded, none, noCrystals] = given(change, R"({"hunter":{"id":1},"crystal":-1})");
    EXPECT_FALSE(noCrystalsOk);
    EXPECT_EQ(loaded.id, 1u);

    // With Retry nothing is taken from an otherwise complete answer: the hunter and the crystals
    // stay at their defaults.
    const auto [failedOk, untouched, zero, failed] =
        given(change, R"({"hunter":{"id":1},"crystal":30})", Dto::Processing::Retry);
    EXPECT_FALSE(failedOk);
    EXPECT_EQ(untouched.id, 0u);
    EXPECT_EQ(zero, 0u);

    // The answer has a user but no hunter. The id 43 still reaches the context, and the hunter
    // handed over holds defaults.
    const auto [created, user, newHunter] = given(HunterCreateRequest("", ""), R"({"user":{"hunter_id":43}})");
    EXPECT_EQ(context().hunterId, 43);
    EXPECT_EQ(newHunter.weapon_type, Dto::WeaponType::None);
}

// One answer mixes arrays, lone objects and wrong types, and the request still succeeds. The
// ranking and the gacha message are lone objects that become lists of one.
TEST_F(FeatureAnswers, TheHomeSummaryReadsEachPartByItsOwnShape)
{
    const auto [ok, result, news, rounds, ranking, helpers, recent, rooms, pvp] = given(HunterHomeRequest(1), R"({
        "news": "1",
        "login_bonus": [{"id": 3, "round": 2, "incentives": {"incentive_id": 10, "incentive_quantity": 100}}],
        "friend_total_power_ranking": {"ranking_place": 1, "hunter": {"id": 9}},
        "recent_messages": {"gacha": {"hunter_id": 5, "message": "m", "created_at": 10}, "world": [{"type": "2"}]},
        "vezu_info": {"joinable_room": "x"},
        "pvp_info": {"pvp_state": 1, "pvp_bonus": {"battle_medal": 4}, "joinable_room": -2}})");
    EXPECT_TRUE(ok);
    EXPECT_EQ(news, 1u);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].round, 2u);
    EXPECT_EQ(rounds[0].incentives.incentive_quantity, 100u);
    // The incentive was sent without a type, which leaves 0 and does not discard its quantity of
    // 100.
    EXPECT_EQ(rounds[0].incentives.inventory_type, 0u);
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0].hunter.id, 9u);
    ASSERT_EQ(recent.gacha.size(), 1u);
    EXPECT_EQ(recent.gacha[0].message, "m");
    ASSERT_EQ(recent.world.size(), 1u);
    EXPECT_EQ(recent.world[0].type, Dto::MessageType::Text);
    // Text that is no number reads as 0 here, while the PvP part below keeps its negative room
    // number -2.
    EXPECT_EQ(rooms.joinable_room, 0);
    EXPECT_EQ(pvp.pvp_bonus.battle_medal, 4u);
    EXPECT_EQ(pvp.joinable_room, -2);
}

// Answers may arrive out of order, so a summary older than the last accepted PvP state must not
// overwrite it. The server time in the context plays the part of each answer's age.
TEST_F(FeatureAnswers, ALateHomeSummaryCannotCloseANewerPvP)
{
    const auto isOpen = [] { return QVN::PvPStateManager::getInstance()->pvpIsEnable(); };
    context().serverTime = 2000;
    given(HunterHomeRequest(1), "{}");
    context().serverTime = 3000;
    given(HunterHomeRequest(1), R"({"pvp_info":{"pvp_state":1}})");
    EXPECT_TRUE(isOpen());
    // The time 2500 lies before 3000, when PvP was opened, so the state 0 in this answer is
    // ignored.
    context().serverTime = 2500;
    given(HunterHomeRequest(1), R"({"pvp_info":{"pvp_state":0}})");
    EXPECT_TRUE(isOpen());
    // An equal time is not older: at 3000 again the state may change, and these answers close what
    // state 1 had opened.
    context().serverTime = 3000;
    given(HunterHomeRequest(1), R"({"pvp_info":{"pvp_state":"1"}})");
    given(HunterHomeRequest(1), R"({"pvp_info":{"pvp_state":2}})");
    EXPECT_FALSE(isOpen());

    // An empty list is a good answer with no places, and a lone object is one place. A number or a
    // missing key fails and yields an empty list.
    for (const auto& [answer, ok, places] : {std::tuple(R"({"rankings":[]})", true, 0u),
                                             {R"({"rankings":{}})", true, 1u},
                                             {R"({"rankings":5})", false, 0u},
                                             {"{}", false, 0u}}) {
        const auto [rankingOk, result, list] = given(HunterFriendsRankingRequest(1), answer);
        EXPECT_EQ(rankingOk, ok) << answer;
        EXPECT_EQ(list.size(), places) << answer;
    }
}

// Hunters from the top places go into the summary cache so that others can look them up; those
// listed around the player do not, and neither do those of a failed ranking.
TEST_F(FeatureAnswers, OnlyTheTopPlacesOfAGoodRankingAreFiled)
{
    auto& summaries = *QVN::HunterLiteDtoCache::getInstance();
    const RankingGetRequest ranking(RankingType::PvP);
    // Without the top list the flag is false, though the places around the player are still
    // delivered. Hunter 5 appears there and must not be in the cache.
    const auto [aroundOnly, aroundResult, noTop, around] =
        given(ranking, R"({"rankings_around":[{"rank":4,"hunter":{"id":5}}]})");
    EXPECT_FALSE(aroundOnly);
    EXPECT_TRUE(noTop.empty());
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0].rank, 4u);
    EXPECT_FALSE(summaries.remove(5));

    // The top list is enough for success. An entry sent without a rank reads as rank 1, and the
    // one whose hunter is a bare 7 still takes its place in the list.
    const auto [ok, result, top, none] =
        given(ranking, R"({"rankings":[{"hunter":{"id":6},"score":"9"},{"hunter":7}]})");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(none.empty());
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].rank, 1u);
    EXPECT_EQ(top[0].rank_uniq, 1u);
    EXPECT_EQ(top[0].score, 9u);
    EXPECT_TRUE(summaries.remove(6));

    // Processing failed, so hunter 8 is not filed although the ranking itself is readable.
    EXPECT_FALSE(std::get<0>(given(ranking, R"({"rankings":[{"hunter":{"id":8}}]})", Dto::Processing::Retry)));
    EXPECT_FALSE(summaries.remove(8));
}

TEST_F(FeatureAnswers, RecordsRewardsAndBannersReadByTheirOwnRules)
{
    // The badge keeps its low eight bits, so 258 becomes 258 - 256 = 2. The text "3" is read as 3,
    // while -1, true and the record that is a bare 4 give 0.
    const auto [ok, records, result] = given(EquipRecordsAllGetRequest(1), R"({"hunter_equip_records":[
        {"equip_id":5,"badge":258}, {"badge":"3"}, {"badge":-1}, {"badge":true}, 4]})");
    EXPECT_TRUE(ok);
    std::vector<unsigned> badges;
    for (const auto& record : records)
        badges.push_back(record.badge);
    EXPECT_EQ(badges, (std::vector<unsigned>{2, 3, 0, 0, 0}));
    EXPECT_EQ(records[0].equip_id, 5u);
    // A number in place of the list fails the request, while a lone object, as in the pet records
    // below, is accepted.
    EXPECT_FALSE(std::get<0>(given(MonsterRecordsAllGetRequest(1), R"({"hunter_monster_records":7})")));
    EXPECT_TRUE(std::get<0>(given(OtomonRecordsAllGetRequest(1, {}), R"({"hunter_pet_records":{"badge":"1"}})")));

    // The lone tier becomes a list of one. Its reward sends the inventory as an array instead of
    // an object, so the item stays at its defaults while the detail beside it is still read.
    const auto [tiersOk, tiersResult, tiers] =
        given(RankingRewardListGetRequest(RankingType::PvP),
              R"({"reward_lists":{"title":"1位","rewards":[{"inventory":[4,1],"title":"t","detail":"d"}]}})");
    EXPECT_TRUE(tiersOk);
    ASSERT_EQ(tiers.size(), 1u);
    ASSERT_EQ(tiers[0].rewards.size(), 1u);
    EXPECT_EQ(tiers[0].rewards[0].inventory, Dto::InventoryItemDto{});
    EXPECT_EQ(tiers[0].rewards[0].detail, "d");

    // The stray 1 is kept as a banner with id 0, so the banner after it stays at index 1.
    const auto banners = std::get<1>(given(BannersGetRequest(BannerCategory::Home), R"({"banners":[1,{"id":5}]})"));
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0].id, 0u);
    EXPECT_EQ(banners[1].id, 5u);
    EXPECT_EQ(std::get<1>(given(BannersGetRequest(BannerCategory::Home), R"({"banners":{"id":6}})")).size(), 1u);
}

// A field of the wrong type keeps its default and spoils neither its room nor the list: three
// entries go in and three rooms come out, the last made from a bare 7.
TEST_F(FeatureAnswers, ARoomKeepsWhatItsAnswerCannotFill)
{
    const auto rooms = std::get<1>(given(QuestRoomListRequest(), R"({"quest_rooms":[
        {"id": 12, "host_hunter": null, "advent_monsters": {"id": 5, "is_boss": "1"}, "locked": true},
        {"id": "r2", "state": "3", "advent_monsters": [3, {"bg": "a_1_1"}], "locked": 1},
        7]})"));
    ASSERT_EQ(rooms.size(), 3u);
    // The id was sent as the number 12 and is not converted to text.
    EXPECT_EQ(rooms[0].id, "");
    EXPECT_EQ(rooms[0].host_hunter.weapon_type, Dto::WeaponType::None);
    ASSERT_EQ(rooms[0].advent_monsters.size(), 1u);
    EXPECT_EQ(rooms[0].advent_monsters[0].is_boss, 1u);
    // A room counts as locked for the number 1, not for the literal true. PvP's pvp_is_active
    // works the other way round, so the two cannot share a reader.
    EXPECT_EQ(rooms[0].locked, 0u);
    EXPECT_EQ(rooms[1].state, Dto::QuestRoomDto::Open);
    ASSERT_EQ(rooms[1].advent_monsters.size(), 2u);
    EXPECT_EQ(rooms[1].advent_monsters[1].bg, "a_1_1");
    EXPECT_EQ(rooms[1].locked, 1u);
    EXPECT_EQ(rooms[2].id, "");
}

// Walks through the reward lists, whose element rules differ: entries that are objects and entries
// that are plain ids are not treated alike when they cannot be read.
TEST_F(FeatureAnswers, AQuestResultReadsItsListsByTheirRules)
{
    const QuestResultRequest end("u", "r", "1");
    const auto [ok, result, rewards, reviewAppeal] = given(end, R"({"review_appeal": true, "rewards": {
        "exp": 120, "gold": "300", "before_hunter": {"id": 4},
        "equipments": {"id": 5, "amount": 2},
        "level_up": [{"level": 12}, 7],
        "equip_level_up": [{"hunter_equip_id": 8, "is_already_max_level": "true", "level_up": {
            "before": {"level": 1}, "after": {"level": 3}, "level_ups": [{"level": 2}, {"level": 3}]}}],
        "new_equip_ids": [1, null, "7", -2],
        "new_pet_ids": 42,
        "missions": [{"id": 1, "result": 1}],
        "commends": 9}})");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(reviewAppeal);
    EXPECT_EQ(rewards.exp, 120u);
    EXPECT_EQ(rewards.gold, 300u);
    EXPECT_EQ(rewards.before_hunter.id, 4u);
    ASSERT_EQ(rewards.equipments.size(), 1u);
    EXPECT_EQ(rewards.equipments[0].amount, 2u);
    ASSERT_EQ(rewards.level_up.size(), 2u);
    // The stray 7 in the list of levels is kept as an entry with level 0.
    EXPECT_EQ(rewards.level_up[1].level, 0u);
    ASSERT_EQ(rewards.equip_level_up.size(), 1u);
    const auto& equip = rewards.equip_level_up[0];
    // The text "true" is not accepted as the literal true.
    EXPECT_FALSE(equip.is_already_max_level);
    EXPECT_EQ(equip.level_up.before.level, 1u);
    EXPECT_EQ(equip.level_up.after.level, 3u);
    EXPECT_EQ(equip.level_up.level_ups.size(), 2u);
    // Ids that cannot be read are skipped, so null and -2 vanish and two of four remain. The
    // helper ids tested further below keep a 0 in such places instead.
    EXPECT_EQ(rewards.new_equip_ids, (std::vector<uint32_t>{1, 7}));
    // A bare 42 is taken as a list of one id, whereas the bare 9 sent for the commends gives an
    // empty list and does not fail the result.
    EXPECT_EQ(rewards.new_pet_ids, std::vector<uint32_t>{42});
    EXPECT_TRUE(rewards.commends.empty());

    // The appeal needs the literal true; 1, "true" and a missing key all mean no. In the last row
    // the rewards are an array, which fails the request, but the appeal is read all the same.
    for (const auto& [answer, appeal] : {std::pair(R"({"rewards":{},"review_appeal":1})", false),
                                         {R"({"rewards":{},"review_appeal":"true"})", false},
                                         {R"({"rewards":{}})", false},
                                         {R"({"rewards":[],"review_appeal":true})", true}}) {
        const auto [readOk, readResult, read, readAppeal] = given(end, answer);
        // The expected flag is worked out from the answer: the last row alone contains "[]" and is
        // the one that must fail.
        EXPECT_EQ(readOk, std::string_view(answer).find("[]") == std::string_view::npos) << answer;
        EXPECT_EQ(readAppeal, appeal) << answer;
    }
    // A failed outcome suppresses the appeal even when the answer asks for it.
    EXPECT_FALSE(std::get<3>(given(end, R"({"rewards":{},"review_appeal":true})", Dto::Processing::Retry)));
}

// Starting needs both lists to be readable, but they may be empty, and a lone object stands for a
// list of one at both levels of the drops.
TEST_F(FeatureAnswers, AQuestStartNeedsBothItsMonstersAndItsDrops)
{
    const auto [ok, result, monsters, drops] = given(QuestGameStartRequest("r"), R"({"monsters": [{"id": 5}, 3],
        "rewards": {"wave": 2, "drops": {"type": 1, "reward_id": 9, "quantity": 3}}})");
    EXPECT_TRUE(ok);
    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_EQ(monsters[1].id, 0u);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].wave, 2u);
    ASSERT_EQ(drops[0].drops.size(), 1u);
    EXPECT_EQ(drops[0].drops[0].reward_id, 9u);

    // The drops are missing, so the start fails, yet the monster that was read is still handed
    // over.
    const auto [alone, aloneResult, one, none] = given(QuestGameStartRequest("r"), R"({"monsters":[{"id":5}]})");
    EXPECT_FALSE(alone);
    EXPECT_EQ(one.size(), 1u);
    EXPECT_TRUE(std::get<0>(given(QuestGameStartRequest("r"), R"({"monsters":[],"rewards":[]})")));
    EXPECT_FALSE(std::get<0>(given(QuestGameStartRequest("r"), R"({"monsters":[],"rewards":5})")));

    // The count may come as text, but a negative number, a fraction or a missing key fails the
    // request and leaves 0.
    for (const auto& [answer, ok, count] : {std::tuple(R"({"vezu_room_count":"4"})", true, 4),
                                            {R"({"vezu_room_count":-1})", false, 0},
                                            {R"({"vezu_room_count":2.5})", false, 0},
                                            {"{}", false, 0}}) {
        const auto [countOk, counted, countResult] = given(QuestGetVezuCountRequest(1), answer);
        EXPECT_EQ(countOk, ok) << answer;
        EXPECT_EQ(counted, count) << answer;
    }

    // An empty object counts as one hunter on the map, and a bare number is refused.
    EXPECT_TRUE(std::get<0>(given(QuestMapInfoRequest(), R"({"hunters":{}})")));
    EXPECT_EQ(std::get<2>(given(QuestMapInfoRequest(), R"({"hunters":{}})")).hunters.size(), 1u);
    EXPECT_FALSE(std::get<0>(given(QuestMapInfoRequest(), R"({"hunters":3})")));
}

// Friendship has three states here: -1 marks that the answer did not say, which a caller must tell
// apart from a plain no.
TEST_F(FeatureAnswers, HelpersKeepTheirFriendshipUnknownWhenItIsNotSent)
{
    const auto offer = std::get<1>(given(QuestHelperAllGetRequest(1, 1), R"({"helpers": [
        {"hunter": {"id": 3}, "gold": "40"}, {"hunter": 3, "gold": 5, "is_friend": true}, 6],
        "auto_helper_ids": [3, "x", 5, null]})"));
    ASSERT_EQ(offer.helpers.size(), 3u);
    EXPECT_EQ(offer.helpers[0].hunter.id, 3u);
    EXPECT_EQ(offer.helpers[0].gold, 40);
    EXPECT_EQ(offer.helpers[0].is_friend, -1);
    EXPECT_EQ(offer.helpers[1].hunter.weapon_type, Dto::WeaponType::None);
    EXPECT_EQ(offer.helpers[1].gold, 5);
    // The literal true was sent but is not the expected number, so this ends as 0 and not as the
    // -1 of a missing key.
    EXPECT_EQ(offer.helpers[1].is_friend, 0);
    EXPECT_EQ(offer.helpers[2].is_friend, -1);
    // Unreadable entries become 0 and keep their place: [3, "x", 5, null] gives 3, 0, 5, 0.
    EXPECT_EQ(offer.auto_helper_ids, (std::vector<int32_t>{3, 0, 5, 0}));
    EXPECT_EQ(std::get<1>(given(QuestHelperAllGetRequest(1, 1), R"({"auto_helper_ids":12})")).auto_helper_ids,
              std::vector<int32_t>{12});
    // With Retry the helper in the answer is not handed over.
    EXPECT_TRUE(std::get<1>(given(QuestHelperAllGetRequest(1, 1), R"({"helpers":[{}]})", Dto::Processing::Retry))
                    .helpers.empty());
}

} // namespace
