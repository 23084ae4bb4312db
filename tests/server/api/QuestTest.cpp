// The room's reports are given directly here, without a battle.

#include "server/api/quests/Quest.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/ItemId.h"
#include "game/records/masters/MissionDto.h"
#include "server/api/quests/QuestRun.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/QuestPlayer.h"

#include <gmock/gmock.h>

#include <set>

using namespace support;
using namespace QVN::Model;
using server::QuestStatistics;
using server::RoomInfo;
using server::RoomMember;

namespace {

// Plays quests through the server's own endpoints as clients do, while the outcome that a room
// would send is put straight into the world, and checks what is charged, paid, recorded and
// listed. A test mostly goes through open(), which takes a room id and opens the runs, then
// "start", an outcome and "end". The room member ties these together: send() and report() address
// whichever room was opened last. The parameterized battle test at the end stands apart from this,
// for there a guest fights in a live room whose own report reaches the endpoints.
struct Quests : testing::Test {
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    RoomInfo room{.questType = 1};

    // Takes a new room id on each call, so a test can play the same quest again with nothing left
    // over from an earlier run. The quest type stays 1 unless a test changes it on the room.
    void open(int questId, std::vector<RoomMember> members)
    {
        room.id = me.post("/quests/idgen").get<std::string>("quest_room_id");
        room.questId = questId;
        room.members = std::move(members);
        server->edit([&](World& world) { openRuns(world, room); });
    }

    // The false marks a hunter who plays for himself; helpers are built by hand with true in that
    // place. The items are those brought to the quest, which are charged for.
    static RoomMember member(const ApiClient& client, std::vector<int> items = {})
    {
        return {static_cast<int>(client.id), false, std::move(items)};
    }

    Answer send(ApiClient& client, const std::string& step)
    {
        return client.post("/quests/" + room.id + "/game/{h}/" + step);
    }

    // Records an outcome for "me" alone. A test in which others must finish too calls
    // recordOutcome() for each of them.
    void report(bool cleared, QuestStatistics statistics = {})
    {
        server->edit([&](World& world) {
            recordOutcome(world, room.id, {static_cast<int>(me.id), cleared, statistics});
        });
    }

    // Statuses are not checked on the way; the answer to "end" is what the caller looks at.
    Answer clear(int questId)
    {
        open(questId, {member(me)});
        send(me, "start");
        report(true);
        return send(me, "end");
    }
};

} // namespace

TEST_F(Quests, EveryQuestOfTheContentCanBeFought)
{
    server->edit([](World& world) {
        for (const auto& [id, row] : world.masters.rows(master::AreaQuests))
            EXPECT_TRUE(Quest::find(world, 1, id)) << id;
        // An event quest that is missing makes value() throw, which fails the test as well, so
        // this checks both that it is found and that it gives experience.
        for (const auto& [id, row] : world.masters.rows(master::EventQuests))
            EXPECT_GT(Quest::find(world, 2, id).value().exp, 0u) << id;
    });
}

TEST_F(Quests, MembersMeetTheSameMonstersAndPayForTheirItemsOnce)
{
    ApiClient guest = ApiClient::newHunter(server);
    ApiClient outsider = ApiClient::newHunter(server);
    open(2, {member(me, {ItemId::Potion}), member(guest)});
    // The outsider is a real hunter but not among the room's members, and is told that there is no
    // such quest rather than that it is forbidden.
    EXPECT_EQ(send(outsider, "start").error(), Error::NotFound);
    // Refused while the hunter can't pay for the potion. The same room starts below once the funds
    // are there, so a refusal must leave the run as it was.
    EXPECT_EQ(send(me, "start").status, 403);

    me.edit([](World&, Player& player) {
        player.gainItem(ItemId::Zeny, 10000);
        player.gainItem(ItemId::Crystal, 10000);
    });
    // Both currencies are summed, so the check holds whichever of them the potion is priced in.
    const auto funds = [&] { return me.itemCount(ItemId::Zeny) + me.itemCount(ItemId::Crystal); };
    const auto mine = send(me, "start").as<QuestGameStartRequestResponseDto>();
    const uint32_t left = funds();
    EXPECT_LT(left, 20000u);
    // A start sent again must give the same answer, with the same monsters and rewards, and charge
    // nothing more.
    EXPECT_EQ(ToJson(send(me, "start").as<QuestGameStartRequestResponseDto>()), ToJson(mine));
    EXPECT_EQ(funds(), left);
    // Only the monsters are compared: they belong to the room.
    EXPECT_EQ(ToJson(send(guest, "start").as<QuestGameStartRequestResponseDto>().monsters), ToJson(mine.monsters));
    EXPECT_EQ(mine.rewards.size(), mine.monsters.size());

    EXPECT_EQ(send(me, "end").error(), Error::NotYet);
    // A loss doesn't make "end" payable, which still answers NotYet. The failure is counted from
    // the outcome itself, with no successful "end" needed.
    report(false);
    EXPECT_EQ(send(me, "end").error(), Error::NotYet);
    EXPECT_EQ(me.hunter().play_records.quest_failure_count, 1u);
}

TEST_F(Quests, AnOutcomeThatComesBeforeTheStartChargesItsItemsOnceAndOneNeverSeenNothing)
{
    me.edit([](World&, Player& player) {
        player.gainItem(ItemId::Zeny, 10000);
        player.gainItem(ItemId::Crystal, 10000);
    });
    const auto funds = [&] { return me.itemCount(ItemId::Zeny) + me.itemCount(ItemId::Crystal); };
    const uint32_t before = funds();

    // A screen that never loaded, whose start request came late or never: nothing is charged, before or after.
    open(2, {member(me, {ItemId::Potion})});
    server->edit([&](World& world) {
        recordOutcome(world, room.id, {.hunterId = static_cast<int>(me.id), .cleared = false, .unseen = true});
    });
    // The start is still answered after the outcome, but the potion stays unpaid, because the
    // outcome was marked unseen.
    ASSERT_TRUE(send(me, "start").ok());
    EXPECT_EQ(funds(), before);
    EXPECT_EQ(send(me, "end").error(), Error::NotYet);

    // A clear that a slow link let come first is paid, and the start that follows only repeats its answer.
    open(2, {member(me, {ItemId::Potion})});
    report(true);
    // Read before the start is sent, so that the drop can only come from the outcome, and the
    // equal figure further down shows that the late start charged nothing.
    const uint32_t charged = funds();
    EXPECT_LT(charged, before);
    const auto start = ToJson(send(me, "start").as<QuestGameStartRequestResponseDto>());
    EXPECT_EQ(ToJson(send(me, "start").as<QuestGameStartRequestResponseDto>()), start);
    EXPECT_EQ(funds(), charged);
    EXPECT_TRUE(send(me, "end").ok());
    // The quest's pay comes with "end", not with the outcome, which had only taken the potion's
    // price.
    EXPECT_GT(funds(), charged);
}

TEST_F(Quests, AWinPaysWhatItsResultSaysAndOnlyOnce)
{
    // The offer is asked for before the room opens, since one of its helpers joins as a member.
    const auto offer =
        me.post("/quests/helpers/all/get", JsonObject().add("quest_id", 1).add("quest_type", 1)).as<QuestHelperDto>();
    ASSERT_EQ(offer.auto_helper_ids.size(), 3u);
    me.edit([](World& world, Player& player) {
        // One point short of the next level: if 100 are needed, 99 are given, so the win's
        // experience is sure to raise the level.
        player.gainExp(player.hunter.exp.next - 1);
        const ItemDto& boost = world.masters.get(master::Items, ItemId::ExpBoost);
        // Exactly the boost's price, in the currency it is sold for. Nothing is left of it after
        // the start, so the Zeny counted at the end is the quest's pay alone.
        player.gainItem(boost.buy_type == 1 ? ItemId::Zeny : ItemId::Crystal, boost.price);
    });
    open(1, {member(me, {ItemId::ExpBoost}), {offer.auto_helper_ids[0], true}});
    send(me, "start");
    // The continue and the potion are the figures that miss mission types 3 and 4 in the next
    // test. The combo of 7 is looked for in the play records below.
    report(true, {.seconds = 299, .maxCombo = 7, .continues = 1, .potions = 1});

    const auto result = send(me, "end").get<QuestResultDto>("rewards");
    const HunterDto after = me.hunter();
    const HunterExpDto before = result.before_hunter.exp;
    // The difference holds across the level-up, so the current experience runs on and is not set
    // back at a new level.
    EXPECT_EQ(after.exp.current - before.current, static_cast<int>(result.exp + result.exp_bonuses.at(0).bonus));
    ASSERT_FALSE(result.level_up.empty());
    // One entry for each level gained, from level 1: two entries would mean level 3.
    EXPECT_EQ(after.level, 1 + result.level_up.size());
    EXPECT_EQ(after.exp.next, static_cast<int>(result.level_up.back().next_exp));
    EXPECT_EQ(me.itemCount(ItemId::Zeny), result.gold + result.helper_bonuses.at(0).bonus);
    // The helper is no friend of the hunter's, and is paid for as such.
    server->edit([&](World& world) {
        const ItemDto& other = world.masters.get(master::Items, ItemId::OtherHelper);
        EXPECT_EQ(std::pair(result.helper_bonuses.at(0).item_id, result.helper_bonuses.at(0).bonus),
                  std::pair(other.id, other.price));
    });
    EXPECT_EQ(after.hunter_equips.weapon.level, result.equip_level_up.at(0).level_up.after.level);
    EXPECT_EQ(after.inventories.material.used, result.materials.size());
    EXPECT_EQ(after.play_records.max_combo, 7u);
    // A mission met now is logged once, and a new hunter has no older logs, so the two counts must
    // agree.
    EXPECT_EQ(std::ranges::count(result.missions, 1u, &QuestResultMissionsDto::result),
              std::ssize(me.rows(table::HunterQuestMissionLogs)));
    EXPECT_THAT(result.missions, testing::Contains(testing::Field(&QuestResultMissionsDto::result, 0u)));

    // "end" may be sent again by a client that missed the answer: it repeats the result, and the
    // hunter must not change.
    EXPECT_EQ(ToJson(send(me, "end").get<QuestResultDto>("rewards")), ToJson(result));
    EXPECT_EQ(ToJson(me.hunter()), ToJson(after));

    const auto monsters = [&] {
        return me.post("/hunters/{h}/records/monsters/all/get")
            .get<std::vector<MonsterRecordsDto>>("hunter_monster_records");
    };
    // Reading the records clears the badge, so the same request gives 1 and then 0. The list must
    // be fetched anew for each check, in this order.
    EXPECT_EQ(monsters().at(0).badge, 1);
    EXPECT_EQ(monsters().at(0).badge, 0);
}

TEST_F(Quests, EachKindOfQuestMissionIsMetAtItsFigureAndNotOneShort)
{
    constexpr Master<QuestMissionDto> QuestMissions{"quest_missions"};
    std::vector<QuestMissionDto> missions;
    // The missions are copied out, as they are used after this edit has ended, and inside later
    // ones.
    server->edit([&](World& world) {
        for (const auto& [id, mission] : world.masters.rows(QuestMissions))
            if (mission.quest_type == 1 && mission.quest_id <= 6)
                missions.push_back(mission);
    });
    // The figures that meet the mission just, and those that miss it by one.
    const auto edgesOf =
        [](const QuestMissionDto& mission) -> std::optional<std::pair<QuestStatistics, QuestStatistics>> {
        const int param = int(mission.param);
        QuestStatistics met, missed;
        switch (mission.type) {
        // Time is an upper limit, so the miss lies above it: with 120, 120 seconds meet the
        // mission and 121 don't. For the counts below the miss lies under the figure: with 10, 10
        // meet it and 9 don't.
        case 2: met.seconds = param, missed.seconds = param + 1; break;
        // Types 3 and 4 take no figure from the mission: the untouched statistics meet them, and a
        // single use misses.
        case 3: missed.continues = 1; break;
        case 4: missed.potions = 1; break;
        case 5: met.maxCombo = param, missed.maxCombo = param - 1; break;
        case 6: met.justGuards = param, missed.justGuards = param - 1; break;
        case 7: met.skills = param, missed.skills = param - 1; break;
        case 8: met.bursts = param, missed.bursts = param - 1; break;
        default: return std::nullopt;
        }
        return std::pair(met, missed);
    };
    // Guards against a silent pass: types without edges are skipped, so without this count a kind
    // absent from the content would go unnoticed.
    std::set<uint32_t> kinds;
    for (const QuestMissionDto& mission : missions) {
        const auto edges = edgesOf(mission);
        if (!edges)
            continue;
        SCOPED_TRACE(mission.name);
        kinds.insert(mission.type);
        const auto resultOf = [&](const QuestStatistics& statistics) {
            // As met for the first time: a mission met before is reported as such.
            me.edit([&](World& world, Player& player) {
                for (const QuestMissionDto& each : missions)
                    world.store.erase(table::HunterQuestMissionLogs, player.id(), each.id);
            });
            // Each try needs a room of its own, because a quest is paid only once and would repeat
            // its first result.
            open(int(mission.quest_id), {member(me)});
            send(me, "start");
            report(true, statistics);
            const auto result = send(me, "end").get<QuestResultDto>("rewards").missions;
            const auto found = std::ranges::find(result, mission.id, &QuestResultMissionsDto::id);
            // -1 when the mission isn't in the result at all, which fails against both 0 and 1 and
            // so can't pass for a miss.
            return found == result.end() ? -1 : int(found->result);
        };
        EXPECT_EQ(resultOf(edges->second), 0);
        EXPECT_EQ(resultOf(edges->first), 1);
    }
    EXPECT_EQ(kinds.size(), 7u) << "each kind is tried";
}

TEST_F(Quests, TheStoryAdvancesInOrderAndEndsOnItsLastQuest)
{
    const auto progress = [&] {
        const HunterDto hunter = me.hunter();
        return std::pair(hunter.achieved_area_id, hunter.achieved_area_quest_seq);
    };
    // A later quest cleared out of turn leaves the story where it began, at area 1 with no quest
    // done.
    clear(3);
    EXPECT_EQ(progress(), std::pair(1u, 0u));

    // The story is read as the difference from revision 0. The loop relies on its order, as it
    // looks at the next quest to tell where an area ends.
    auto story = me.difference<AreaQuestDto>("area_quests", 0)->updated;
    std::erase_if(story, [](const AreaQuestDto& quest) { return quest.mode != AreaQuestDto::NormalMode; });
    for (size_t i = 0; i < story.size(); ++i) {
        // A following quest with seq 1 starts a new area. The size is tested first, as the last
        // quest has no follower.
        const bool opensArea = i + 1 < story.size() && story[i + 1].seq == 1;
        EXPECT_EQ(clear(story[i].id).get<bool>("review_appeal"), opensArea);
        // Clearing the last quest of area 1 gives (2, 0), the next area with nothing done. The
        // story's very last quest opens no area, so progress rests on its own area and seq.
        EXPECT_EQ(progress(),
                  opensArea ? std::pair(story[i].area_id + 1, 0u) : std::pair(story[i].area_id, story[i].seq));
    }
}

TEST_F(Quests, OnlyRoomsThatCanBeJoinedAreListed)
{
    // The host of a locked room only, nearer the top than the open room's, is no open room's host on the map.
    ApiClient lockedHost = ApiClient::newHunter(server);
    ApiClient host = ApiClient::newHunter(server);
    const RoomInfo open{"open", 1, 1, static_cast<int>(host.id), 4, true, false, false, {member(host)}};
    // Five of the six copies are changed below, and rooms[3] stays as it is. That one and the
    // locked rooms[4] are the two to be listed.
    std::vector<RoomInfo> rooms(6, open);
    rooms[0].isMulti = false;
    rooms[1].started = true;
    // Full, as its one member fills the only place.
    rooms[2].maxMembers = 1;
    rooms[4].id = "locked";
    rooms[4].locked = true;
    rooms[4].hostHunterId = static_cast<int>(lockedHost.id);
    rooms[5].isPvP = true;
    // Nor the room of a host who blocked the one who looks.
    ApiClient blocker = ApiClient::newHunter(server);
    ASSERT_TRUE(blocker.post("/hunters/{h}/blocks/" + std::to_string(me.id) + "/register").ok());
    rooms.push_back(open);
    rooms.back().hostHunterId = static_cast<int>(blocker.id);
    const auto list = std::make_shared<const std::vector<RoomInfo>>(rooms);
    // The lambda holds its own shared pointer, so the list lives as long as the world may ask for
    // it.
    server->edit([&](World& world) { world.realm.rooms = [list] { return list; }; });

    // Pages of one room: the first has another after it, and the second, which shows the locked
    // room, is the last. Together they prove that exactly two are listed.
    const Answer first = me.post("/quests/all/get", JsonObject().add("limit", 1u).add("offset", 0u));
    EXPECT_EQ(first.get<uint32_t>("has_next"), 1u);
    EXPECT_EQ(first.get<std::vector<QuestRoomDto>>("quest_rooms").at(0).host_hunter.id, host.id);
    const Answer last = me.post("/quests/all/get", JsonObject().add("limit", 1u).add("offset", 1u));
    EXPECT_EQ(last.get<uint32_t>("has_next"), 0u);
    EXPECT_EQ(last.get<std::vector<QuestRoomDto>>("quest_rooms").at(0).locked, 1u);
    EXPECT_TRUE(me.post("/quests/friends/all/get").get<std::vector<QuestRoomDto>>("quest_rooms").empty());
    // The count is 3 where the list has two, so it goes by a wider rule than the list does.
    EXPECT_EQ(me.post("/quests/vezu/{h}/count").get<uint32_t>("vezu_room_count"), 3u);
    EXPECT_EQ(me.post("/quests/maps/info/get").as<QuestMapInfoDto>().hunters.at(0).current_room_id, "open");
}

TEST_F(Quests, TheMapShowsTheHostsOfOpenRoomsFirstAndAmongThemFriendsFirst)
{
    ApiClient stranger = ApiClient::newHunter(server);
    ApiClient pal = ApiClient::newHunter(server);
    me.post("/hunters/{h}/friends/" + std::to_string(pal.id) + "/request/create");
    pal.post("/hunters/{h}/friends/" + std::to_string(me.id) + "/request/update",
             JsonObject().add("state", FriendUpdateType::Accept));
    std::vector<RoomInfo> rooms;
    // The stranger's room is put first, so the friend can lead on the map only for being a friend,
    // not by the order of the rooms.
    for (const ApiClient* hostOf : {&stranger, &pal})
        rooms.push_back({"room" + std::to_string(hostOf->id),
                         1,
                         1,
                         static_cast<int>(hostOf->id),
                         4,
                         true,
                         false,
                         false,
                         {member(*hostOf)}});
    const auto list = std::make_shared<const std::vector<RoomInfo>>(rooms);
    server->edit([&](World& world) { world.realm.rooms = [list] { return list; }; });
    const auto hunters = me.post("/quests/maps/info/get").as<QuestMapInfoDto>().hunters;
    ASSERT_GE(hunters.size(), 2u);
    EXPECT_EQ(hunters[0].id, pal.id);
    EXPECT_EQ(hunters[1].id, stranger.id);
}

TEST_F(Quests, PlayersOfAQuestTogetherFindEachOtherInTheirHistoryNewestFirst)
{
    const auto history = [](ApiClient& client) {
        return client.post("/hunters/{h}/vezu/logs/all/get", JsonObject().add("limit", 50u).add("offset", 0u))
            .get<std::vector<HunterLiteDto>>("hunters");
    };
    // Every player starts and has an outcome before the first "end" is sent. A computer's helper
    // is always put in the room, to show that the history leaves it out.
    const auto play = [&](int questId, std::vector<ApiClient*> players) {
        const auto offer =
            me.post("/quests/helpers/all/get", JsonObject().add("quest_id", questId).add("quest_type", 1))
                .as<QuestHelperDto>();
        // The offer may hold other hunters as well; ids up to LastComputerHunterId are the
        // computer's.
        const auto computer = std::ranges::find_if(
            offer.auto_helper_ids, [](auto id) { return uint32_t(id) <= server::api::LastComputerHunterId; });
        ASSERT_NE(computer, offer.auto_helper_ids.end());
        std::vector<RoomMember> members{{int(*computer), true}};
        for (ApiClient* player : players)
            members.push_back(member(*player));
        open(questId, members);
        for (ApiClient* player : players) {
            send(*player, "start");
            server->edit([&](World& world) {
                recordOutcome(world, room.id, {static_cast<int>(player->id), true, {}});
            });
        }
        for (ApiClient* player : players)
            ASSERT_TRUE(send(*player, "end").ok());
    };
    ApiClient guest = ApiClient::newHunter(server, "あいぼう");
    ApiClient later = ApiClient::newHunter(server, "あとから");
    EXPECT_TRUE(history(me).empty());

    play(1, {&me, &guest});
    std::string questName;
    server->edit([&](World& world) { questName = Quest::find(world, 1, 1).value().name; });
    const auto seenByGuest = history(guest);
    ASSERT_EQ(seenByGuest.size(), 1u) << "the computer's helper is no partner";
    EXPECT_EQ(seenByGuest[0].id, me.id);
    EXPECT_EQ(seenByGuest[0].quest_name, questName);
    EXPECT_NEAR(double(seenByGuest[0].quested_at.value()), double(std::time(nullptr)), 60);

    // Moves the world's clock on between the two quests. Played within the same second, they would
    // carry equal times and their order would prove nothing.
    server->edit([](World& world) { world.realm.clockOffset += 60; });
    play(2, {&me, &later});
    const auto seenByMe = history(me);
    ASSERT_EQ(seenByMe.size(), 2u);
    EXPECT_EQ(seenByMe[0].id, later.id);
    EXPECT_EQ(seenByMe[1].id, guest.id);
    EXPECT_GT(seenByMe[0].quested_at, seenByMe[1].quested_at);
}

/// The room's own report of a quest, with a burst in it, alone and beside the computer's helpers.
class QuestBattle : public testing::TestWithParam<bool> {};

// The guest fights until the room ends the quest, and the bursts that the room reports are then
// compared with the mission, the play records and the hunter's own missions.
TEST_P(QuestBattle, ABurstInTheRoomCreditsTheQuestsBurstMission)
{
    using namespace QVN::Photon;
    using ExitGames::Common::Object;
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    // The guest joins under the id of "me", so what the room reports is credited to the hunter
    // that the requests below are made for.
    RoomGuest room(*server, int(me.id));
    constexpr int FirstBoss = 5;
    const std::string roomId = me.post("/quests/idgen").get<std::string>("quest_room_id");
    ASSERT_EQ(room.create(roomId, FirstBoss, "", false), 0);
    if (GetParam()) {
        std::vector<Object> helpers;
        for (const auto id :
             me.post("/quests/helpers/all/get", JsonObject().add("quest_id", FirstBoss).add("quest_type", 1))
                 .as<QuestHelperDto>()
                 .auto_helper_ids)
            helpers.push_back(Object(int(id)));
        // The helpers must be in the room before QuestStart is sent.
        room.send(SendCode::SupportNpcs, helpers);
        room.step();
        // One entry more than the helpers sent, so three helpers give 4.
        ASSERT_EQ(room.received(ReceiveCode::HunterUpdated).back().payload.size(), 1 + helpers.size());
    }
    room.send(SendCode::QuestStart);
    room.step();
    // No openRuns() is called here: the room itself must have opened the run by now, or this start
    // would fail.
    ASSERT_TRUE(me.post("/quests/" + roomId + "/game/{h}/start").ok());

    // Swings at the weapon's pace, as a player on AUTO does, taps BURST whenever the gauge allows, and goes on when it
    // falls.
    me.edit([](World&, Player& player) { player.gainItem(ItemId::Crystal, 1000); });
    QuestPlayer player(room, uint32_t(me.hunter().hunter_equips.weapon.weapon_type));
    player.load();
    constexpr float Frame = 1.0f / 30;
    // Up to 600 seconds of battle in steps of a thirtieth, about 18,000 of them, so a fight that
    // never ends fails below instead of hanging. The player acts before the room moves on in each
    // step.
    for (float spent = 0; spent < 600 && !player.isOver(); spent += Frame) {
        player.tick(Frame);
        room.step(Frame);
    }
    // Without a burst that really started, the counts below would have nothing to prove.
    ASSERT_TRUE(std::ranges::any_of(room.received(ReceiveCode::Burst), [&](const RoomGuest::Event& event) {
        return event.payload[0] == Object(nByte(BurstPhase::Start));
    }));
    const auto ends = room.received(ReceiveCode::QuestEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].payload[0], Object(nByte(EndState::Cleared)));
    // The room sends the count as a byte; it is widened here to compare with the hunter's record.
    const uint32_t bursts = ends[0].payload[10].as<nByte>();
    EXPECT_GE(bursts, 1u);

    const auto result = me.post("/quests/" + roomId + "/game/{h}/end").get<QuestResultDto>("rewards");
    constexpr uint32_t BurstMission = 100053;
    const auto burstMission = std::ranges::find(result.missions, BurstMission, &QuestResultMissionsDto::id);
    ASSERT_NE(burstMission, result.missions.end());
    EXPECT_EQ(burstMission->result, 1u) << "achieved now";
    // The hunter is new, so the total over all quests equals the bursts of this one.
    EXPECT_EQ(me.hunter().play_records.burst_count, bursts);
    constexpr uint32_t FirstBurstMission = 111;
    const auto missions = me.rows(table::HunterMissions);
    const auto first = std::ranges::find(missions, FirstBurstMission, &HunterMissionDto::id);
    ASSERT_NE(first, missions.end());
    EXPECT_EQ(first->state, MissionProgressDto::Achieved);
}

// Bool() runs the battle with false and then true, and the names tell the two apart in the test's
// output.
INSTANTIATE_TEST_SUITE_P(, QuestBattle, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithHelpers" : "Alone"; });
