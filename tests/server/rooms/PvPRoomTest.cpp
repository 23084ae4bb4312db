#include "server/rooms/PvPRoom.h"
#include "game/records/PvPDtos.h"
#include "game/records/QuestDtos.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/RoomGuest.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::Photon;
using namespace ExitGames::Common;
using support::RoomGuest;
namespace Wire = ExitGames::Photon;
using server::rooms::Duel;

/// A duel's room, played by bare room clients.
class PvPRooms : public testing::Test {
protected:
    RoomGuest& newGuest() { return guests.emplace_back(*server, support::ApiClient::newHunter(server).id); }

    void step(float seconds = 2.0f / 30)
    {
        for (float spent = 0; spent < seconds; spent += 1.0f / 30) {
            server->stepRooms(1.0f / 30);
            for (RoomGuest& guest : guests)
                guest.client.service();
        }
    }

    static std::vector<int> field(const std::vector<RoomGuest::Event>& events, int key)
    {
        std::vector<int> values;
        for (const RoomGuest::Event& event : events)
            values.push_back(event.payload[key].as<nByte>());
        return values;
    }

    /// The party of the last hunter update, as {player, hunter id, slot}.
    static std::vector<std::tuple<int, int, int>> party(const RoomGuest& guest)
    {
        std::vector<std::tuple<int, int, int>> seats;
        const Hashtable party = guest.received(ReceiveCode::HunterUpdated).back().payload;
        for (const auto& [key, hunter] : party) {
            const Hashtable& state = hunter.as<Hashtable>();
            seats.emplace_back(state[HunterKey::PlayerId].as<int>(), state[HunterKey::HunterId].as<int>(),
                               state[HunterKey::RoomPositionNo].as<nByte>());
        }
        return seats;
    }

    std::vector<std::string> listed(support::ApiClient& client)
    {
        std::vector<std::string> ids;
        for (const auto& room :
             client.post("/pvp/matching/list/get").get<std::vector<QVN::Model::Dto::PvPRoomDto>>("pvp_rooms"))
            ids.push_back(room.id);
        return ids;
    }

    support::TestServer server;
    std::deque<RoomGuest> guests;
};

TEST_F(PvPRooms, TwoHuntersMeetWithTheHostFirstAndReadyCrossesToBoth)
{
    RoomGuest& host = newGuest();
    RoomGuest& guest = newGuest();
    ASSERT_EQ(host.createDuel("pvp-1"), 0);
    ASSERT_EQ(guest.joinDuel("pvp-1"), 0);
    step();
    for (const RoomGuest* each : {&host, &guest})
        EXPECT_THAT(party(*each),
                    testing::ElementsAre(std::tuple(1, host.hunterId, 0), std::tuple(2, guest.hunterId, 1)));

    // Every ready update is answered to both, also one that changes nothing.
    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    for (const RoomGuest* each : {&host, &guest}) {
        EXPECT_THAT(field(each->received(ReceiveCode::PvPMatchingReadyUpdate), 0), testing::ElementsAre(1, 1));
        EXPECT_EQ(each->received(ReceiveCode::PvPMatchingReadyUpdate).back().sender, 1);
    }

    guest.send(SendCode::ChatMessage, {JString(L"よろしく")});
    step();
    for (const RoomGuest* each : {&host, &guest})
        EXPECT_EQ(each->received(ReceiveCode::ChatMessage).at(0).payload[0], Object(JString(L"よろしく")));

    EXPECT_TRUE(host.received(ReceiveCode::QuestStart).empty());
    guest.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    for (const RoomGuest* each : {&host, &guest}) {
        ASSERT_EQ(each->received(ReceiveCode::QuestStart).size(), 1u);
        const Hashtable start = each->received(ReceiveCode::QuestStart).at(0).payload;
        EXPECT_EQ(start[0].as<Hashtable>()[HunterKey::HunterId], Object(host.hunterId));
        EXPECT_EQ(start[1].as<Hashtable>()[HunterKey::Speed], Object(1.0f));
        for (const int key : {11, 12, 21, 22, 23, 24, 25, 30, 41, 42})
            EXPECT_TRUE(start[key].is<nByte>()) << key;
    }
}

TEST_F(PvPRooms, AFullMissingOrAbandonedRoomIsRefusedWithTheCodeThatMatchingPassesOver)
{
    RoomGuest& host = newGuest();
    RoomGuest& guest = newGuest();
    RoomGuest& third = newGuest();
    EXPECT_EQ(host.createDuel("1"), Wire::Error::RoomRefused);
    EXPECT_EQ(host.create("pvp-2", 1), Wire::Error::RoomRefused);
    ASSERT_EQ(host.createDuel("pvp-2"), 0);
    EXPECT_EQ(third.join("pvp-2"), Wire::Error::RoomRefused);
    EXPECT_EQ(third.joinDuel("pvp-3"), Wire::Error::NoSuchRoom);
    ASSERT_EQ(guest.joinDuel("pvp-2"), 0);
    EXPECT_EQ(third.joinDuel("pvp-2"), Wire::Error::NoSuchRoom);

    // The guest left behind hears that the host went, and nobody else may come in.
    host.client.opLeaveRoom();
    step();
    EXPECT_THAT(party(guest), testing::ElementsAre(std::tuple(2, guest.hunterId, 1)));
    EXPECT_EQ(third.joinDuel("pvp-2"), Wire::Error::NoSuchRoom);
}

TEST_F(PvPRooms, OnlyRoomsWhoseHostWaitsAloneAreListed)
{
    auto hostClient = support::ApiClient::newHunter(server);
    auto guestClient = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, hostClient.id);
    RoomGuest& guest = guests.emplace_back(*server, guestClient.id);
    const std::string room = hostClient.post("/pvp/idgen").get<std::string>("pvp_room_id");
    ASSERT_EQ(host.createDuel(room), 0);
    EXPECT_THAT(listed(guestClient), testing::ElementsAre(room));
    EXPECT_THAT(listed(hostClient), testing::IsEmpty());
    EXPECT_EQ(hostClient.post("/quests/all/get").get<std::vector<QVN::Model::Dto::QuestRoomDto>>("quest_rooms").size(),
              0u);

    ASSERT_EQ(guest.joinDuel(room), 0);
    EXPECT_THAT(listed(guestClient), testing::IsEmpty());
    guest.client.opLeaveRoom();
    step();
    EXPECT_THAT(party(host), testing::ElementsAre(std::tuple(1, host.hunterId, 0)));
    EXPECT_THAT(listed(guestClient), testing::ElementsAre(room));
    host.client.opLeaveRoom();
    step();
    EXPECT_THAT(listed(guestClient), testing::IsEmpty());
}

TEST_F(PvPRooms, AHostAloneMeetsAComputerOpponentThatIsReadyInItsTurn)
{
    auto hostClient = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, hostClient.id);
    ASSERT_EQ(host.createDuel("pvp-4"), 0);
    step(server::rooms::PvPRoom::kComputerAfterSeconds - 1);
    EXPECT_EQ(party(host).size(), 1u);
    step(2);
    ASSERT_EQ(party(host).size(), 2u);
    const auto [player, hunterId, slot] = party(host)[1];
    EXPECT_LT(player, 0);
    EXPECT_THAT(hunterId, testing::AllOf(testing::Ge(1000), testing::Le(9999)));
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(hostClient.post("/pvp/hunters/" + std::to_string(hunterId) + "/get")
                  .as<QVN::Model::Dto::PvPHunterDto>()
                  .hunter_id,
              uint32_t(hunterId));

    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    EXPECT_TRUE(host.received(ReceiveCode::QuestStart).empty());
    step(server::rooms::PvPRoom::kComputerReadySeconds + 0.1f);
    const auto readies = host.received(ReceiveCode::PvPMatchingReadyUpdate);
    ASSERT_EQ(readies.size(), 2u);
    EXPECT_EQ(readies[1].sender, player);
    EXPECT_EQ(host.received(ReceiveCode::QuestStart).size(), 1u);
}

/// Two hunters in a started duel, in a room named by the game server as matching does.
class PvPDuels : public PvPRooms {
protected:
    void SetUp() override
    {
        ASSERT_EQ(host.createDuel(room), 0);
        ASSERT_EQ(guest.joinDuel(room), 0);
        step();
        bothSay(SendCode::PvPMatchingReadyUpdate, nByte(PvPReadyType::Ready));
    }

    void bothSay(SendCode code, nByte value)
    {
        host.send(code, {value});
        guest.send(code, {value});
        step();
    }

    void fight()
    {
        bothSay(SendCode::QuestReady, nByte(ReadyKind::Loaded));
        bothSay(SendCode::QuestReady, nByte(ReadyKind::WaveReady));
    }

    /// The defender's own report of a hit by the other: state, result, stamina, attack type, level.
    void reportHit(RoomGuest& defender, int result, int stamina = 100, int type = 1, int level = 0)
    {
        defender.send(SendCode::PvPHunterDefenceCheck,
                      {nByte(1), nByte(result), nByte(stamina), nByte(type), nByte(level)});
        step();
    }

    static int hpIn(const Hashtable& state) { return state[HunterKey::Hp].as<int>(); }

    /// What the result screen of `client` shows after the round that has just ended.
    static QVN::Model::Dto::PvPResultDto resultFor(support::ApiClient& client, const std::string& room)
    {
        return client.post("/pvp/" + room + "/game/{h}/end").as<QVN::Model::Dto::PvPResultDto>();
    }

    void knockOut(RoomGuest& loser)
    {
        for (int hit = 0; hit < 200 && loser.received(ReceiveCode::PvPEnd).empty(); ++hit)
            reportHit(loser, 0);
    }

    support::ApiClient hostClient = support::ApiClient::newHunter(server);
    support::ApiClient guestClient = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, hostClient.id);
    RoomGuest& guest = guests.emplace_back(*server, guestClient.id);
    const std::string room = hostClient.post("/pvp/idgen").get<std::string>("pvp_room_id");
};

TEST_F(PvPDuels, TheStartCarriesWholeStatesThatMoveAndARematchCarriesThemAgain)
{
    const auto checkStart = [&](size_t count) {
        for (RoomGuest* each : {&host, &guest}) {
            const auto starts = each->received(ReceiveCode::QuestStart);
            ASSERT_EQ(starts.size(), count);
            for (const int seat : {0, 1}) {
                const Hashtable state = starts.back().payload[seat].as<Hashtable>();
                EXPECT_GT(hpIn(state), 0);
                EXPECT_EQ(hpIn(state), state[HunterKey::MaxHp].as<int>());
                EXPECT_EQ(state[HunterKey::Speed].as<float>(), 1.0f);
                EXPECT_EQ(state[HunterKey::SkillChargeSpeed].as<float>(), 1.0f);
            }
            EXPECT_THAT(field(starts, 41), testing::Each(testing::Gt(0)));
        }
    };
    checkStart(1);
    fight();
    reportHit(guest, 0);
    // Readies count for nothing during a duel.
    bothSay(SendCode::PvPMatchingReadyUpdate, nByte(PvPReadyType::Ready));
    checkStart(1);

    step(Duel::kSeconds + 1);
    ASSERT_EQ(host.received(ReceiveCode::PvPEnd).size(), 1u);
    bothSay(SendCode::PvPMatchingReadyUpdate, nByte(PvPReadyType::Ready));
    checkStart(2);
}

TEST_F(PvPDuels, LoadingAndTheCountDownEachWaitForBothAndAReadyBeforeItsTurnIsLost)
{
    host.send(SendCode::QuestReady, {nByte(ReadyKind::Loaded)});
    guest.send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
    step();
    EXPECT_TRUE(host.received(ReceiveCode::QuestReady).empty());

    guest.send(SendCode::QuestReady, {nByte(ReadyKind::Loaded)});
    step();
    host.send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
    step();
    for (RoomGuest* each : {&host, &guest})
        EXPECT_THAT(field(each->received(ReceiveCode::QuestReady), 0), testing::ElementsAre(ReadyKind::Loaded));

    guest.send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
    step();
    for (RoomGuest* each : {&host, &guest})
        EXPECT_THAT(field(each->received(ReceiveCode::QuestReady), 0),
                    testing::ElementsAre(ReadyKind::Loaded, ReadyKind::WaveReady));
}

TEST_F(PvPDuels, MotionsReachTheOpponentAloneAndAnAttackThatLandsSpendsStamina)
{
    // Before the fight nothing is passed on.
    host.send(SendCode::HunterAttackStart, {nByte(1)});
    step();
    EXPECT_TRUE(guest.received(ReceiveCode::HunterAttackStart).empty());
    fight();

    const std::tuple<SendCode, ReceiveCode, nByte> relays[] = {
        {SendCode::HunterAttackStart, ReceiveCode::HunterAttackStart, 3},
        {SendCode::HunterDefenceAnime, ReceiveCode::HunterDefenceAnime, 1},
        {SendCode::HunterSkillAnimation, ReceiveCode::HunterSkillAnimation, 1},
        {SendCode::HunterSkillChargeLevel, ReceiveCode::HunterSkillChargeLevel, 2},
    };
    for (const auto& [sent, received, value] : relays) {
        SCOPED_TRACE(int(sent));
        host.send(sent, {value});
        step();
        const auto events = guest.received(received);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].sender, 1);
        EXPECT_EQ(events[0].payload[0].as<nByte>(), value);
        EXPECT_TRUE(host.received(received).empty());
    }

    host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(80)});
    step();
    for (RoomGuest* each : {&host, &guest}) {
        const auto successes = each->received(ReceiveCode::PvPAttackSuccess);
        ASSERT_EQ(successes.size(), 1u);
        EXPECT_EQ(successes[0].sender, 1);
        EXPECT_EQ(successes[0].payload[0].as<nByte>(), 1);
        EXPECT_LE(successes[0].payload[1].as<nByte>(), 80);
    }
}

TEST_F(PvPDuels, TheDefendersReportOfAHitDecidesTheDamageTheStaminaAndWhoFlinches)
{
    fight();
    struct Case {
        int result;
        bool wounds;
        int stamina;
        int defenderFlinches;
        int attackerFlinches;
    };
    // A plain hit, a guard (which costs stamina), a just guard (which staggers the attacker), a broken charge.
    const Case cases[] = {{0, true, 90, 1, 0}, {1, true, 80, 0, 0}, {2, false, 90, 0, 1}, {3, true, 90, 0, 0}};
    int hp = 0;
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& each = cases[index];
        SCOPED_TRACE(each.result);
        reportHit(guest, each.result, 90);
        for (RoomGuest* watcher : {&host, &guest}) {
            const auto damages = watcher->received(ReceiveCode::PvPReceiveDamage);
            ASSERT_EQ(damages.size(), index + 1);
            const Hashtable& damage = damages.back().payload;
            EXPECT_EQ(damages.back().sender, 2);
            EXPECT_EQ(damage[4].as<nByte>(), each.result);
            EXPECT_EQ(damage[5].as<nByte>(), each.stamina);
            EXPECT_EQ(damage[9].as<nByte>(), each.defenderFlinches);
            EXPECT_EQ(damage[10].as<nByte>(), each.attackerFlinches);
            const int before = index == 0 ? damage[1].as<Hashtable>()[HunterKey::MaxHp].as<int>() : hp;
            if (watcher == &guest)
                hp = hpIn(damage[1].as<Hashtable>());
            EXPECT_EQ(hpIn(damage[1].as<Hashtable>()) < before, each.wounds);
            EXPECT_EQ(hpIn(damage[3].as<Hashtable>()), damage[3].as<Hashtable>()[HunterKey::MaxHp].as<int>());
        }
    }
}

TEST_F(PvPDuels, TheClockCountsDownFromNinetyAndAnEvenTimeOutIsADraw)
{
    fight();
    step(3.05f);
    std::vector<int> remaining;
    for (const RoomGuest::Event& event : host.received(ReceiveCode::ElapsedTime))
        remaining.push_back(event.payload[0].as<int>());
    EXPECT_THAT(remaining, testing::ElementsAre(89, 88, 87));
    step(Duel::kSeconds);
    for (RoomGuest* each : {&host, &guest}) {
        const auto ends = each->received(ReceiveCode::PvPEnd);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].payload[0].as<nByte>(), int(Duel::End::Draw));
        EXPECT_EQ(each->received(ReceiveCode::ElapsedTime).back().payload[0].as<int>(), 0);
    }
}

TEST_F(PvPDuels, HitsUntilAKnockOutEndTheDuelForTheAttackerAndTheRoomStaysForTheResult)
{
    fight();
    knockOut(guest);
    const auto ends = host.received(ReceiveCode::PvPEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].payload[0].as<nByte>(), int(Duel::End::KnockOut));
    EXPECT_EQ(ends[0].payload[1].as<int>(), host.hunterId);
    EXPECT_EQ(hpIn(guest.received(ReceiveCode::PvPReceiveDamage).back().payload[1].as<Hashtable>()), 0);

    // Nothing more lands, and the clock has stopped.
    const size_t damages = host.received(ReceiveCode::PvPReceiveDamage).size();
    reportHit(host, 0);
    step(2);
    EXPECT_EQ(host.received(ReceiveCode::PvPReceiveDamage).size(), damages);
    EXPECT_TRUE(host.isConnected && guest.isConnected);
}

TEST_F(PvPDuels, EachRoundReachesTheGameServerOnceAndARematchIsARoundOfItsOwn)
{
    using QVN::Model::Dto::PvPHistoryDto;
    using QVN::Model::Dto::PvPHistoryResultType;
    using QVN::Model::Dto::PvPResultDto;
    const auto medalsOf = [](support::ApiClient& client) {
        return client.post("/pvp/hunters/{h}/get").as<QVN::Model::Dto::PvPHunterDto>().battle_coin;
    };
    const auto historyOf = [](support::ApiClient& client) {
        std::vector<PvPHistoryResultType> outcomes;
        for (const auto& row : client.post("/pvp/histories/all/get").get<std::vector<PvPHistoryDto>>("histories"))
            outcomes.push_back(row.pvp_result);
        return outcomes;
    };
    const uint32_t medals = medalsOf(hostClient);
    EXPECT_EQ(guestClient.post("/pvp/" + room + "/game/{h}/end").error(), server::api::Error::NotFound);

    fight();
    knockOut(guest);
    for (support::ApiClient* side : {&hostClient, &guestClient}) {
        // Asking again, as a retried result screen does, changes nothing.
        for (int times = 0; times < 2; ++times) {
            const PvPResultDto result = resultFor(*side, room);
            EXPECT_EQ(result.defeat_type, PvPResultDto::Decided);
            EXPECT_EQ(result.winner_hunter_id, hostClient.id);
            EXPECT_EQ(result.player_1.hunter, hostClient.id);
            EXPECT_EQ(result.player_2.hunter, guestClient.id);
            EXPECT_TRUE(result.player_1.after_rank.has_value());
        }
    }
    const uint32_t won = resultFor(hostClient, room).player_1.add_battle_coin;
    EXPECT_GT(won, 0u);
    EXPECT_EQ(medalsOf(hostClient), medals + won);
    EXPECT_THAT(historyOf(guestClient), testing::ElementsAre(PvPHistoryResultType::Lose));

    // Both ask for a rematch, which this time runs out evenly.
    bothSay(SendCode::PvPMatchingReadyUpdate, nByte(PvPReadyType::Ready));
    fight();
    step(Duel::kSeconds + 1);
    ASSERT_EQ(guest.received(ReceiveCode::PvPEnd).size(), 2u);
    const PvPResultDto rematch = resultFor(guestClient, room);
    EXPECT_EQ(rematch.defeat_type, PvPResultDto::Draw);
    EXPECT_EQ(rematch.winner_hunter_id, 0u);
    EXPECT_EQ(medalsOf(hostClient), medals + won + rematch.player_1.add_battle_coin);
    EXPECT_THAT(historyOf(guestClient), testing::ElementsAre(PvPHistoryResultType::Draw, PvPHistoryResultType::Lose));
    EXPECT_THAT(historyOf(hostClient), testing::ElementsAre(PvPHistoryResultType::Draw, PvPHistoryResultType::Win));
}

TEST_F(PvPDuels, APlayerWhoLeavesMidDuelLeavesTheOtherAlone)
{
    fight();
    guest.client.opLeaveRoom();
    step();
    const auto lost = host.received(ReceiveCode::PvPHunterDisconnected);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].sender, 2);
    step(Duel::kSeconds + 1);
    EXPECT_TRUE(host.received(ReceiveCode::PvPEnd).empty());
}

TEST_F(PvPRooms, TheComputerOpponentFightsByTheSameRules)
{
    RoomGuest& host = newGuest();
    ASSERT_EQ(host.createDuel("pvp-8"), 0);
    step(server::rooms::PvPRoom::kComputerAfterSeconds + 1);
    ASSERT_EQ(party(host).size(), 2u);
    const int computer = std::get<0>(party(host)[1]);
    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step(server::rooms::PvPRoom::kComputerReadySeconds + 0.1f);
    ASSERT_EQ(host.received(ReceiveCode::QuestStart).size(), 1u);
    // It needs no loading and counts down at once.
    host.send(SendCode::QuestReady, {nByte(ReadyKind::Loaded)});
    step();
    host.send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
    step();
    ASSERT_EQ(host.received(ReceiveCode::QuestReady).size(), 2u);

    // It attacks, guards and charges where the player sees it, and takes the player's hits itself.
    size_t damages = 0;
    for (int second = 0; second < 40; ++second) {
        host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        step(1);
        damages = host.received(ReceiveCode::PvPReceiveDamage).size();
    }
    EXPECT_FALSE(host.received(ReceiveCode::HunterAttackStart).empty());
    EXPECT_FALSE(host.received(ReceiveCode::HunterDefenceAnime).empty());
    EXPECT_FALSE(host.received(ReceiveCode::HunterSkillAnimation).empty());
    for (const auto code : {ReceiveCode::HunterAttackStart, ReceiveCode::HunterSkillAnimation})
        EXPECT_EQ(host.received(code).front().sender, computer);
    ASSERT_GT(damages, 0u);
    const auto results = field(host.received(ReceiveCode::PvPReceiveDamage), 4);
    EXPECT_THAT(results, testing::Contains(0));
    EXPECT_THAT(results, testing::Contains(testing::Ne(0)));
    EXPECT_EQ(host.received(ReceiveCode::PvPReceiveDamage).front().sender, computer);
}

} // namespace
