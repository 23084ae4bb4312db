// A quest's room judges what each player's game reports at the pace of the weapon, as a duel does, and a clear is
// paid whichever of the room's report and the start request comes first.

#include "game/records/ItemId.h"
#include "game/records/QuestDtos.h"
#include "game/records/RoomWire.h"
#include "server/api/Gear.h"
#include "server/rooms/battle/MonsterBrain.h"
#include "server/rooms/battle/Pace.h"
#include "tests/support/server/ApiClient.h"
#include "tests/support/server/QuestPlayer.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::Photon;
using namespace ExitGames::Common;
using QVN::Model::Dto::ToJson;
using server::rooms::secondsOf;
using support::QuestPlayer;
using support::RoomGuest;

constexpr float kFrame = 1.0f / 30;
constexpr int kFirstQuest = 1;
constexpr int kLastAreaQuest = 215;
/// Its monsters outlast the steps that fill a burst gauge.
constexpr int kToughQuest = 115;

template <class Message>
Message read(const RoomGuest::Event& event)
{
    using Wire = RoomWire<Object, Hashtable, JString>;
    return decode<Message>(Wire::in(event.payload));
}

class QuestRooms : public testing::Test {
protected:
    struct Seat {
        support::ApiClient client;
        RoomGuest& guest;
        std::string roomId;
        QuestPlayer player;
    };

    /// A new hunter alone in a room of its own for that quest, started and loaded; its start request is the test's.
    /// A paced player plays it, unless it is to be left to a modified game, which reports on its own. It holds the
    /// weapon that a new hunter holds, unless another is given, and is of the level given.
    Seat& seat(int questId, bool paced = true, std::optional<QVN::Model::Dto::WeaponType> weapon = std::nullopt,
               uint32_t level = 1)
    {
        auto client = support::ApiClient::newHunter(server);
        client.edit([&](server::api::World& world, server::api::Player& player) {
            if (weapon)
                server::api::outfit(world, player, {.weaponType = *weapon});
            if (level > 1)
                player.setLevel(level);
        });
        RoomGuest& guest = guests.emplace_back(*server, client.id);
        const std::string roomId = std::to_string(seats.size() + 1);
        EXPECT_EQ(guest.create(roomId, questId, "", false), 0);
        guest.send(SendCode::QuestStart);
        step();
        const auto weaponType = uint32_t(client.hunter().hunter_equips.weapon.weapon_type);
        Seat& seated = seats.emplace_back(Seat{std::move(client), guest, roomId, QuestPlayer(guest, weaponType)});
        seated.player.answers = seated.player.attacks = paced;
        seated.player.load();
        return seated;
    }

    /// New hunters together in a room of the first's, started and loaded; none of their games swings or answers.
    std::vector<Seat*> party(int players, int questId = kFirstQuest)
    {
        std::vector<Seat*> members;
        const std::string roomId = std::to_string(seats.size() + 1);
        for (int count = 0; count < players; ++count) {
            auto client = support::ApiClient::newHunter(server);
            RoomGuest& guest = guests.emplace_back(*server, client.id);
            EXPECT_EQ(count == 0 ? guest.create(roomId, questId, "", players > 1) : guest.join(roomId), 0);
            const auto weaponType = uint32_t(client.hunter().hunter_equips.weapon.weapon_type);
            members.push_back(
                &seats.emplace_back(Seat{std::move(client), guest, roomId, QuestPlayer(guest, weaponType)}));
            members.back()->player.answers = members.back()->player.attacks = false;
        }
        members.front()->guest.send(SendCode::QuestStart);
        step();
        for (Seat* member : members)
            member->player.load();
        return members;
    }

    support::Answer request(Seat& seat, const std::string& step)
    {
        return seat.client.post("/quests/" + seat.roomId + "/game/{h}/" + step);
    }

    void step(float seconds = 2 * kFrame)
    {
        for (float spent = 0; spent < seconds; spent += kFrame) {
            server->stepRooms(kFrame);
            for (RoomGuest& guest : guests)
                guest.client.service();
        }
    }

    /// In game time, each frame's `act` first, until `done` holds or the time is up; gives the seconds spent.
    float play(
        float seconds, const std::function<bool()>& done, const std::function<void()>& act = [] {})
    {
        float spent = 0;
        for (; spent < seconds && !done(); spent += kFrame) {
            act();
            for (Seat& each : seats)
                each.player.tick(kFrame);
            step(kFrame);
        }
        return spent;
    }

    /// Until the first wave is being fought.
    void ready(Seat& seat)
    {
        play(5, [&] { return seat.guest.received(ReceiveCode::QuestReady).size() >= 2; });
        ASSERT_EQ(seat.guest.received(ReceiveCode::QuestReady).size(), 2u);
    }

    struct Strike {
        int action = 0;
        int index = 0;
        float in = 0; ///< Seconds until it lands.
    };

    /// The monster's next action that strikes the hunter, and its first hit that does; of those whose hits `fit`, if
    /// given.
    std::optional<Strike> awaitStrike(Seat& seat,
                                      const std::function<bool(const std::vector<support::ActionHit>&)>& fit = {},
                                      float seconds = 10)
    {
        const size_t known = seat.guest.received(ReceiveCode::EnemyAttackStart).size();
        std::optional<Strike> found;
        play(seconds, [&] {
            const auto attacks = seat.guest.received(ReceiveCode::EnemyAttackStart);
            for (size_t index = known; index < attacks.size() && !found; ++index) {
                const auto attack = read<Receive::EnemyAttackStart>(attacks[index]);
                const auto hits = support::hitsOf(seat.player.monster(), attack.actionId);
                if (!hits.empty() && std::ranges::find(attack.targets, seat.player.player()) != attack.targets.end() &&
                    (!fit || fit(hits)))
                    found = Strike{attack.actionId, hits.front().index, hits.front().due};
            }
            return found.has_value();
        });
        return found;
    }

    static std::vector<int> ends(const RoomGuest& guest)
    {
        std::vector<int> states;
        for (const RoomGuest::Event& end : guest.received(ReceiveCode::QuestEnd))
            states.push_back(end.payload[0].as<nByte>());
        return states;
    }

    support::TestServer server;
    std::deque<RoomGuest> guests;
    std::deque<Seat> seats;
};

TEST_F(QuestRooms, APlayerAtTheWeaponsPaceClearsAndABurstOfReportsClearsNoSooner)
{
    Seat& paced = seat(kFirstQuest);
    play(300, [&] { return paced.player.isOver(); });
    ASSERT_THAT(ends(paced.guest), testing::ElementsAre(int(EndState::Cleared)));

    // What a duel's room refuses too, and bursts that the gauge does not allow.
    std::vector<support::ReportBurst> bursts = support::reportBursts();
    bursts.emplace_back("200 bursts", [](RoomGuest& cheat) {
        for (int count = 0; count < 200; ++count)
            cheat.send(SendCode::BurstRequest, {nByte(BurstRequest::Join)});
    });
    for (const int questId : {kFirstQuest, kLastAreaQuest}) {
        for (const auto& [name, burst] : bursts) {
            SCOPED_TRACE(testing::Message() << name << " in quest " << questId);
            Seat& cheat = seat(questId, false);
            ready(cheat);
            burst(cheat.guest);
            step(2);
            EXPECT_THAT(cheat.guest.received(ReceiveCode::HunterAttackSuccess), testing::IsEmpty());
            EXPECT_THAT(cheat.guest.received(ReceiveCode::HunterSkillResult), testing::IsEmpty());
            EXPECT_THAT(cheat.guest.received(ReceiveCode::Burst), testing::IsEmpty());
            EXPECT_THAT(ends(cheat.guest), testing::IsEmpty());
        }
    }

    // Whatever may count, reported in every frame, never reporting a hit on it: no more than a player of the same
    // weapon who never guards lands in the same time, by the power of the steps that landed. Each weapon has its own
    // pair, all playing at once.
    using QVN::Model::Dto::WeaponType;
    std::vector<std::pair<Seat*, Seat*>> pairs;
    for (const WeaponType weapon : {WeaponType::Sword, WeaponType::LongSword, WeaponType::Gun, WeaponType::Bow,
                                    WeaponType::Magic, WeaponType::Orb}) {
        Seat& player = seat(kFirstQuest, true, weapon);
        player.player.guards = false;
        Seat& cheat = seat(kFirstQuest, false, weapon);
        ASSERT_EQ(cheat.player.weapon().id, uint32_t(weapon));
        pairs.emplace_back(&player, &cheat);
    }
    for (const auto& [player, cheat] : pairs) {
        ready(*cheat);
        // A step that begins no combo is not shown.
        cheat->guest.send(SendCode::HunterAttackStart, {nByte(2)});
        step();
        EXPECT_THAT(cheat->guest.received(ReceiveCode::HunterAttackStart), testing::IsEmpty());
    }
    play(
        30, [] { return false; },
        [&] {
            for (const auto& [player, cheat] : pairs) {
                for (int number = 1; number <= std::ssize(cheat->player.weapon().motions.attacks); ++number) {
                    cheat->guest.send(SendCode::HunterAttackStart, {nByte(number)});
                    cheat->guest.send(SendCode::HunterAttackSuccess, {nByte(number), nByte(100)});
                }
            }
        });
    const auto powerOf = [&](const Seat& seat) {
        float power = 0;
        for (const RoomGuest::Event& success : seat.guest.received(ReceiveCode::HunterAttackSuccess))
            power += seat.player.weapon().motions.attacks.at(success.payload[0].as<nByte>() - 1u).coefficient;
        return power;
    };
    for (const auto& [player, cheat] : pairs) {
        SCOPED_TRACE(testing::Message() << "weapon " << player->player.weapon().id);
        EXPECT_GT(powerOf(*player), 10.0f);
        EXPECT_LE(powerOf(*cheat), powerOf(*player) * 1.1f + cheat->player.weapon().motions.attacks.back().coefficient);
        EXPECT_THAT(ends(cheat->guest), testing::IsEmpty());
    }
}

TEST_F(QuestRooms, AGuardCountsOnlyWhileTheRoomSawItUpAndAHitNeverReportedLands)
{
    // What the player's game reports of the monster's next hit on it, at the hit's frame.
    using Answer = std::function<void(RoomGuest&, int action, int index)>;
    const auto guardResult = [](int result) {
        return [result](RoomGuest& guest, int action, int index) {
            guest.send(SendCode::HunterDefenceCheck, {nByte(action), nByte(result), nByte(100), nByte(index)});
        };
    };
    struct Case {
        const char* name;
        float raisedBefore; ///< Seconds before the report that the guard went up; none when negative.
        Answer answer;
        int shown;
        float early = 0; ///< Seconds before the hit that it is reported; after it when negative.
    };
    // The game counts a just guard's window in repeats of the held guard's motion since it rose.
    const float window = float(support::battleMasters().weaponTypes.at(0).motions.guard.detection.just.end - 1) *
                         server::rooms::Pace::kGuardHoldSeconds;
    const Case cases[] = {
        {"a just guard claimed without a guard", -1, guardResult(GuardResult::JustGuarded), GuardResult::Hit},
        {"a guard claimed without a guard", -1, guardResult(GuardResult::Guarded), GuardResult::Hit},
        {"a just guard with the guard up in time", 0.3f, guardResult(GuardResult::JustGuarded),
         GuardResult::JustGuarded},
        {"a just guard long after the guard rose", window + 0.5f, guardResult(GuardResult::JustGuarded),
         GuardResult::Guarded},
        {"a guard with the guard up", 0.3f, guardResult(GuardResult::Guarded), GuardResult::Guarded},
        {"no report", -1, [](RoomGuest&, int, int) {}, GuardResult::Hit},
        {"a guard that states a negative stamina, which is no report", 0.3f,
         [](RoomGuest& guest, int action, int index) {
             guest.send(SendCode::HunterDefenceCheck, {nByte(action), nByte(GuardResult::Guarded), -1, nByte(index)});
         },
         GuardResult::Hit},
        // A hit reported before its time is no report, and lands unguarded once its time is well past.
        {"a just guard reported before the hit, with the guard up in time", 0.3f, guardResult(GuardResult::JustGuarded),
         GuardResult::Hit, 0.6f},
        {"a guard reported as early as the leeway lets it", 0.3f, guardResult(GuardResult::Guarded),
         GuardResult::Guarded, 0.15f},
        // A real game's report may come a frame or two past the leeway, as its game hears of the action a frame late
        // and strikes on the first frame at or past the hit's time: it counts. After that the hit has landed.
        {"a guard reported a frame past the leeway", 0.3f, guardResult(GuardResult::Guarded), GuardResult::Guarded,
         -(server::rooms::Pace::kLeewaySeconds + 0.5f * kFrame)},
        {"a guard reported two frames past the leeway", 0.3f, guardResult(GuardResult::Guarded), GuardResult::Guarded,
         -(server::rooms::Pace::kLeewaySeconds + 1.5f * kFrame)},
        {"a guard reported later than that", 0.3f, guardResult(GuardResult::Guarded), GuardResult::Hit,
         -server::rooms::MonsterBrain::kReportSeconds - 0.1f},
    };
    std::map<int, std::vector<int>> lost; ///< Hit points, by the result shown.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Seat& hunter = seat(kFirstQuest, false);
        ready(hunter);
        const auto strike = awaitStrike(hunter);
        ASSERT_TRUE(strike);
        const float reported = strike->in - each.early;
        if (each.raisedBefore >= 0) {
            ASSERT_GT(reported, each.raisedBefore);
            play(reported - each.raisedBefore, [] { return false; });
            hunter.guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
            play(each.raisedBefore, [] { return false; });
        } else {
            play(reported, [] { return false; });
        }
        each.answer(hunter.guest, strike->action, strike->index);
        // Whatever is reported, the hit has landed by the time that an honest game's report would have taken.
        const float waited = play(5, [&] { return !hunter.guest.received(ReceiveCode::HunterDamage).empty(); });
        EXPECT_LE(waited, std::max(each.early + server::rooms::MonsterBrain::kReportSeconds + 2 * kFrame, 0.0f));
        const auto damages = hunter.guest.received(ReceiveCode::HunterDamage);
        ASSERT_FALSE(damages.empty());
        EXPECT_EQ(damages[0].payload[2].as<nByte>(), each.shown);
        // Only a just guard keeps all of the hit off, and a guard part of it; a guarded hit is paid from the stamina
        // that the room keeps, whatever the game states.
        const Hashtable& wounded = damages[0].payload[1].as<Hashtable>();
        lost[each.shown].push_back(wounded[HunterKey::MaxHp].as<int>() - wounded[HunterKey::Hp].as<int>());
        if (each.shown == GuardResult::Guarded) {
            EXPECT_LE(damages[0].payload[3].as<nByte>(), 100 - int(hunter.player.weapon().motions.guard.hit_stamina));
        }
    }
    EXPECT_THAT(lost[GuardResult::JustGuarded], testing::Each(0));
    EXPECT_GT(std::ranges::min(lost[GuardResult::Guarded]), 1);
    EXPECT_LT(std::ranges::max(lost[GuardResult::Guarded]), std::ranges::min(lost[GuardResult::Hit]));
}

TEST_F(QuestRooms, AHunterThatNeverReportsIsHurtByEveryHitAsSoonAsOneThatReportsIt)
{
    const std::vector<Seat*> members = party(2);
    Seat& honest = *members[0];
    Seat& silent = *members[1];
    honest.player.answers = true;
    for (Seat* member : members)
        ready(*member);

    // Each hit on a hunter, by the room's clock: when it was due, and when the room showed it land.
    struct Landing {
        int player, action, index;
        float due;
        std::optional<float> shown;
    };
    std::vector<Landing> landings;
    float now = 0;
    size_t heard = 0;
    play(
        25, [] { return false; },
        [&] {
            const auto& events = honest.guest.events;
            for (; heard < events.size(); ++heard) {
                if (events[heard].code == ReceiveCode::EnemyAttackStart) {
                    const auto attack = read<Receive::EnemyAttackStart>(events[heard]);
                    for (const int target : attack.targets) {
                        for (const auto& hit : support::hitsOf(honest.player.monster(), attack.actionId))
                            landings.push_back({target, attack.actionId, hit.index, now + hit.due, {}});
                    }
                } else if (events[heard].code == ReceiveCode::HunterDamage) {
                    const auto damage = read<Receive::HunterDamage>(events[heard]);
                    const auto landed = std::ranges::find_if(landings, [&](const Landing& each) {
                        return !each.shown && each.player == events[heard].sender && each.action == damage.actionId &&
                               each.index == damage.hitIndex;
                    });
                    ASSERT_NE(landed, landings.end()) << "a hit that nothing struck";
                    landed->shown = now;
                    if (events[heard].sender == silent.player.player()) {
                        EXPECT_EQ(damage.guardResult, GuardResult::Hit);
                    }
                }
            }
            now += kFrame;
        });

    std::map<int, int> struck;
    for (const Landing& each : landings) {
        if (each.due > now - 1)
            continue;
        SCOPED_TRACE(testing::Message() << "player " << each.player << ", action " << each.action << " due at "
                                        << each.due);
        ++struck[each.player];
        ASSERT_TRUE(each.shown);
        EXPECT_GE(*each.shown, each.due - kFrame);
        // An honest game reports as the hit comes; a silent one is hurt once such a report would have arrived.
        EXPECT_LE(*each.shown,
                  each.due + 2 * kFrame +
                      (each.player == silent.player.player() ? server::rooms::MonsterBrain::kReportSeconds : 0));
    }
    EXPECT_GE(struck[honest.player.player()], 2);
    EXPECT_GE(struck[silent.player.player()], 2);
}

TEST_F(QuestRooms, ABurstBeginsOnceTheHitsWhoseTimeHadComeLandAsReportedAndNeverLandsOneStillOnItsWay)
{
    using server::rooms::MonsterBrain;
    using server::rooms::Pace;
    struct Case {
        const char* name;
        float after;               ///< Seconds after the hit's time that the burst begins.
        std::optional<int> report; ///< What the game reports of the hit, the leeway after its time, after the request.
        std::optional<int> shown;  ///< How it lands, if it does.
        bool full = true;          ///< Whether the gauge is full when the burst is asked for.
    };
    const Case cases[] = {
        {"the hit's time has come, its guard reported after the burst was asked for", kFrame, GuardResult::Guarded,
         GuardResult::Guarded},
        {"the hit's time has come, never reported", kFrame, std::nullopt, GuardResult::Hit},
        {"the hit is still on its way", -0.3f, GuardResult::Guarded, std::nullopt},
        {"the gauge is not full, so that nothing begins and nothing stops", -0.3f, GuardResult::Guarded,
         GuardResult::Guarded, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A monster that outlasts the steps that fill the gauge, fought at the weapon's pace by a hunter who outlasts
        // its hits.
        Seat& hunter = seat(kToughQuest, true, std::nullopt, 30);
        hunter.player.bursts = false;
        if (each.full) {
            play(120, [&] { return hunter.player.isBurstReady() || hunter.player.isOver(); });
            ASSERT_TRUE(hunter.player.isBurstReady());
        } else {
            ready(hunter);
        }
        hunter.player.answers = hunter.player.attacks = false;

        // The guard goes up a little before the hit, as a player's who sees the wind-up does.
        const auto strike = awaitStrike(hunter);
        ASSERT_TRUE(strike);
        const size_t before = hunter.guest.events.size();
        constexpr float kGuardAhead = 0.4f;
        ASSERT_GT(strike->in, kGuardAhead);
        play(strike->in - kGuardAhead, [] { return false; });
        hunter.guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
        play(kGuardAhead + each.after, [] { return false; });
        hunter.guest.send(SendCode::BurstRequest, {nByte(BurstRequest::Join)});
        play(Pace::kLeewaySeconds - each.after, [] { return false; });
        if (each.report) {
            hunter.guest.send(SendCode::HunterDefenceCheck,
                              {nByte(strike->action), nByte(*each.report), nByte(100), nByte(strike->index)});
        }
        // Landed when its deadline has come at the latest.
        play(MonsterBrain::kReportSeconds - Pace::kLeewaySeconds + 2 * kFrame, [] { return false; });
        const size_t byDeadline = hunter.guest.events.size();
        play(8, [] { return false; });

        // What the room showed since the guard rose, in order: the hit as it was reported, by its deadline, then the
        // burst; or only the burst.
        std::vector<std::string> shown;
        for (size_t index = before; index < hunter.guest.events.size(); ++index) {
            const RoomGuest::Event& event = hunter.guest.events[index];
            if (event.code == ReceiveCode::Burst && std::ranges::count(shown, "burst") == 0)
                shown.emplace_back("burst");
            if (event.code == ReceiveCode::HunterDamage) {
                const auto damage = read<Receive::HunterDamage>(event);
                if (damage.actionId == strike->action && damage.hitIndex == strike->index) {
                    EXPECT_EQ(damage.guardResult, each.shown.value_or(-1));
                    EXPECT_LT(index, byDeadline);
                    shown.emplace_back("hit");
                }
            }
        }
        std::vector<std::string> expected = each.shown ? std::vector<std::string>{"hit"} : std::vector<std::string>{};
        if (each.full)
            expected.emplace_back("burst");
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(QuestRooms, AHitThatMakesTheHunterReelCutsItsStepAndAChargeNotCountedIsNotShown)
{
    // A hit that the game leaves unreported makes the hunter reel as a reported one does, only later: the step's own
    // frame comes long enough after either, on the magic weapon.
    for (const bool reports : {true, false}) {
        SCOPED_TRACE(reports ? "reported" : "left unreported");
        Seat& hunter = seat(kFirstQuest, false, QVN::Model::Dto::WeaponType::Magic);
        ready(hunter);
        // A charge begun while a step plays is no charge, and nobody sees it.
        hunter.guest.send(SendCode::HunterAttackStart, {nByte(1)});
        step();
        hunter.guest.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
        step();
        EXPECT_THAT(hunter.guest.received(ReceiveCode::HunterSkillAnimation), testing::IsEmpty());

        // The monster's hit comes just after the step begins, and the step's hit, reported once the game has heard
        // of the reel, counts for nothing.
        const float stepHits = secondsOf(hunter.player.weapon().motions.attacks.at(0).detection.start);
        ASSERT_GT(stepHits, server::rooms::MonsterBrain::kReportSeconds + server::rooms::Pace::kLeewaySeconds + 0.1f);
        const auto strike = awaitStrike(hunter);
        ASSERT_TRUE(strike);
        const auto hits = support::hitsOf(hunter.player.monster(), strike->action);
        ASSERT_FALSE(hits.empty());
        ASSERT_TRUE(hits.front().reels());
        play(strike->in - 0.1f, [] { return false; });
        hunter.guest.send(SendCode::HunterAttackStart, {nByte(1)});
        play(0.1f, [] { return false; });
        if (reports) {
            hunter.guest.send(SendCode::HunterDefenceCheck,
                              {nByte(strike->action), nByte(GuardResult::Hit), nByte(100), nByte(strike->index)});
        }
        play(stepHits - 0.1f, [] { return false; });
        hunter.guest.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        step();
        ASSERT_FALSE(hunter.guest.received(ReceiveCode::HunterDamage).empty());
        EXPECT_THAT(hunter.guest.received(ReceiveCode::HunterAttackSuccess), testing::IsEmpty());
    }
}

TEST_F(QuestRooms, AHitHoldsTheHuntersNextStepForTheReelOfItsKind)
{
    // The monster's hit lands unguarded, and the hunter's next step begins so long after it; the step's hit is reported
    // at its frame, which counts only once the reel that the hit makes has played out.
    const auto& damage = support::battleMasters().weaponTypes.at(0).motions.damage;
    const float small = secondsOf(damage.small.adjust);
    const float large = secondsOf(damage.large.adjust);
    ASSERT_GT(large - small, 2 * server::rooms::Pace::kLeewaySeconds);
    const float between = (small + large) / 2;
    using server::rooms::Reel;
    struct Case {
        const char* what;
        Reel reel;
        float after;
        bool counts;
    };
    const Case cases[] = {
        {"a step after a small hit's reel", Reel::Small, between, true},
        {"a step after a small reel's time, in a large hit's reel", Reel::Large, between, false},
        {"a step after a large hit's reel", Reel::Large, large + 0.05f, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Seat& hunter = seat(kFirstQuest, false);
        ready(hunter);
        // A single hit, so that no other reel comes before the step has hit.
        const auto strike = awaitStrike(
            hunter,
            [&](const std::vector<support::ActionHit>& hits) {
                return hits.size() == 1 && hits.front().reel == each.reel;
            },
            60);
        ASSERT_TRUE(strike);
        // Those before it were landed by the room; the last of them has long played out.
        const size_t landed = hunter.guest.received(ReceiveCode::HunterDamage).size();
        play(strike->in, [] { return false; });
        hunter.guest.send(SendCode::HunterDefenceCheck,
                          {nByte(strike->action), nByte(GuardResult::Hit), nByte(100), nByte(strike->index)});
        play(each.after, [] { return false; });
        ASSERT_EQ(hunter.guest.received(ReceiveCode::HunterDamage).size(), landed + 1);
        hunter.guest.send(SendCode::HunterAttackStart, {nByte(1)});
        play(secondsOf(hunter.player.weapon().motions.attacks.at(0).detection.start), [] { return false; });
        hunter.guest.send(SendCode::HunterAttackSuccess, {nByte(1), nByte(100)});
        step();
        EXPECT_EQ(hunter.guest.received(ReceiveCode::HunterAttackSuccess).size(), each.counts ? 1u : 0u);
    }
}

TEST_F(QuestRooms, AnArtLandsAtTheLevelItsChargeWasHeldForAndAFullChargeFiresByItself)
{
    struct Case {
        const char* name;
        int heldLevels;
        bool releases;
        int claimed;
        bool lands;
        bool isHit = false;  ///< The monster hits it as the charge begins.
        bool reports = true; ///< That hit.
    };
    const Case cases[] = {
        {"held for a level, let go", 1, true, 1, true},
        {"held for a level, claimed at two", 1, true, 2, false},
        {"held until full, never let go", 0, false, 0, true},
        {"never charged", -1, false, 1, false},
        {"held for a level, hit meanwhile, let go", 1, true, 1, false, true},
        {"held for a level, hit meanwhile and never said so, let go", 1, true, 1, false, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Seat& hunter = seat(kFirstQuest, false);
        ready(hunter);
        uint32_t skillId = 0;
        const uint32_t equipId = hunter.client.hunter().hunter_equips.weapon.equip_id;
        server->edit([&](server::api::World& world) {
            skillId = world.masters.get(server::api::master::Equips, equipId).skill_id;
        });
        const auto* skill = server::rooms::findRow(support::battleMasters().skills, skillId);
        ASSERT_NE(skill, nullptr);
        ASSERT_GE(skill->max_charge, 2u);
        const int levels = each.heldLevels == 0 ? int(skill->max_charge) : each.heldLevels;
        const int claimed = each.claimed == 0 ? int(skill->max_charge) : each.claimed;
        const float hitSeconds = server::rooms::Pace(&hunter.player.weapon(), skill).skillHitSeconds();

        if (each.isHit) {
            const auto strike = awaitStrike(hunter);
            ASSERT_TRUE(strike);
            play(strike->in - 0.1f, [] { return false; });
            hunter.guest.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
            play(0.1f, [] { return false; });
            if (each.reports) {
                hunter.guest.send(SendCode::HunterDefenceCheck,
                                  {nByte(strike->action), nByte(GuardResult::Hit), nByte(100), nByte(strike->index)});
            }
            ASSERT_GT(secondsOf(skill->charge_frame), server::rooms::MonsterBrain::kReportSeconds);
            play(secondsOf(skill->charge_frame) * float(levels), [] { return false; });
        } else if (levels > 0) {
            hunter.guest.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
            play(secondsOf(skill->charge_frame) * float(levels), [] { return false; });
        }
        if (each.releases)
            hunter.guest.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::Release)});
        play(hitSeconds + kFrame, [] { return false; });
        hunter.guest.send(SendCode::HunterSkillStart, {nByte(claimed)});
        step();
        EXPECT_EQ(hunter.guest.received(ReceiveCode::HunterSkillResult).size(), each.lands ? 1u : 0u);
    }
}

TEST_F(QuestRooms, OnlyADeveloperFightingAloneChangesTheSpeedAndNobodyElsesClock)
{
    struct Case {
        const char* name;
        bool developerMode;
        int players;
        float asked;
        float holds; ///< The room's seconds to each second of play, which the sender hears.
    };
    const Case cases[] = {
        {"a player alone", false, 1, 4, 1},
        {"a player alone, slower", false, 1, 0.5f, 1},
        {"a developer alone", true, 1, 4, 4},
        {"a developer alone, slower", true, 1, 0.5f, 0.5f},
        {"a developer with a partner", true, 2, 4, 1},
        {"a player with a partner", false, 2, 4, 1},
        {"a player with a partner, at speed 1", false, 2, 1, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        server->setDeveloperMode(each.developerMode);
        const std::vector<Seat*> members = party(each.players);
        for (Seat* member : members)
            ready(*member);
        const auto clock = [](const Seat& seat) {
            const auto times = seat.guest.received(ReceiveCode::ElapsedTime);
            return times.empty() ? 0 : times.back().payload[0].as<int>();
        };
        play(1, [] { return false; });
        std::vector<int> before;
        for (const Seat* member : members)
            before.push_back(clock(*member));
        RoomGuest& sender = members.front()->guest;
        sender.send(SendCode::GameSpeedChange, {each.asked});
        play(4, [] { return false; });

        const auto answers = sender.received(ReceiveCode::GameSpeedChange);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].payload[0].as<float>(), each.holds);
        for (size_t index = 0; index < members.size(); ++index) {
            EXPECT_NEAR(clock(*members[index]) - before[index], 4 * each.holds, 1.1f) << "player " << index;
            if (index > 0) {
                EXPECT_THAT(members[index]->guest.received(ReceiveCode::GameSpeedChange), testing::IsEmpty());
            }
        }
    }
}

TEST_F(QuestRooms, AFloodOfStepsShowsThePartnerEachStepAsItBeginsAtThePace)
{
    const std::vector<Seat*> members = party(2);
    for (Seat* member : members)
        ready(*member);
    Seat& flooder = *members[0];
    Seat& partner = *members[1];
    const server::rooms::Pace pace(&flooder.player.weapon(), nullptr);

    // 300 presses every half second, of every step of the combo in turn, and when each step shows.
    std::vector<std::pair<float, int>> shown;
    float now = 0;
    int presses = 0;
    play(
        10, [] { return false; },
        [&] {
            if (presses < int(now / 0.5f + 1) * 300) {
                for (int count = 0; count < 300; ++count, ++presses)
                    flooder.guest.send(SendCode::HunterAttackStart, {nByte(1 + presses % pace.steps())});
            }
            const auto starts = partner.guest.received(ReceiveCode::HunterAttackStart);
            for (size_t index = shown.size(); index < starts.size(); ++index)
                shown.emplace_back(now, starts[index].payload[0].as<nByte>());
            now += kFrame;
        });
    float shortest = pace.stepSeconds(1);
    for (int step = 2; step <= pace.steps(); ++step)
        shortest = std::min(shortest, pace.stepSeconds(step));
    ASSERT_GT(shown.size(), 5u);
    EXPECT_LE(float(shown.size()), 10 / shortest + 1);
    for (size_t index = 1; index < shown.size(); ++index) {
        const auto [at, step] = shown[index - 1];
        EXPECT_GE(shown[index].first - at, pace.stepSeconds(step) - kFrame) << "step " << index;
    }
}

TEST_F(QuestRooms, AFloodOfGuardsAndChargesShowsThePartnerNoMoreThanFingersAndTheGaugeCan)
{
    constexpr float kSeconds = 5;
    // No more than three at once and fifteen a second of each motion shown, and its end.
    const size_t fingers = size_t(2 * (3 + 15 * kSeconds));
    struct Case {
        const char* name;
        std::function<void(RoomGuest&, int press)> press;
        ReceiveCode shown;
        size_t most;
    };
    const Case cases[] = {
        {"guards raised and lowered",
         [](RoomGuest& guest, int press) {
             guest.send(SendCode::HunterDefenceAnime, {nByte(press % 2 ? GuardMotion::Down : GuardMotion::Up)});
         },
         ReceiveCode::HunterDefenceAnime, fingers},
        {"charges begun and let go",
         [](RoomGuest& guest, int press) {
             guest.send(SendCode::HunterSkillAnimation, {nByte(press % 2 ? HunterSkillAnimationType::ChargeCancel
                                                                         : HunterSkillAnimationType::ChargeStart)});
         },
         ReceiveCode::HunterSkillAnimation, fingers},
        {"a charge's levels, over and over",
         [](RoomGuest& guest, int press) {
             if (press == 0)
                 guest.send(SendCode::HunterSkillAnimation, {nByte(HunterSkillAnimationType::ChargeStart)});
             guest.send(SendCode::HunterSkillChargeLevel, {nByte(1 + press % 3)});
         },
         ReceiveCode::HunterSkillChargeLevel, 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<Seat*> members = party(2);
        for (Seat* member : members)
            ready(*member);
        Seat& flooder = *members[0];
        Seat& partner = *members[1];
        flooder.player.guards = partner.player.guards = false;
        // 300 every half second.
        float now = 0;
        int presses = 0;
        play(
            kSeconds, [] { return false; },
            [&] {
                for (; presses < int(now / 0.5f + 1) * 300; ++presses)
                    each.press(flooder.guest, presses);
                now += kFrame;
            });
        const size_t shown = std::ranges::count_if(partner.guest.received(each.shown), [&](const auto& event) {
            return event.sender == flooder.player.player();
        });
        EXPECT_GT(shown, 0u);
        EXPECT_LE(shown, each.most);
    }
}

TEST_F(QuestRooms, AClearThatComesBeforeTheStartIsPaidOnceWhateverFollows)
{
    Seat& late = seat(kFirstQuest);
    play(300, [&] { return late.player.isOver(); });
    ASSERT_THAT(ends(late.guest), testing::ElementsAre(int(EndState::Cleared)));

    using QVN::Model::Dto::QuestGameStartRequestResponseDto;
    using QVN::Model::Dto::QuestResultDto;
    const auto start = ToJson(request(late, "start").as<QuestGameStartRequestResponseDto>());
    const auto rewards = request(late, "end").get<QuestResultDto>("rewards");
    EXPECT_GT(rewards.gold, 0u);
    const auto paid = [&] {
        const auto hunter = late.client.hunter();
        return std::tuple(late.client.itemCount(QVN::Model::ItemId::Zeny), hunter.level, hunter.exp.current);
    };
    const auto after = paid();
    EXPECT_EQ(std::get<0>(after), rewards.gold);

    server.restart();
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(ToJson(request(late, "start").as<QuestGameStartRequestResponseDto>()), start);
        EXPECT_EQ(ToJson(request(late, "end").get<QuestResultDto>("rewards")), ToJson(rewards));
    }
    EXPECT_EQ(paid(), after);

    // Once the same hunter has started another quest, the game server runs that one: a clear of this one would pay
    // nothing, so it is not shown as one.
    Seat& moved = seat(kFirstQuest);
    RoomGuest& elsewhere = guests.emplace_back(*server, moved.client.id);
    ASSERT_EQ(elsewhere.create("99", kFirstQuest, "", false), 0);
    elsewhere.send(SendCode::QuestStart);
    play(300, [&] { return moved.player.isOver(); });
    EXPECT_THAT(ends(moved.guest), testing::ElementsAre(int(EndState::Failed)));
}

} // namespace
