#include "server/rooms/PvPRoom.h"
#include "game/records/PvPDtos.h"
#include "game/records/QuestDtos.h"
#include "server/api/Gear.h"
#include "server/rooms/battle/BattleMasters.h"
#include "server/rooms/battle/Pace.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/PacedCombo.h"
#include "tests/support/server/RoomGuest.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using namespace QVN::Photon;
using namespace ExitGames::Common;
using support::RoomGuest;
namespace Wire = ExitGames::Photon;
using server::rooms::Duel;
using server::rooms::secondsOf;
using WeaponType = QVN::Model::Dto::WeaponTypeDto;

constexpr float kFrame = 1.0f / 30;

/// The rows that the room and the players' games time their motions by.
const server::rooms::BattleMasters& masters()
{
    static const auto loaded = server::rooms::BattleMasters::load(
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "masters");
    return loaded;
}

const WeaponType& weaponOf(support::ApiClient& client)
{
    const WeaponType* weapon =
        server::rooms::findRow(masters().weaponTypes, uint32_t(client.hunter().hunter_equips.weapon.weapon_type));
    if (!weapon)
        throw std::runtime_error("the hunter has no weapon");
    return *weapon;
}

/// The art of the hunter's weapon.
const QVN::Model::Dto::SkillDto& artOf(support::TestServer& server, support::ApiClient& client)
{
    const uint32_t equip = client.hunter().hunter_equips.weapon.equip_id;
    uint32_t skillId = 0;
    server->edit(
        [&](server::api::World& world) { skillId = world.masters.get(server::api::master::Equips, equip).skill_id; });
    const auto* skill = server::rooms::findRow(masters().skills, skillId);
    if (!skill)
        throw std::runtime_error("the hunter's weapon has no art");
    return *skill;
}

/// An answer that a player's game owes to a blow of the opponent's: due once the blow reaches its frame, in seconds.
struct Answer {
    float in = 0;
    nByte attack = 0;
    nByte type = 0;
    nByte level = 0;
};

/// A player's game in a duel as the room hears it: it plays its combo at the weapon's pace, and a flinch cuts the combo
/// short. It answers each of the opponent's blows as the blow reaches its frame, unless it keeps silent: with a guard
/// that it raises for the blow, or with a hit. The opponent holds the same weapon, unless another is given.
struct PacedPlayer {
    PacedPlayer(RoomGuest& guest, int player, const WeaponType& weapon, bool answers = true,
                int guard = QVN::Photon::GuardResult::Guarded, bool attacks = true)
        : guest(guest), player(player), answers(answers), guard(guard), attacks(attacks), combo(guest, weapon),
          opponent(&weapon)
    {
    }

    RoomGuest& guest;
    int player;
    bool answers;
    int guard;
    bool attacks;
    support::PacedCombo combo;
    const WeaponType* opponent;
    int opponentCharge = 0;
    /// It answers with its guard result and never raises a guard.
    bool claims = false;
    /// Seconds before each blow's frame that it answers, though never before the blow begins.
    float early = 0;
    size_t seen = 0;
    std::vector<Answer> answersDue;

    const auto& step(int number) const { return combo.step(number); }

    void tick(float dt)
    {
        for (; seen < guest.events.size(); ++seen)
            _hear(guest.events[seen]);
        for (Answer& due : answersDue)
            due.in -= dt;
        std::erase_if(answersDue, [this](const Answer& due) {
            if (due.in <= 0)
                _answer(due.attack, due.type, due.level);
            return due.in <= 0;
        });
        if (attacks)
            combo.play(dt);
    }

    void _answer(nByte attack, nByte type, nByte level)
    {
        const auto& weapon = combo.weapon();
        const bool guards = guard != QVN::Photon::GuardResult::Hit && !claims;
        if (guards)
            guest.send(SendCode::HunterDefenceAnime, {nByte(QVN::Photon::GuardMotion::Up)});
        guest.send(SendCode::PvPHunterDefenceCheck, {attack, nByte(guard), nByte(int(combo.stamina)), type, level});
        if (!guards)
            return;
        guest.send(SendCode::HunterDefenceAnime, {nByte(QVN::Photon::GuardMotion::Down)});
        combo.stop(secondsOf(weapon.motions.guard.detection.whole.end + weapon.motions.guard_back.detection.whole.end));
    }

    void _hear(const RoomGuest::Event& event)
    {
        if (event.code == ReceiveCode::PvPAttackSuccess && event.sender == player)
            combo.stamina = event.payload[1].as<nByte>();
        if (event.code == ReceiveCode::PvPReceiveDamage) {
            const bool target = event.sender == player;
            if (target)
                combo.stamina = event.payload[5].as<nByte>();
            if (event.payload[target ? 9 : 10].as<nByte>() != 0)
                combo.stop(secondsOf(combo.weapon().motions.damage.small.adjust));
        }
        if (event.sender == player || !answers)
            return;
        if (event.code == ReceiveCode::HunterSkillChargeLevel)
            opponentCharge = event.payload[0].as<nByte>();
        // A new motion of the opponent's cuts short one that has not hit yet.
        if (event.code == ReceiveCode::HunterAttackStart) {
            const nByte number = event.payload[0].as<nByte>();
            std::erase_if(answersDue, [](const Answer& due) { return due.type == 1; });
            answersDue.push_back(
                {std::max(secondsOf(opponent->motions.attacks.at(number - 1u).detection.start) - early, 0.0f), number,
                 1, 0});
        }
        if (event.code == ReceiveCode::HunterSkillAnimation &&
            event.payload[0].as<nByte>() == nByte(HunterSkillAnimationType::Release))
            answersDue.push_back({std::max(secondsOf(opponent->motions.skill.attack.detection.start) - early, 0.0f), 0,
                                  2, nByte(opponentCharge)});
    }
};

/// A new player's game against the computer, played well, as the room hears it. It fights in combos; once it sees the
/// opponent begin a blow it raises its guard, after a hand's reaction to what it sees and once any reel of its own has
/// played out, as its game raises none before, and holds it for as long as the opponent's motion plays; it answers each
/// blow as the blow hits, by the guard that it has up, judged as its game judges it; and it taps while it is stunned.
/// No two games are played alike: it draws its reactions from its own seed.
struct NewHunter {
    NewHunter(RoomGuest& guest, int player, const WeaponType& weapon, const WeaponType& opponent, uint32_t seed)
        : guest(guest), player(player), combo(guest, weapon), opponent(opponent), dice(seed)
    {
    }

    RoomGuest& guest;
    int player;
    support::PacedCombo combo;
    const WeaponType& opponent;
    std::mt19937 dice;

    /// Seconds from the sight of a blow's beginning to the guard button's press.
    static constexpr float kFastestReaction = 0.3f;
    static constexpr float kSlowestReaction = 0.6f;
    static constexpr float kTapSeconds = 0.12f;

    std::optional<float> raiseIn; ///< Until the guard button is pressed.
    float reelLeft = 0;
    std::optional<float> guardedFor; ///< Since the guard was raised.
    float holdFor = 0; ///< How much longer the guard stays up: as long as the motions that it was raised for play.
    int opponentCharge = 0;
    bool stunned = false;
    float tapIn = 0;
    size_t seen = 0;
    std::vector<Answer> answersDue;

    void tick(float dt)
    {
        for (; seen < guest.events.size(); ++seen)
            _hear(guest.events[seen]);
        reelLeft -= dt;
        if (stunned) {
            if ((tapIn -= dt) <= 0) {
                guest.send(SendCode::PvPButtonTapWhileStun);
                tapIn = kTapSeconds;
            }
        } else if (raiseIn && (*raiseIn -= dt) <= 0 && reelLeft <= 0) {
            raiseIn.reset();
            guardedFor = 0;
            combo.stop();
            guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
        } else if (guardedFor && (holdFor -= dt) <= 0) {
            _lower();
        }
        if (guardedFor) {
            *guardedFor += dt;
            combo.stamina = std::max(combo.stamina - float(combo.weapon().motions.guard.stamina) * dt, 0.0f);
        }
        for (Answer& due : answersDue)
            due.in -= dt;
        std::erase_if(answersDue, [this](const Answer& due) {
            if (due.in <= 0)
                _answer(due);
            return due.in <= 0;
        });
        if (!stunned && !guardedFor && !raiseIn)
            combo.play(dt);
    }

    void _lower()
    {
        guardedFor.reset();
        guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Down)});
        combo.stop(secondsOf(combo.weapon().motions.guard_back.detection.whole.end));
    }

    /// The blow will have played out in `seconds`: the guard goes up, unless it is up already, and stays for it.
    void _guardFor(float seconds)
    {
        if (!guardedFor && !raiseIn && !stunned)
            raiseIn = std::uniform_real_distribution(kFastestReaction, kSlowestReaction)(dice);
        holdFor = std::max(holdFor, seconds);
    }

    void _answer(const Answer& due)
    {
        const auto& guard = combo.weapon().motions.guard;
        const bool isSkill = due.type == nByte(PvPHunterDefenceCheckAttackType::Skill);
        int result = GuardResult::Hit;
        if (guardedFor && combo.stamina > 0 && *guardedFor >= secondsOf(guard.detection.whole.end)) {
            const int frames = isSkill ? Duel::kSkillJustGuardFrames : Duel::kJustGuardFrames;
            const float held = *guardedFor - secondsOf(guard.detection.whole.end);
            const bool just = held < float(frames - 1) * server::rooms::Pace::kGuardHoldSeconds &&
                              (!isSkill || std::uniform_int_distribution(0, 99)(dice) < 50);
            result = just ? GuardResult::JustGuarded : GuardResult::Guarded;
        }
        guest.send(SendCode::PvPHunterDefenceCheck,
                   {due.attack, nByte(result), nByte(int(combo.stamina)), due.type, due.level});
    }

    void _hear(const RoomGuest::Event& event)
    {
        if (event.code == ReceiveCode::PvPAttackSuccess && event.sender == player)
            combo.stamina = event.payload[1].as<nByte>();
        if (event.code == ReceiveCode::HunterStatusUpdate && event.sender == player) {
            const Hashtable state = event.payload[PairKey::State].as<Hashtable>();
            const bool wasStunned = std::exchange(stunned, state[HunterKey::Stunned].as<nByte>() != 0);
            if (stunned) {
                guardedFor.reset();
                raiseIn.reset();
                combo.stop();
            } else if (wasStunned) {
                // It gets up before it can swing again.
                combo.stop(server::rooms::Pace::kGetUpSeconds);
            }
        }
        if (event.code == ReceiveCode::PvPReceiveDamage) {
            const bool target = event.sender == player;
            if (target)
                combo.stamina = event.payload[5].as<nByte>();
            // A reel drops the guard, which is raised again once the reel is over.
            if (event.payload[target ? 9 : 10].as<nByte>() != 0) {
                reelLeft = secondsOf(combo.weapon().motions.damage.small.adjust);
                if (guardedFor) {
                    guardedFor.reset();
                    raiseIn = 0;
                }
                combo.stop(reelLeft);
            }
        }
        if (event.sender == player)
            return;
        if (event.code == ReceiveCode::HunterSkillChargeLevel)
            opponentCharge = event.payload[0].as<nByte>();
        if (event.code == ReceiveCode::HunterAttackStart) {
            const auto& step = opponent.motions.attacks.at(event.payload[0].as<nByte>() - 1u);
            std::erase_if(answersDue, [](const Answer& due) { return due.type == 1; });
            answersDue.push_back({secondsOf(step.detection.start), event.payload[0].as<nByte>(), 1, 0});
            _guardFor(secondsOf(step.detection.end));
        }
        if (event.code == ReceiveCode::HunterSkillAnimation &&
            event.payload[0].as<nByte>() == nByte(HunterSkillAnimationType::Release)) {
            const auto& art = opponent.motions.skill.attack;
            answersDue.push_back({secondsOf(art.detection.start), 0, 2, nByte(opponentCharge)});
            _guardFor(secondsOf(art.detection.end));
        }
    }
};

/// A duel's room, played by bare room clients.
class PvPRooms : public testing::Test {
protected:
    RoomGuest& newGuest() { return guests.emplace_back(*server, support::ApiClient::newHunter(server).id); }

    void step(float seconds = 2.0f / 30)
    {
        for (float spent = 0; spent < seconds; spent += kFrame) {
            server->stepRooms(kFrame);
            for (RoomGuest& guest : guests)
                guest.client.service();
        }
    }

    /// In game time, until `done` holds or the time is up; gives the seconds spent.
    float play(const std::vector<PacedPlayer*>& players, float seconds, const std::function<bool()>& done)
    {
        float spent = 0;
        for (; spent < seconds && !done(); spent += kFrame) {
            for (PacedPlayer* each : players)
                each->tick(kFrame);
            step(kFrame);
        }
        return spent;
    }

    /// Two new hunters in a duel that has begun, in a room that the game server named for its host, which holds the
    /// weapon given. Gives the host and the guest, who are players 1 and 2 of their room.
    std::pair<RoomGuest*, RoomGuest*> startDuel(std::optional<QVN::Model::Dto::WeaponType> hostWeapon = std::nullopt)
    {
        support::ApiClient& hostClient = clients.emplace_back(support::ApiClient::newHunter(server));
        support::ApiClient& guestClient = clients.emplace_back(support::ApiClient::newHunter(server));
        if (hostWeapon)
            hostClient.edit([&](server::api::World& world, server::api::Player& player) {
                server::api::outfit(world, player, {.weaponType = *hostWeapon});
            });
        RoomGuest& host = guests.emplace_back(*server, hostClient.id);
        RoomGuest& guest = guests.emplace_back(*server, guestClient.id);
        const std::string room = hostClient.post("/pvp/idgen").get<std::string>("pvp_room_id");
        EXPECT_EQ(host.createDuel(room), 0);
        EXPECT_EQ(guest.joinDuel(room), 0);
        for (const auto& [code, value] : {std::pair{SendCode::PvPMatchingReadyUpdate, nByte(PvPReadyType::Ready)},
                                          {SendCode::QuestReady, nByte(ReadyKind::Loaded)},
                                          {SendCode::QuestReady, nByte(ReadyKind::WaveReady)}}) {
            step();
            host.send(code, {value});
            guest.send(code, {value});
        }
        step();
        EXPECT_EQ(host.received(ReceiveCode::QuestReady).size(), 2u);
        return {&host, &guest};
    }

    /// Each host alone in a room of its own, seated against the computer's hunter, and all fighting at once. Gives
    /// the computer's player number.
    int fightTheComputer(const std::vector<std::pair<RoomGuest*, support::ApiClient*>>& hosts)
    {
        for (const auto& [host, client] : hosts)
            EXPECT_EQ(host->createDuel(client->post("/pvp/idgen").get<std::string>("pvp_room_id")), 0);
        step(server::rooms::PvPRoom::kComputerAfterSeconds + 1);
        for (const auto& [host, client] : hosts)
            host->send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
        step(server::rooms::PvPRoom::kComputerReadySeconds + 0.1f);
        // It needs no loading and counts down at once.
        for (const auto& [host, client] : hosts)
            host->send(SendCode::QuestReady, {nByte(ReadyKind::Loaded)});
        step();
        for (const auto& [host, client] : hosts)
            host->send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
        step();
        for (const auto& [host, client] : hosts) {
            EXPECT_EQ(party(*host).size(), 2u);
            EXPECT_EQ(host->received(ReceiveCode::QuestStart).size(), 1u);
            EXPECT_EQ(host->received(ReceiveCode::QuestReady).size(), 2u);
        }
        return std::get<0>(party(*hosts.begin()->first).at(1));
    }

    /// The weapon of the computer's hunter that sits with the host.
    const WeaponType& computerWeapon(const RoomGuest& host)
    {
        const int hunterId = std::get<1>(party(host).at(1));
        uint32_t type = 0;
        server->look([&](server::api::World& world) {
            type = uint32_t(world.player(hunterId).hunter.hunter_equips.weapon.weapon_type);
        });
        return *server::rooms::findRow(masters().weaponTypes, type);
    }

    static std::vector<RoomGuest::Event> sentBy(const std::vector<RoomGuest::Event>& events, int sender)
    {
        std::vector<RoomGuest::Event> chosen;
        std::ranges::copy_if(events, std::back_inserter(chosen),
                             [sender](const RoomGuest::Event& event) { return event.sender == sender; });
        return chosen;
    }

    static uint32_t medalsOf(support::ApiClient& client)
    {
        return client.post("/pvp/hunters/{h}/get").as<QVN::Model::Dto::PvPHunterDto>().battle_coin;
    }

    static std::vector<QVN::Model::Dto::PvPHistoryResultType> historyOf(support::ApiClient& client)
    {
        std::vector<QVN::Model::Dto::PvPHistoryResultType> outcomes;
        for (const auto& row :
             client.post("/pvp/histories/all/get").get<std::vector<QVN::Model::Dto::PvPHistoryDto>>("histories"))
            outcomes.push_back(row.pvp_result);
        return outcomes;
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
    std::deque<support::ApiClient> clients;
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

// The room thread publishes a new list at every step, which may free the one that a request is reading.
TEST_F(PvPRooms, TheWaitingListIsReadWholeWhileTheRoomsMove)
{
    auto hostClient = support::ApiClient::newHunter(server);
    auto guestClient = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, hostClient.id);
    const std::string room = hostClient.post("/pvp/idgen").get<std::string>("pvp_room_id");
    ASSERT_EQ(host.createDuel(room), 0);

    // Its end asks the thread to stop, also when a check gives up early. No game time passes, so the host stays.
    std::jthread rooms([&](std::stop_token stop) {
        while (!stop.stop_requested())
            server->stepRooms(0);
    });
    for (int count = 0; count < 20; ++count)
        ASSERT_THAT(listed(guestClient), testing::ElementsAre(room));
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

TEST_F(PvPRooms, ADuelStartsOnlyInAFullRoomAndAComputerIsReadyOnlyAfterItsPlayer)
{
    RoomGuest& host = newGuest();
    ASSERT_EQ(host.createDuel("pvp-6"), 0);
    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step(1);
    EXPECT_TRUE(host.received(ReceiveCode::QuestStart).empty());

    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::NotReady)});
    step(server::rooms::PvPRoom::kComputerAfterSeconds + 1);
    ASSERT_EQ(party(host).size(), 2u);
    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::NotReady)});
    step(server::rooms::PvPRoom::kComputerReadySeconds + 1);
    const int computer = std::get<0>(party(host)[1]);
    EXPECT_TRUE(sentBy(host.received(ReceiveCode::PvPMatchingReadyUpdate), computer).empty());
    EXPECT_TRUE(host.received(ReceiveCode::QuestStart).empty());
}

TEST_F(PvPRooms, NoComputerComesForAGuestWhoseHostLeftAndAChatOfNoLettersOrTooManyIsNotPassedOn)
{
    RoomGuest& host = newGuest();
    RoomGuest& guest = newGuest();
    ASSERT_EQ(host.createDuel("pvp-7"), 0);
    ASSERT_EQ(guest.joinDuel("pvp-7"), 0);
    step();
    const std::wstring longest(1024, L'あ');
    for (const std::wstring& text : {std::wstring(), longest + L"あ", longest})
        host.send(SendCode::ChatMessage, {JString(text.c_str())});
    step();
    ASSERT_EQ(guest.received(ReceiveCode::ChatMessage).size(), 1u);
    EXPECT_EQ(guest.received(ReceiveCode::ChatMessage)[0].payload[0], Object(JString(longest.c_str())));

    host.client.opLeaveRoom();
    step(server::rooms::PvPRoom::kComputerAfterSeconds + 1);
    EXPECT_THAT(party(guest), testing::ElementsAre(std::tuple(2, guest.hunterId, 1)));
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

    RoomGuest& otherThan(const RoomGuest& one) { return &one == &host ? guest : host; }

    support::ApiClient& clientOf(const RoomGuest& one) { return &one == &host ? hostClient : guestClient; }

    /// The other lands a first step at its pace, and the defender's own report judges its hit: result, stamina. A
    /// defender that reports a guard raises it for the blow, unless `claims`, as the blow hits or this long before
    /// the blow begins. One that reports `early` does so as the blow begins, and lowers its guard. Returns once the
    /// step could follow, or once the hit has landed unreported.
    void reportHit(RoomGuest& defender, int result, int stamina = 100, bool claims = false, float raisedBefore = 0,
                   bool early = false)
    {
        RoomGuest& attacker = otherThan(defender);
        const auto& first = weaponOf(clientOf(attacker)).motions.attacks.at(0);
        const bool guards = !claims && (result == GuardResult::Guarded || result == GuardResult::JustGuarded);
        if (guards && raisedBefore > 0) {
            defender.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
            step(raisedBefore);
        }
        const auto report = [&] {
            if (guards && raisedBefore <= 0)
                defender.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
            defender.send(SendCode::PvPHunterDefenceCheck,
                          {nByte(1), nByte(result), nByte(stamina), nByte(1), nByte(0)});
            if (guards)
                defender.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Down)});
        };
        attacker.send(SendCode::HunterAttackStart, {nByte(1)});
        if (early)
            report();
        step(secondsOf(first.detection.start));
        attacker.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        step();
        if (!early)
            report();
        step();
        step(early ? 2.5f : secondsOf(first.detection.end + first.detection.back) - secondsOf(first.detection.start));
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
    // The readies that began the duel are spent: the rematch waits for both again.
    host.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
    checkStart(1);
    guest.send(SendCode::PvPMatchingReadyUpdate, {nByte(PvPReadyType::Ready)});
    step();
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
        {SendCode::HunterAttackStart, ReceiveCode::HunterAttackStart, 1},
        {SendCode::HunterDefenceAnime, ReceiveCode::HunterDefenceAnime, 1},
        {SendCode::HunterSkillAnimation, ReceiveCode::HunterSkillAnimation, 1},
        {SendCode::HunterSkillChargeLevel, ReceiveCode::HunterSkillChargeLevel, 1},
    };
    for (const auto& [sent, received, value] : relays) {
        SCOPED_TRACE(int(sent));
        // Each once the motion before it has played out.
        step(0.5f);
        host.send(sent, {value});
        step();
        const auto events = guest.received(received);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].sender, 1);
        EXPECT_EQ(events[0].payload[0].as<nByte>(), value);
        EXPECT_TRUE(host.received(received).empty());
    }

    // A hit is heard of only at its frame of a step that began.
    step(1);
    host.send(SendCode::HunterAttackStart, {nByte(1)});
    step();
    host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(80)});
    step(secondsOf(weaponOf(hostClient).motions.attacks.at(0).detection.start));
    host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(80)});
    step();
    for (RoomGuest* each : {&host, &guest}) {
        const auto successes = each->received(ReceiveCode::PvPAttackSuccess);
        ASSERT_EQ(successes.size(), 1u);
        EXPECT_EQ(successes[0].sender, 1);
        EXPECT_EQ(successes[0].payload[0].as<nByte>(), 1);
        EXPECT_EQ(successes[0].payload[1].as<nByte>(), 80 - weaponOf(hostClient).motions.attacks.at(0).stamina);
    }

    // What the room does not count is not shown: a charge begun while a step plays, a release without a charge, a
    // level beyond the skill's.
    step(1);
    host.send(SendCode::HunterAttackStart, {nByte(1)});
    step();
    host.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
    host.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::Release)});
    host.send(SendCode::HunterSkillChargeLevel, {nByte(99)});
    step();
    EXPECT_EQ(guest.received(ReceiveCode::HunterSkillAnimation).size(), 1u);
    EXPECT_EQ(guest.received(ReceiveCode::HunterSkillChargeLevel).size(), 1u);

    // The skill's own most once the charge has been held for it, and one over.
    const auto* skill = &artOf(server, hostClient);
    step(2);
    host.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
    step(secondsOf(skill->charge_frame) * float(skill->max_charge) + 0.1f);
    host.send(SendCode::HunterSkillChargeLevel, {nByte(skill->max_charge + 1)});
    host.send(SendCode::HunterSkillChargeLevel, {nByte(skill->max_charge)});
    step();
    const auto levels = guest.received(ReceiveCode::HunterSkillChargeLevel);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].payload[0].as<nByte>(), skill->max_charge);
}

TEST_F(PvPDuels, TheDefendersReportOfAHitDecidesTheDamageTheStaminaAndWhoFlinches)
{
    fight();
    struct Case {
        int reported;
        bool charges; ///< The defender charges its art as the blow comes.
        int result;
        bool wounds;
        int stamina;
        int defenderFlinches;
        int attackerFlinches;
    };
    // A plain hit, a guard (which costs stamina), a just guard (which staggers the attacker), a broken charge, and one
    // claimed without a charge, which is a plain hit.
    const int guarded = 90 - int(weaponOf(guestClient).motions.guard.hit_stamina);
    const Case cases[] = {{0, false, 0, true, 90, 1, 0},
                          {1, false, 1, true, guarded, 0, 0},
                          {2, false, 2, false, 90, 0, 1},
                          {3, true, 3, true, 90, 0, 0},
                          {3, false, 0, true, 90, 1, 0}};
    int hp = 0;
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& each = cases[index];
        SCOPED_TRACE(index);
        // Time enough to get back the stamina that a guard cost.
        step(1);
        if (each.charges)
            guest.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
        reportHit(guest, each.reported, 90);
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

TEST_F(PvPDuels, AnArtLandsAtTheLevelThatItsChargeWasHeldForAndAtItsFrame)
{
    fight();
    const auto* skill = &artOf(server, hostClient);
    ASSERT_GE(skill->max_charge, 2u);
    const float level = secondsOf(skill->charge_frame);
    const float art = secondsOf(weaponOf(hostClient).motions.skill.attack.detection.start);
    struct Case {
        const char* what;
        bool charges;
        float held;
        float thenWaits;
        bool lands;
    };
    const Case cases[] = {
        {"held for two levels", true, 2 * level + 0.1f, art, true},
        {"held for one level", true, level + 0.1f, art, false},
        {"before the art's frame", true, 2 * level + 0.1f, 0, false},
        {"without a charge", false, 2 * level + 0.1f, art, false},
    };
    size_t results = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        step(2);
        if (each.charges)
            host.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
        step(each.held);
        host.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::Release)});
        step(each.thenWaits);
        host.send(SendCode::HunterSkillStart, {nByte(2)});
        step();
        results += each.lands;
        EXPECT_EQ(guest.received(ReceiveCode::HunterSkillResult).size(), results);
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

    // Both ask for a rematch, which this time runs out evenly: the guest just guards the one blow.
    bothSay(SendCode::PvPMatchingReadyUpdate, nByte(PvPReadyType::Ready));
    fight();
    reportHit(guest, GuardResult::JustGuarded);
    step(Duel::kSeconds + 1);
    ASSERT_EQ(guest.received(ReceiveCode::PvPEnd).size(), 2u);
    const PvPResultDto rematch = resultFor(guestClient, room);
    EXPECT_EQ(rematch.defeat_type, PvPResultDto::Draw);
    EXPECT_EQ(rematch.winner_hunter_id, 0u);
    EXPECT_EQ(medalsOf(hostClient), medals + won + rematch.player_1.add_battle_coin);
    EXPECT_THAT(historyOf(guestClient), testing::ElementsAre(PvPHistoryResultType::Draw, PvPHistoryResultType::Lose));
    EXPECT_THAT(historyOf(hostClient), testing::ElementsAre(PvPHistoryResultType::Draw, PvPHistoryResultType::Win));
}

TEST_F(PvPDuels, ARoundThatRunsOutPaysOnlyOnceABlowHasHitEitherWay)
{
    using QVN::Model::Dto::PvPHistoryResultType;
    struct Case {
        const char* what;
        std::optional<int> blow; ///< How the guest answers the one blow of the round, if one is struck.
        PvPHistoryResultType hostOutcome;
        std::vector<int32_t> medals; ///< The host's and the guest's.
    };
    // Each a rematch of the one before, in the same room.
    const Case cases[] = {
        {"no blow", std::nullopt, PvPHistoryResultType::Draw, {0, 0}},
        {"one blow that hit", GuardResult::Hit, PvPHistoryResultType::Win, {10, 2}},
        {"one blow just guarded", GuardResult::JustGuarded, PvPHistoryResultType::Draw, {5, 5}},
    };
    size_t noted = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const uint32_t before[] = {medalsOf(hostClient), medalsOf(guestClient)};
        if (&each != cases)
            bothSay(SendCode::PvPMatchingReadyUpdate, nByte(PvPReadyType::Ready));
        fight();
        if (each.blow)
            reportHit(guest, *each.blow);
        step(Duel::kSeconds + 1);
        ASSERT_EQ(host.received(ReceiveCode::PvPEnd).back().payload[0].as<nByte>(),
                  int(each.hostOutcome == PvPHistoryResultType::Win ? Duel::End::TimeOut : Duel::End::Draw));
        const auto result = resultFor(hostClient, room);
        EXPECT_THAT((std::vector{result.player_1.add_battle_coin, result.player_2.add_battle_coin}),
                    testing::ElementsAreArray(each.medals));
        EXPECT_EQ(medalsOf(hostClient), before[0] + uint32_t(each.medals[0]));
        EXPECT_EQ(medalsOf(guestClient), before[1] + uint32_t(each.medals[1]));
        // A round that nobody fought is no win, draw or score of either's, nor a place in the ranking.
        noted += each.blow.has_value();
        const auto history = historyOf(hostClient);
        ASSERT_EQ(history.size(), noted);
        if (each.blow) {
            EXPECT_EQ(history.front(), each.hostOutcome);
        }
        for (support::ApiClient* side : {&hostClient, &guestClient}) {
            const auto standing = side->post("/pvp/hunters/{h}/get").as<QVN::Model::Dto::PvPHunterDto>();
            EXPECT_EQ(standing.pvp_score.has_value(), noted > 0);
            EXPECT_EQ(standing.rank.has_value(), noted > 0);
        }
    }
}

TEST_F(PvPDuels, APlayerWhoLeavesMidDuelLosesItOnceAndTheOtherWinsIt)
{
    using QVN::Model::Dto::PvPHistoryResultType;
    const uint32_t hostMedals = medalsOf(hostClient);
    const uint32_t guestMedals = medalsOf(guestClient);
    fight();
    // The one who leaves is ahead.
    reportHit(host, 0);
    guest.client.opLeaveRoom();
    step();
    const auto lost = host.received(ReceiveCode::PvPHunterDisconnected);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].sender, 2);
    step(Duel::kSeconds + 1);
    EXPECT_TRUE(host.received(ReceiveCode::PvPEnd).empty());

    const auto check = [&] {
        const auto result = resultFor(hostClient, room);
        EXPECT_EQ(result.winner_hunter_id, hostClient.id);
        EXPECT_THAT(historyOf(hostClient), testing::ElementsAre(PvPHistoryResultType::Win));
        EXPECT_THAT(historyOf(guestClient), testing::ElementsAre(PvPHistoryResultType::Lose));
        EXPECT_EQ(medalsOf(hostClient), hostMedals + result.player_1.add_battle_coin);
        EXPECT_EQ(medalsOf(guestClient), guestMedals + result.player_2.add_battle_coin);
        EXPECT_GT(result.player_1.add_battle_coin, result.player_2.add_battle_coin);
    };
    check();
    // The other leaves as well, and the room goes: nothing is paid again, nor after a restart.
    host.client.opLeaveRoom();
    step();
    check();
    server.restart();
    check();
}

TEST_F(PvPDuels, RoomsThatStopMidDuelRecordNothingBetweenTwoPlayers)
{
    fight();
    reportHit(guest, 0);
    server.restart();
    EXPECT_THAT(historyOf(hostClient), testing::IsEmpty());
    EXPECT_THAT(historyOf(guestClient), testing::IsEmpty());
    EXPECT_EQ(hostClient.post("/pvp/" + room + "/game/{h}/end").error(), server::api::Error::NotFound);
}

TEST_F(PvPDuels, ABlowThatTheDefenderNeverAnswersLandsUnguardedAndAnAnsweredOneOnce)
{
    fight();
    step(1);
    // The guest keeps silent while the host fights at its weapon's pace.
    PacedPlayer attacker{host, 1, weaponOf(hostClient)};
    play({&attacker}, 6, [] { return false; });
    const auto unanswered = sentBy(guest.received(ReceiveCode::PvPReceiveDamage), 2);
    ASSERT_FALSE(unanswered.empty());
    EXPECT_LE(unanswered.size(), host.received(ReceiveCode::PvPAttackSuccess).size());
    EXPECT_THAT(field(unanswered, 4), testing::Each(0));
    const Hashtable wounded = unanswered.back().payload[1].as<Hashtable>();
    EXPECT_LT(hpIn(wounded), wounded[HunterKey::MaxHp].as<int>());
    step(3);

    // An answered blow is judged by its answer, as the step that was dealt; an answer that names a heavier step, or
    // that comes to no blow, is no hit.
    const size_t before = guest.received(ReceiveCode::PvPReceiveDamage).size();
    const auto& step1 = weaponOf(hostClient).motions.attacks.at(0);
    host.send(SendCode::HunterAttackStart, {nByte(1)});
    step(secondsOf(step1.detection.start));
    host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
    step();
    guest.send(SendCode::PvPHunterDefenceCheck, {nByte(4), nByte(0), nByte(100), nByte(1), nByte(0)});
    guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
    guest.send(SendCode::PvPHunterDefenceCheck, {nByte(1), nByte(1), nByte(100), nByte(1), nByte(0)});
    for (int count = 0; count < 5; ++count)
        guest.send(SendCode::PvPHunterDefenceCheck, {nByte(1), nByte(2), nByte(100), nByte(1), nByte(0)});
    step(4);
    const auto damages = guest.received(ReceiveCode::PvPReceiveDamage);
    ASSERT_EQ(damages.size(), before + 1);
    EXPECT_EQ(damages.back().payload[4].as<nByte>(), 1);
    EXPECT_EQ(damages.back().payload[8].as<nByte>(), 1);
}

TEST_F(PvPDuels, ASilentDefenderIsHitAtTheBlowsTimeWhateverItHolds)
{
    fight();
    // A guard raised or a charge held could make the blow more than a plain hit, had the defender answered: kept
    // silent, it is hit as one that answered with a plain hit, and as soon.
    const std::optional<SendCode> held[] = {std::nullopt, SendCode::HunterDefenceAnime, SendCode::HunterSkillAnimation};
    const float hits = secondsOf(weaponOf(hostClient).motions.attacks.at(0).detection.start);
    for (const auto& before : held) {
        SCOPED_TRACE(before ? int(*before) : 0);
        step(3);
        if (before)
            guest.send(*before, {nByte(1)});
        step(0.5f);
        const size_t count = guest.received(ReceiveCode::PvPReceiveDamage).size();
        host.send(SendCode::HunterAttackStart, {nByte(1)});
        step(hits);
        host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        float waited = 0;
        for (; waited < 3 && guest.received(ReceiveCode::PvPReceiveDamage).size() == count; waited += kFrame)
            step(kFrame);
        const auto damages = guest.received(ReceiveCode::PvPReceiveDamage);
        ASSERT_EQ(damages.size(), count + 1);
        EXPECT_EQ(damages.back().payload[4].as<nByte>(), GuardResult::Hit);
        EXPECT_EQ(damages.back().payload[9].as<nByte>(), 1);
        EXPECT_LE(waited, server::rooms::Pace::kLeewaySeconds + 3 * kFrame);
        if (before == SendCode::HunterDefenceAnime)
            guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Down)});
        if (before == SendCode::HunterSkillAnimation)
            guest.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeCancel)});
    }
}

TEST_F(PvPDuels, AGuardOrAJustGuardCountsOnlyWhileTheRoomSeesTheGuardUp)
{
    fight();
    struct Case {
        const char* what;
        int reported;
        bool claims;        ///< Reported without a guard raised.
        float raisedBefore; ///< Seconds that the guard was up before the blow began, or raised as it hit.
        int result;
        int attackerFlinches;
        bool early = false; ///< Reported as the blow begins, and the guard lowered.
    };
    // The game counts a just guard's window in repeats of the held guard's motion since it rose.
    const float window = float(Duel::kJustGuardFrames - 1) * server::rooms::Pace::kGuardHoldSeconds;
    const Case cases[] = {
        {"a guard", GuardResult::Guarded, false, 0, GuardResult::Guarded, 0},
        {"a just guard", GuardResult::JustGuarded, false, 0, GuardResult::JustGuarded, 1},
        {"a guard claimed", GuardResult::Guarded, true, 0, GuardResult::Hit, 0},
        {"a just guard claimed", GuardResult::JustGuarded, true, 0, GuardResult::Hit, 0},
        {"a just guard long after the guard rose", GuardResult::JustGuarded, false, window + 0.5f, GuardResult::Guarded,
         0},
        // Is no answer, and the blow lands unanswered: else a guard up for a moment would turn what hits after it.
        {"a just guard reported before the blow could hit", GuardResult::JustGuarded, false, 0.3f, GuardResult::Hit, 0,
         true},
    };
    const uint32_t guardCost = weaponOf(guestClient).motions.guard.hit_stamina;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        step(1);
        const size_t before = guest.received(ReceiveCode::PvPReceiveDamage).size();
        reportHit(guest, each.reported, 100, each.claims, each.raisedBefore, each.early);
        const auto damages = guest.received(ReceiveCode::PvPReceiveDamage);
        ASSERT_EQ(damages.size(), before + 1);
        const Hashtable& damage = damages.back().payload;
        EXPECT_EQ(damage[4].as<nByte>(), each.result);
        EXPECT_EQ(damage[10].as<nByte>(), each.attackerFlinches);
        // A guarded hit costs what the weapon's guard pays for one, and a guard held for it drains more, whatever
        // the game states.
        if (each.result == GuardResult::Guarded) {
            const int left = damage[5].as<nByte>();
            if (each.raisedBefore > 0) {
                EXPECT_LT(left, int(100 - guardCost));
            } else {
                EXPECT_EQ(left, int(100 - guardCost));
            }
        }
        const Hashtable& wounded = damage[1].as<Hashtable>();
        const int hp =
            before == 0 ? wounded[HunterKey::MaxHp].as<int>() : hpIn(damages[before - 1].payload[1].as<Hashtable>());
        EXPECT_EQ(hpIn(wounded) < hp, each.result != GuardResult::JustGuarded);
    }
}

TEST_F(PvPDuels, AJustGuardAgainstAnArtHasTheArtsShorterWindow)
{
    fight();
    step(1);
    const auto* skill = &artOf(server, hostClient);
    const float art = secondsOf(weaponOf(hostClient).motions.skill.attack.detection.start);
    // The guard has been up 0.6 s when the art hits: past the art's window, within a step's.
    const float raising = secondsOf(weaponOf(guestClient).motions.guard.detection.whole.end);
    const float guardedFor = 0.6f + raising;
    ASSERT_GT(art, guardedFor);
    ASSERT_GT(float(Duel::kJustGuardFrames - 1) * server::rooms::Pace::kGuardHoldSeconds + 0.2f, 0.6f);

    host.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
    step(2 * secondsOf(skill->charge_frame) + 0.1f);
    host.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::Release)});
    step(art - guardedFor);
    guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
    step(guardedFor);
    guest.send(SendCode::PvPHunterDefenceCheck,
               {nByte(0), nByte(GuardResult::JustGuarded), nByte(100), nByte(2), nByte(2)});
    host.send(SendCode::HunterSkillStart, {nByte(2)});
    step(server::rooms::Pace::kLeewaySeconds + 2 * kFrame);
    const auto damages = guest.received(ReceiveCode::PvPReceiveDamage);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].payload[4].as<nByte>(), GuardResult::Guarded);
}

TEST_F(PvPDuels, AnAnswerDecidesHowABlowLandsAndNeverWhen)
{
    fight();
    struct Case {
        const char* what;
        int reported;
        bool raises; ///< The defender raises its guard for the blow.
        int result;
    };
    // Each answer comes a little before the blow's frame, and the blow lands at its frame and the leeway after, as
    // the answer judged it.
    const Case cases[] = {
        {"a just guard claimed without a guard", GuardResult::JustGuarded, false, GuardResult::Hit},
        {"a guard claimed without a guard", GuardResult::Guarded, false, GuardResult::Hit},
        {"a hit", GuardResult::Hit, false, GuardResult::Hit},
        {"a guard", GuardResult::Guarded, true, GuardResult::Guarded},
        {"a just guard", GuardResult::JustGuarded, true, GuardResult::JustGuarded},
    };
    const float hits = secondsOf(weaponOf(hostClient).motions.attacks.at(0).detection.start);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        step(1.5f);
        const size_t before = guest.received(ReceiveCode::PvPReceiveDamage).size();
        host.send(SendCode::HunterAttackStart, {nByte(1)});
        step(hits - 0.1f);
        if (each.raises)
            guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
        guest.send(SendCode::PvPHunterDefenceCheck, {nByte(1), nByte(each.reported), nByte(100), nByte(1), nByte(0)});
        step();
        host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        step(0.1f + server::rooms::Pace::kLeewaySeconds - 4 * kFrame);
        EXPECT_EQ(guest.received(ReceiveCode::PvPReceiveDamage).size(), before);
        step(4 * kFrame);
        if (each.raises)
            guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Down)});
        step(3);
        const auto damages = guest.received(ReceiveCode::PvPReceiveDamage);
        ASSERT_EQ(damages.size(), before + 1);
        EXPECT_EQ(damages.back().payload[4].as<nByte>(), each.result);
        EXPECT_EQ(damages.back().payload[10].as<nByte>(), each.result == GuardResult::JustGuarded ? 1 : 0);
        // The step is paid once, by its attacker's report.
        EXPECT_EQ(host.received(ReceiveCode::PvPAttackSuccess).size(), size_t(&each - cases + 1));
    }
}

TEST_F(PvPDuels, ABlowLandsUnlessItsAttackerReeledBeforeItsFrame)
{
    fight();
    // The guest's step hits the host, who answers it as a hit and so reels once that blow lands; the host's own step
    // began a little after the guest's, and had hit by then or had not. The guest answers it all the same.
    const float hits = secondsOf(weaponOf(guestClient).motions.attacks.at(0).detection.start);
    ASSERT_EQ(hits, secondsOf(weaponOf(hostClient).motions.attacks.at(0).detection.start));
    struct Case {
        const char* what;
        float after; ///< Seconds after the guest's step that the host's begins.
        bool lands;
    };
    const Case cases[] = {
        {"a blow that hit before its attacker reeled", 0.1f, true},
        {"a blow whose attacker reeled before it hit", 0.3f, false},
    };
    ASSERT_LT(cases[0].after, server::rooms::Pace::kLeewaySeconds);
    ASSERT_GT(cases[1].after, server::rooms::Pace::kLeewaySeconds);
    const auto answer = [](RoomGuest& defender) {
        defender.send(SendCode::PvPHunterDefenceCheck,
                      {nByte(1), nByte(GuardResult::Hit), nByte(100), nByte(1), nByte(0)});
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        step(3);
        const size_t hostHurt = sentBy(host.received(ReceiveCode::PvPReceiveDamage), 1).size();
        const size_t guestHurt = sentBy(guest.received(ReceiveCode::PvPReceiveDamage), 2).size();
        guest.send(SendCode::HunterAttackStart, {nByte(1)});
        step(each.after);
        host.send(SendCode::HunterAttackStart, {nByte(1)});
        step(hits - each.after);
        guest.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        answer(host);
        step(each.after);
        // Its game saw its step hit, unless it had heard of the reel first.
        if (each.lands)
            host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        answer(guest);
        step(2);
        EXPECT_EQ(sentBy(host.received(ReceiveCode::PvPReceiveDamage), 1).size(), hostHurt + 1);
        EXPECT_EQ(sentBy(guest.received(ReceiveCode::PvPReceiveDamage), 2).size(), guestHurt + (each.lands ? 1 : 0));
    }
}

TEST_F(PvPDuels, ABlowHoldsTheDefendersNextStepForTheReelThatItsGamePlays)
{
    // A duelist's game plays the small reel for every blow that it takes: the host's step begins so long after the
    // guest's blow has landed on it, and the report of its hit at its frame counts only once that reel is over.
    fight();
    const auto& weapon = weaponOf(hostClient);
    const float reel = secondsOf(weapon.motions.damage.small.adjust);
    ASSERT_LT(reel + 0.05f, secondsOf(weapon.motions.damage.large.adjust));
    const float hits = secondsOf(weapon.motions.attacks.at(0).detection.start);
    const float guestHits = secondsOf(weaponOf(guestClient).motions.attacks.at(0).detection.start);
    struct Case {
        const char* what;
        float after;
        bool counts;
    };
    const Case cases[] = {
        {"a step within the reel", reel - 2 * server::rooms::Pace::kLeewaySeconds, false},
        {"a step after the small reel, within the time of a large one", reel + 0.05f, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        step(3);
        const size_t hurt = sentBy(host.received(ReceiveCode::PvPReceiveDamage), 1).size();
        // The host hears of the guest's paid steps too.
        const auto paidHost = [&] { return sentBy(host.received(ReceiveCode::PvPAttackSuccess), 1).size(); };
        const size_t paid = paidHost();
        guest.send(SendCode::HunterAttackStart, {nByte(1)});
        step(guestHits);
        guest.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        host.send(SendCode::PvPHunterDefenceCheck, {nByte(1), nByte(GuardResult::Hit), nByte(100), nByte(1), nByte(0)});
        for (int frame = 0; frame < 30 && sentBy(host.received(ReceiveCode::PvPReceiveDamage), 1).size() == hurt;
             ++frame)
            step(1.0f / 30);
        ASSERT_EQ(sentBy(host.received(ReceiveCode::PvPReceiveDamage), 1).size(), hurt + 1);
        step(each.after);
        host.send(SendCode::HunterAttackStart, {nByte(1)});
        step(hits);
        host.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        step(1.0f / 30);
        EXPECT_EQ(paidHost(), paid + (each.counts ? 1 : 0));
    }
}

TEST_F(PvPDuels, AStepCutShortByItsAttackersGuardBeforeItsFrameNeverLands)
{
    fight();
    const float hits = secondsOf(weaponOf(hostClient).motions.attacks.at(0).detection.start);
    // The host raises its guard a little before its step's frame, or a little after; the guest answers the step as a
    // hit as its frame comes all the same.
    for (const float raised : {-0.1f, 0.05f}) {
        SCOPED_TRACE(raised);
        step(3);
        const size_t before = sentBy(guest.received(ReceiveCode::PvPReceiveDamage), 2).size();
        host.send(SendCode::HunterAttackStart, {nByte(1)});
        step(hits + std::min(raised, 0.0f));
        if (raised < 0)
            host.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
        step(-std::min(raised, 0.0f));
        guest.send(SendCode::PvPHunterDefenceCheck,
                   {nByte(1), nByte(GuardResult::Hit), nByte(100), nByte(1), nByte(0)});
        step(std::max(raised, 0.0f));
        if (raised > 0)
            host.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
        step(1);
        host.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Down)});
        EXPECT_EQ(sentBy(guest.received(ReceiveCode::PvPReceiveDamage), 2).size(), before + (raised > 0 ? 1 : 0));
    }
}

TEST_F(PvPDuels, TapsWhileStunnedShortenTheStunNoFasterThanFingersCan)
{
    fight();
    struct Case {
        const char* what;
        int taps;
        float spacing;
        float then; ///< Seconds until the next step is sent.
        bool stands;
    };
    const Case cases[] = {
        // The hunter gets up once the stun is over, and steps only then.
        {"a tap each tenth of a second", 12, 0.1f, server::rooms::Pace::kGetUpSeconds, true},
        {"a hundred taps at once", 100, 0, 0.5f, false},
    };
    // Rested, and then stunned by the guest's just guards against three of its steps.
    const auto stun = [&] {
        step(4);
        for (int blow = 0; blow < 3; ++blow) {
            if (blow > 0)
                step(0.5f);
            reportHit(guest, GuardResult::JustGuarded);
        }
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        stun();
        for (int tap = 0; tap < each.taps; ++tap) {
            host.send(SendCode::PvPButtonTapWhileStun);
            step(each.spacing);
        }
        step(each.then);
        const size_t before = guest.received(ReceiveCode::HunterAttackStart).size();
        host.send(SendCode::HunterAttackStart, {nByte(1)});
        step();
        EXPECT_EQ(guest.received(ReceiveCode::HunterAttackStart).size(), before + (each.stands ? 1 : 0));
    }

    // A tap in every frame, by the seconds until a step is taken again against a stun left alone: each tap takes
    // 0.15 s off, for no more than three at once and fifteen a second.
    const auto secondsToStand = [&](bool taps) {
        stun();
        const size_t before = guest.received(ReceiveCode::HunterAttackStart).size();
        float spent = 0;
        for (; spent < 5 && guest.received(ReceiveCode::HunterAttackStart).size() == before; spent += kFrame) {
            if (taps)
                host.send(SendCode::PvPButtonTapWhileStun);
            host.send(SendCode::HunterAttackStart, {nByte(1)});
            step(kFrame);
        }
        return spent;
    };
    const float alone = secondsToStand(false);
    const float tapping = secondsToStand(true);
    EXPECT_LT(tapping, alone - 1);
    EXPECT_LE(alone - tapping, 0.15f * (3 + 15 * tapping) + 2 * kFrame);
}

TEST_F(PvPDuels, AFloodOfStepsShowsTheOpponentEachStepAsItBeginsAndEachAnswerLandsTheStepThatItAnswers)
{
    fight();
    const server::rooms::Pace pace(&weaponOf(hostClient), nullptr);
    float shortest = pace.stepSeconds(1);
    for (int step = 2; step <= pace.steps(); ++step)
        shortest = std::min(shortest, pace.stepSeconds(step));
    constexpr float kSeconds = 5;
    struct Case {
        const char* what;
        float spacing;
        int presses;
    };
    const Case cases[] = {{"300 presses every half second", 0.5f, 300}, {"ten presses in every frame", kFrame, 10}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        step(2);
        // The guest answers each step that it sees with a plain hit as the step reaches its frame; the host presses
        // every step of the combo in turn, and never reports a hit.
        PacedPlayer defender{guest, 2, weaponOf(guestClient), true, GuardResult::Hit, false};
        defender.seen = guest.events.size();
        const size_t shownBefore = guest.received(ReceiveCode::HunterAttackStart).size();
        const size_t paidBefore = host.received(ReceiveCode::PvPAttackSuccess).size();
        const size_t hitBefore = sentBy(guest.received(ReceiveCode::PvPReceiveDamage), 2).size();
        std::vector<std::pair<float, int>> shown;
        float now = 0;
        int presses = 0;
        play({&defender}, kSeconds, [&] {
            for (; presses < int(now / each.spacing + 1) * each.presses; ++presses)
                host.send(SendCode::HunterAttackStart, {nByte(1 + presses % pace.steps())});
            const auto starts = guest.received(ReceiveCode::HunterAttackStart);
            for (size_t index = shownBefore + shown.size(); index < starts.size(); ++index)
                shown.emplace_back(now, starts[index].payload[0].as<nByte>());
            now += kFrame;
            return false;
        });
        step(1);

        // At the pace, each as the one before has played out; those shown as the presses stopped land too.
        ASSERT_GT(shown.size(), 3u);
        EXPECT_LE(float(shown.size()), kSeconds / shortest + 1);
        for (size_t index = 1; index < shown.size(); ++index) {
            const auto [at, number] = shown[index - 1];
            EXPECT_GE(shown[index].first - at, pace.stepSeconds(number) - kFrame) << "step " << index;
        }
        // Each answer landed the step that it answered, which was paid once.
        const auto starts = guest.received(ReceiveCode::HunterAttackStart);
        const auto steps = field({starts.begin() + std::ptrdiff_t(shownBefore), starts.end()}, 0);
        const auto hits = sentBy(guest.received(ReceiveCode::PvPReceiveDamage), 2);
        const auto paid = host.received(ReceiveCode::PvPAttackSuccess);
        EXPECT_THAT(field({hits.begin() + std::ptrdiff_t(hitBefore), hits.end()}, 8), testing::ElementsAreArray(steps));
        EXPECT_THAT(field({paid.begin() + std::ptrdiff_t(paidBefore), paid.end()}, 0),
                    testing::ElementsAreArray(steps));
    }
}

TEST_F(PvPDuels, AFloodOfPressesShowsTheOpponentNoGuardLoweredUnseenAndNoLevelUnreached)
{
    fight();
    constexpr float kSeconds = 3;
    struct Case {
        const char* what;
        std::function<void(int press)> press;
        ReceiveCode shown;
        size_t most;
    };
    const Case cases[] = {
        {"a guard lowered in every frame without a rise",
         [&](int) { host.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Down)}); },
         ReceiveCode::HunterDefenceAnime, 0},
        {"a charge's levels in every frame, before the gauge reaches them",
         [&](int press) {
             if (press == 0)
                 host.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
             else if (press < 3)
                 host.send(SendCode::HunterSkillChargeLevel, {nByte(artOf(server, hostClient).max_charge)});
         },
         ReceiveCode::HunterSkillChargeLevel, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        step(2);
        const size_t before = guest.received(each.shown).size();
        for (int press = 0; float(press) * kFrame < kSeconds; ++press) {
            for (int repeat = 0; repeat < 10; ++repeat)
                each.press(press);
            step(kFrame);
        }
        EXPECT_LE(guest.received(each.shown).size() - before, each.most);
    }
}

TEST_F(PvPDuels, AStepAnsweredAsAHitLandsAndIsPaidThoughItsAttackerNeverReportsIt)
{
    fight();
    step(1);
    // The defender answers each step that it sees with a plain hit, and the attacker never reports one; a step that
    // begins no combo is not even shown.
    PacedPlayer defender{guest, 2, weaponOf(guestClient), true, GuardResult::Hit, false};
    for (float spent = 0; spent < 15; spent += 0.7f) {
        host.send(SendCode::HunterAttackStart, {nByte(1)});
        host.send(SendCode::HunterAttackStart, {nByte(3)});
        play({&defender}, 0.7f, [] { return false; });
    }
    step(3);
    const auto shown = guest.received(ReceiveCode::HunterAttackStart);
    EXPECT_GT(shown.size(), 10u);
    EXPECT_THAT(field(shown, 0), testing::Each(1));
    // Each lands once, as the defender's game saw it, and costs the attacker what a first step costs.
    const auto paid = host.received(ReceiveCode::PvPAttackSuccess);
    EXPECT_EQ(sentBy(guest.received(ReceiveCode::PvPReceiveDamage), 2).size(), shown.size());
    EXPECT_EQ(paid.size(), shown.size());
    EXPECT_THAT(field(paid, 1),
                testing::Each(testing::Le(100 - int(weaponOf(hostClient).motions.attacks.at(0).stamina))));
}

TEST_F(PvPDuels, APartnerWhoLeavesBeforeABlowHasHitPaysNobody)
{
    using QVN::Model::Dto::PvPHistoryResultType;
    const uint32_t hostMedals = medalsOf(hostClient);
    const uint32_t guestMedals = medalsOf(guestClient);
    fight();
    step(0.2f);
    guest.client.opLeaveRoom();
    step();
    ASSERT_EQ(host.received(ReceiveCode::PvPHunterDisconnected).size(), 1u);
    // The one who left has lost, and the one who stayed has won nothing: no medals, score or place.
    EXPECT_THAT(historyOf(guestClient), testing::ElementsAre(PvPHistoryResultType::Lose));
    EXPECT_EQ(medalsOf(guestClient), guestMedals);
    EXPECT_THAT(historyOf(hostClient), testing::IsEmpty());
    EXPECT_EQ(medalsOf(hostClient), hostMedals);
    const auto standing = hostClient.post("/pvp/hunters/{h}/get").as<QVN::Model::Dto::PvPHunterDto>();
    EXPECT_FALSE(standing.pvp_score.has_value());
    EXPECT_FALSE(standing.rank.has_value());
}

TEST_F(PvPRooms, TheComputerFightsByTheSameRulesAndAPlayersPaceBeatsIt)
{
    auto hostClient = support::ApiClient::newHunter(server);
    RoomGuest& host = guests.emplace_back(*server, hostClient.id);
    const uint32_t medals = medalsOf(hostClient);
    const int computer = fightTheComputer({{&host, &hostClient}});
    // It raises its guard for each blow. For the first seconds it only answers, with a guard that leaves the
    // computer's combos whole, so that the computer has shown what it does before it falls; then it guards in time for
    // a just guard.
    PacedPlayer player{host, 1, weaponOf(hostClient), true, GuardResult::Guarded, false};
    player.opponent = &computerWeapon(host);
    constexpr float kWatched = 10;
    // When each of its steps reaches the player: the next of a combo follows as the one before plays out.
    std::vector<std::pair<float, int>> steps;
    float now = 0;
    play({&player}, kWatched, [&] {
        const auto starts = sentBy(host.received(ReceiveCode::HunterAttackStart), computer);
        if (starts.size() > steps.size())
            steps.emplace_back(now, starts.back().payload[0].as<nByte>());
        now += kFrame;
        return false;
    });
    int followed = 0;
    for (size_t index = 1; index < steps.size(); ++index) {
        const auto [at, number] = steps[index];
        const auto [before, previous] = steps[index - 1];
        if (number != previous + 1)
            continue;
        ++followed;
        EXPECT_GE(at - before,
                  secondsOf(computerWeapon(host).motions.attacks.at(previous - 1u).detection.end) - kFrame);
    }
    EXPECT_GT(followed, 0);
    player.attacks = true;
    player.guard = GuardResult::JustGuarded;
    play({&player}, Duel::kSeconds - kWatched, [&] { return !host.received(ReceiveCode::PvPEnd).empty(); });

    // It attacks, guards and charges where the player sees it, and judges its own guard against the player's hits.
    for (const auto code :
         {ReceiveCode::HunterAttackStart, ReceiveCode::HunterDefenceAnime, ReceiveCode::HunterSkillAnimation})
        EXPECT_FALSE(sentBy(host.received(code), computer).empty()) << int(code);
    const auto results = field(sentBy(host.received(ReceiveCode::PvPReceiveDamage), computer), 4);
    EXPECT_THAT(results, testing::Contains(0));
    EXPECT_THAT(results, testing::Contains(testing::Ne(0)));
    // Each of its blows was answered by a guard, and none landed unanswered.
    EXPECT_THAT(field(sentBy(host.received(ReceiveCode::PvPReceiveDamage), 1), 4),
                testing::Each(testing::AnyOf(GuardResult::Guarded, GuardResult::JustGuarded)));
    // Each hit of the player's that the room counted at its weapon's timing reached the computer.
    EXPECT_EQ(sentBy(host.received(ReceiveCode::PvPReceiveDamage), computer).size(),
              sentBy(host.received(ReceiveCode::PvPAttackSuccess), 1).size());

    // Before the clock: a room that refused a step or a hit at the weapon's own timing would not get there.
    const auto ends = host.received(ReceiveCode::PvPEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].payload[0].as<nByte>(), int(Duel::End::KnockOut));
    EXPECT_EQ(ends[0].payload[1].as<int>(), host.hunterId);
    EXPECT_GT(medalsOf(hostClient), medals);
}

TEST_F(PvPRooms, ADuelAgainstTheComputerThatTheRoomsStopInIsLostByItsPlayerOnce)
{
    // A game that serves itself takes its rooms down when it is closed, which is how such a player leaves: as one who
    // leaves, paid a loss's medals only once a blow has hit either way.
    for (const bool fought : {false, true}) {
        SCOPED_TRACE(fought ? "after a blow" : "before any blow");
        auto hostClient = support::ApiClient::newHunter(server);
        RoomGuest& host = guests.emplace_back(*server, hostClient.id);
        const uint32_t medals = medalsOf(hostClient);
        fightTheComputer({{&host, &hostClient}});
        step(0.5f);
        if (fought) {
            PacedPlayer player{host, 1, weaponOf(hostClient)};
            player.opponent = &computerWeapon(host);
            play({&player}, 20, [&] { return !host.received(ReceiveCode::PvPReceiveDamage).empty(); });
            ASSERT_FALSE(host.received(ReceiveCode::PvPReceiveDamage).empty());
        }
        server.restart();
        using QVN::Model::Dto::PvPHistoryResultType;
        EXPECT_THAT(historyOf(hostClient), testing::ElementsAre(PvPHistoryResultType::Lose));
        const uint32_t paid = medalsOf(hostClient);
        EXPECT_EQ(paid > medals, fought);
        server.restart();
        EXPECT_THAT(historyOf(hostClient), testing::ElementsAre(PvPHistoryResultType::Lose));
        EXPECT_EQ(medalsOf(hostClient), paid);
    }
}

TEST_F(PvPRooms, ABurstOfReportsAgainstTheComputerLandsNothingAndWinsNothing)
{
    for (const auto& [name, burst] : support::reportBursts()) {
        SCOPED_TRACE(name);
        auto hostClient = support::ApiClient::newHunter(server);
        RoomGuest& host = guests.emplace_back(*server, hostClient.id);
        const uint32_t medals = medalsOf(hostClient);
        const int computer = fightTheComputer({{&host, &hostClient}});
        burst(host);
        step(2);
        EXPECT_THAT(sentBy(host.received(ReceiveCode::PvPReceiveDamage), computer), testing::IsEmpty());
        EXPECT_THAT(host.received(ReceiveCode::HunterSkillResult), testing::IsEmpty());
        EXPECT_THAT(host.received(ReceiveCode::PvPEnd), testing::IsEmpty());
        EXPECT_EQ(medalsOf(hostClient), medals);
    }
}

TEST_F(PvPRooms, AReportInEveryFrameGainsNoMoreThanAPlayersPace)
{
    // What a modified game sends in each frame, given the frame and whether its last step has just been paid.
    using Cheat = std::function<void(RoomGuest&, int frame, int steps, bool paid)>;
    const auto stepAndHit = [](RoomGuest& cheat, nByte step) {
        cheat.send(SendCode::HunterAttackStart, {step});
        cheat.send(SendCode::HunterAttackSuccess, {step, nByte(100)});
    };
    const std::pair<const char*, Cheat> cheats[] = {
        {"whichever step it may be, begun and hit",
         [&](RoomGuest& cheat, int frame, int steps, bool) { stepAndHit(cheat, nByte(1 + frame % steps)); }},
        // A first step hits soonest; cutting it short would begin the next one at once.
        {"a first step, cut by a charge once it hits",
         [&](RoomGuest& cheat, int, int, bool paid) {
             if (paid)
                 cheat.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
             stepAndHit(cheat, 1);
         }},
        {"a first step, cut by a guard once it hits",
         [&](RoomGuest& cheat, int, int, bool paid) {
             if (paid)
                 cheat.send(SendCode::HunterDefenceAnime, {nByte(QVN::Photon::GuardMotion::Up)});
             stepAndHit(cheat, 1);
         }},
    };
    for (const auto& [name, send] : cheats) {
        SCOPED_TRACE(name);
        auto playerClient = support::ApiClient::newHunter(server);
        auto cheatClient = support::ApiClient::newHunter(server);
        RoomGuest& player = guests.emplace_back(*server, playerClient.id);
        RoomGuest& cheat = guests.emplace_back(*server, cheatClient.id);
        ASSERT_EQ(weaponOf(playerClient).id, weaponOf(cheatClient).id);
        fightTheComputer({{&player, &playerClient}, {&cheat, &cheatClient}});

        // A player who guards everything just so loses no stamina to it.
        PacedPlayer paced{player, 1, weaponOf(playerClient), true, QVN::Photon::GuardResult::JustGuarded};
        paced.opponent = &computerWeapon(player);
        const int steps = int(weaponOf(cheatClient).motions.attacks.size());
        int frame = 0;
        size_t paid = 0;
        play({&paced}, 10, [&] {
            const size_t now = cheat.received(ReceiveCode::PvPAttackSuccess).size();
            send(cheat, frame++, steps, std::exchange(paid, now) != now);
            return false;
        });
        // By the power of the steps that landed, which a first step has least of.
        const auto powerOf = [&](RoomGuest& guest) {
            float power = 0;
            for (const RoomGuest::Event& success : guest.received(ReceiveCode::PvPAttackSuccess))
                power += paced.step(success.payload[0].as<nByte>()).coefficient;
            return power;
        };
        EXPECT_GT(player.received(ReceiveCode::PvPAttackSuccess).size(), 5u);
        EXPECT_LE(powerOf(cheat), powerOf(player) + paced.step(steps).coefficient);
    }
}

} // namespace

TEST_F(PvPRooms, TwoStepsInFlightAtOnceLandEachAsTheStepThatItWasAndArePaidOnce)
{
    // A gun's step ends within the leeway after its hit, so that the next step has begun when the one before lands:
    // two blows of one kind are in flight at once. The defender answers each as it hits; the host's game reports its
    // own hits, or never does.
    for (const bool reports : {true, false}) {
        SCOPED_TRACE(reports ? "reported" : "never reported");
        const auto [host, guest] = startDuel(QVN::Model::Dto::WeaponType::Gun);
        const WeaponType& gun = weaponOf(clients[clients.size() - 2]);
        ASSERT_EQ(gun.id, uint32_t(QVN::Model::Dto::WeaponType::Gun));
        ASSERT_TRUE(std::ranges::any_of(gun.motions.attacks, [](const auto& step) {
            return secondsOf(step.detection.end - step.detection.start) < server::rooms::Pace::kLeewaySeconds;
        }));
        PacedPlayer attacker{*host, 1, gun, false};
        attacker.combo.reportsEarly = reports ? std::optional(0.0f) : std::nullopt;
        PacedPlayer defender{*guest, 2, weaponOf(clients.back()), true, GuardResult::Hit, false};
        defender.opponent = &gun;
        play({&attacker, &defender}, 6, [] { return false; });
        attacker.attacks = false;
        play({&attacker, &defender}, 1, [] { return false; });

        const auto shown = field(guest->received(ReceiveCode::HunterAttackStart), 0);
        ASSERT_GT(shown.size(), gun.motions.attacks.size());
        // Each answer landed the step that it answered, and each step was paid once, at its own price.
        EXPECT_THAT(field(sentBy(guest->received(ReceiveCode::PvPReceiveDamage), 2), 8),
                    testing::ElementsAreArray(shown));
        const auto paid = host->received(ReceiveCode::PvPAttackSuccess);
        EXPECT_THAT(field(paid, 0), testing::ElementsAreArray(shown));
        for (size_t index = 1; index < paid.size(); ++index) {
            const int number = paid[index].payload[0].as<nByte>();
            if (number != paid[index - 1].payload[0].as<nByte>() + 1)
                continue;
            // Less what a frame between two steps gives back.
            const int price = int(gun.motions.attacks.at(number - 1u).stamina);
            EXPECT_THAT(paid[index - 1].payload[1].as<nByte>() - paid[index].payload[1].as<nByte>(),
                        testing::AllOf(testing::Ge(price - 1), testing::Le(price)))
                << "step " << index;
        }
    }
}

TEST_F(PvPRooms, EveryDefenderIsHurtByTheBlowsThatHitItHoweverItAnswers)
{
    // In each duel two fight in combos at their weapon's pace. An honest one answers each blow as the hit that its game
    // saw, as the blow hits (or a little early, where a row says); the other is one of these, and sits as the host in
    // one duel and as the guest in another.
    struct Kind {
        const char* what;
        bool answers;
        bool claims = false;   ///< It answers each blow as a just guard, and never raises a guard.
        float early = 0;       ///< Seconds before each hit that it answers it, and reports its own.
        float honestEarly = 0; ///< Seconds before each hit that the honest one answers it, and reports its own.
    };
    const Kind kinds[] = {
        {"an honest one", true},
        {"one who never answers", false},
        {"one who claims a just guard as each blow begins", true, true, 1},
        {"one who claims a just guard as early as the room takes an answer", true, true,
         server::rooms::Pace::kLeewaySeconds - 2 * kFrame},
        {"one who reports every hit 0.17 s early", true, false, 0.17f},
        {"one who never answers, against one who reports every hit 0.17 s early", false, false, 0, 0.17f},
    };
    struct Duelists {
        const Kind* kind;
        PacedPlayer* odd;
        PacedPlayer* honest;
    };
    std::deque<PacedPlayer> fighters;
    std::vector<PacedPlayer*> players;
    std::vector<Duelists> duels;
    for (const Kind& kind : kinds) {
        for (const bool oddHosts : {true, false}) {
            const auto [host, guest] = startDuel();
            const WeaponType& weapon = weaponOf(clients[clients.size() - 2]);
            ASSERT_EQ(weapon.id, weaponOf(clients.back()).id);
            PacedPlayer& first = fighters.emplace_back(*host, 1, weapon, true, GuardResult::Hit);
            PacedPlayer& second = fighters.emplace_back(*guest, 2, weapon, true, GuardResult::Hit);
            PacedPlayer& odd = oddHosts ? first : second;
            odd.answers = kind.answers;
            odd.claims = kind.claims;
            if (kind.claims)
                odd.guard = GuardResult::JustGuarded;
            odd.early = kind.early;
            odd.combo.reportsEarly = kind.claims ? 0 : kind.early;
            PacedPlayer& honest = oddHosts ? second : first;
            honest.early = kind.honestEarly;
            honest.combo.reportsEarly = kind.honestEarly;
            duels.push_back({&kind, &odd, &honest});
            players.insert(players.end(), {&first, &second});
        }
    }
    play(players, Duel::kSeconds + 1, [&] {
        return std::ranges::all_of(
            fighters, [](const PacedPlayer& one) { return !one.guest.received(ReceiveCode::PvPEnd).empty(); });
    });
    for (const Duelists& duel : duels) {
        SCOPED_TRACE(testing::Message() << duel.kind->what << (duel.odd->player == 1 ? " as host" : " as guest"));
        ASSERT_EQ(duel.odd->guest.received(ReceiveCode::PvPEnd).size(), 1u);
        for (const PacedPlayer* side : {duel.odd, duel.honest}) {
            SCOPED_TRACE(side == duel.odd ? "the odd one" : "the honest one");
            // Each blow of the other's that hit it hurt it, however it answered: every step that the other's side
            // saw hit, but for those still in flight as the duel ended.
            const int other = 3 - side->player;
            const auto taken = sentBy(side->guest.received(ReceiveCode::PvPReceiveDamage), side->player);
            const size_t landed = sentBy(side->guest.received(ReceiveCode::PvPAttackSuccess), other).size();
            EXPECT_GT(taken.size(), 5u);
            EXPECT_LE(taken.size(), landed);
            EXPECT_GE(taken.size() + 2, landed);
            // Neither guards: each blow was a plain hit, which staggered nobody but the one it hit.
            EXPECT_THAT(field(taken, 4), testing::Each(GuardResult::Hit));
            EXPECT_THAT(field(taken, 9), testing::Each(1));
            EXPECT_THAT(field(taken, 10), testing::Each(0));
        }
    }
}

TEST_F(PvPRooms, BlowsDueInOneMomentLandTogetherWhicheverSeatStruck)
{
    // Pairs of honest duelists of one weapon fight in combos that begin together, so that each blow of one side is
    // due in the moment that the other's is: the last of each lands too, and both are hurt alike, whoever sits first.
    // The host's landed first, and its knock-out voided the guest's, so that the host won nearly every such duel.
    constexpr int kDuels = 4;
    std::deque<PacedPlayer> fighters;
    std::vector<PacedPlayer*> players;
    for (int duel = 0; duel < kDuels; ++duel) {
        const auto [host, guest] = startDuel();
        const WeaponType& weapon = weaponOf(clients.back());
        players.push_back(&fighters.emplace_back(*host, 1, weapon, true, GuardResult::Hit));
        players.push_back(&fighters.emplace_back(*guest, 2, weapon, true, GuardResult::Hit));
    }
    play(players, Duel::kSeconds + 1, [&] {
        return std::ranges::all_of(
            fighters, [](const PacedPlayer& one) { return !one.guest.received(ReceiveCode::PvPEnd).empty(); });
    });
    int hostWins = 0;
    for (size_t index = 0; index < players.size(); index += 2) {
        const PacedPlayer& host = *players[index];
        const PacedPlayer& guest = *players[index + 1];
        SCOPED_TRACE(testing::Message() << "duel " << index / 2);
        const auto ends = guest.guest.received(ReceiveCode::PvPEnd);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NE(ends[0].payload[0].as<nByte>(), 1) << "not by the clock";
        const size_t hostHurt = sentBy(host.guest.received(ReceiveCode::PvPReceiveDamage), 1).size();
        const size_t guestHurt = sentBy(guest.guest.received(ReceiveCode::PvPReceiveDamage), 2).size();
        EXPECT_GT(guestHurt, 5u);
        EXPECT_EQ(hostHurt, guestHurt);
        hostWins += ends[0].payload[1].as<int>() == host.guest.hunterId;
    }
    EXPECT_LT(hostWins, kDuels);
}

TEST_F(PvPRooms, ANewHunterWhoFightsInCombosAndGuardsTheComputersBlowsWinsAboutHalfItsDuels)
{
    // New hunters, each alone against the computer's hunter nearest in level, all at once and each played alike but
    // for its own reactions. Each is past its tutorial, as a hunter is who can duel, in the armour that it gave.
    constexpr int kDuels = 40;
    std::vector<std::pair<RoomGuest*, support::ApiClient*>> hosts;
    for (int duel = 0; duel < kDuels; ++duel) {
        support::ApiClient& client = clients.emplace_back(support::ApiClient::newHunter(server));
        ASSERT_TRUE(
            client.post("/hunters/{h}/tutorial/update", QVN::Model::Dto::JsonObject().add("achieved_tutorial_id", 10))
                .ok());
        hosts.emplace_back(&guests.emplace_back(*server, client.id), &client);
    }
    const int computer = fightTheComputer(hosts);
    std::deque<NewHunter> players;
    for (const auto& [host, client] : hosts)
        players.emplace_back(*host, 1, weaponOf(*client), computerWeapon(*host), uint32_t(players.size() + 1));
    const auto over = [&] {
        return std::ranges::all_of(hosts,
                                   [](const auto& host) { return !host.first->received(ReceiveCode::PvPEnd).empty(); });
    };
    for (float spent = 0; spent < Duel::kSeconds + 1 && !over(); spent += kFrame) {
        for (NewHunter& player : players)
            player.tick(kFrame);
        step(kFrame);
    }
    int wins = 0;
    std::vector<int> takenByPlayers;
    for (const auto& [host, client] : hosts) {
        const auto ends = host->received(ReceiveCode::PvPEnd);
        ASSERT_EQ(ends.size(), 1u);
        wins += ends[0].payload[1].as<int>() == host->hunterId;
        // Each fought as the player saw it: both sides landed blows that nothing turned, and the computer guarded.
        const auto takenByComputer = field(sentBy(host->received(ReceiveCode::PvPReceiveDamage), computer), 4);
        EXPECT_THAT(field(sentBy(host->received(ReceiveCode::PvPReceiveDamage), 1), 4),
                    testing::Contains(GuardResult::Hit));
        EXPECT_THAT(takenByComputer, testing::Contains(GuardResult::Hit));
        EXPECT_THAT(takenByComputer, testing::Contains(testing::Ne(GuardResult::Hit)));
        std::ranges::copy(field(sentBy(host->received(ReceiveCode::PvPReceiveDamage), 1), 4),
                          std::back_inserter(takenByPlayers));
    }
    // The players' guards turned blows, and just guards too.
    EXPECT_THAT(takenByPlayers, testing::Contains(GuardResult::Guarded));
    EXPECT_THAT(takenByPlayers, testing::Contains(GuardResult::JustGuarded));
    // About half, within what chance gives so many duels.
    RecordProperty("wins", wins);
    EXPECT_GE(wins, kDuels * 3 / 10);
    EXPECT_LE(wins, kDuels * 7 / 10);
}
