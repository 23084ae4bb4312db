/*
 * Exercises the matching without its screen: the manager's states, the room's two positions, the
 * errors and the time between steps. The game side runs through `PvPMatchingManager`, and the
 * rival is a separate client on the same local server. Tests move both forward by hand, with
 * `reach()` running frames until a state comes and `stepBoth()` also serving the rival. Position 0
 * is the host and 1 the guest, whichever side holds them. The clock and sleep hooks are global, so
 * the fixture sets them again for each test.
 */
#include "game/features/pvp/PvPMatchingLogic.h"
#include "game/features/pvp/PvPMatchingManager.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/model/ErrorObject.h"
#include "game/realtime/NetworkLogic.h"
#include "platform/engine/core/Clock.h"
#include "server/rooms/PvPRoom.h"
#include "tests/game/realtime/Online.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using State = PvPMatchingManager::State;
using support::RoomGuest;

/// The throttle's real time, which only a test moves.
std::atomic<PvPMatchingLogic::Nanoseconds> fakeTime = 1'000'000'000'000;

/// Every step may start at once: each look at the clock finds 3 s more.
void skipWaits()
{
    // The addition gives back the new value, so the caller gets a time one interval later than at
    // the last look. The value carries over between tests and only grows.
    PvPMatchingLogic::clock = [] { return fakeTime += PvPMatchingLogic::Interval; };
    PvPMatchingLogic::sleepUntil = [](PvPMatchingLogic::Nanoseconds) {};
}

constexpr PvPMatchingLogic::Nanoseconds Second = 1'000'000'000;

/// The game's matching on one side, and a bare room client on the other.
class Matching : public testing::Test, public support::Online {
protected:
    Matching()
    {
        // Done for each test, since a test may put its own clock in place.
        skipWaits();
        const int rivalId = newHunter();
        playAsNewHunter();
        rival.emplace(server(), rivalId);
    }

    void start()
    {
        manager = PvPMatchingManager::create();
        // Both signals are connected before `startMatching()`, so nothing it reports early is
        // missed.
        errors = manager->onError.connect([this](std::shared_ptr<ErrorObject> error) { errorCode = error->code; });
        starts = manager->onBattleStart.connect([this](const auto&) { ++battles; });
        manager->startMatching();
    }

    /// With the game's clock, by which the room client notices a silent service.
    [[nodiscard]] bool reach(State state, float seconds = 15)
    {
        // Stops at the state or when the time is used up; the second look after the loop tells
        // which it was.
        for (float spent = 0; spent < seconds && manager->state() != state; spent += kFrame) {
            engine::advanceClock(kFrame);
            step();
        }
        return manager->state() == state;
    }

    void stepBoth(float seconds)
    {
        for (float spent = 0; spent < seconds; spent += kFrame) {
            step();
            // The rival's client sends and receives only when served, so a test that waits on both
            // sides has to drive it too.
            rival->client.service();
        }
    }

    const PvPRoomPlayerInfo* side(PvPMatchingRoomPosition position) const
    {
        // Null while nobody holds that position, which the tests also use to check that a side is
        // empty.
        return PvPMatchingRoomManager::getInstance()->at(position);
    }

    std::optional<RoomGuest> rival;
    std::shared_ptr<PvPMatchingManager> manager;
    // Declared after the manager and so destroyed before it: nothing the manager signals while it
    // goes can reach the lambdas.
    zadurodi::ScopedConnection errors, starts;
    std::string errorCode;
    int battles = 0;
};

TEST_F(Matching, AGuestMeetsTheWaitingHostAndTheBattleStartsWhenBothAreReady)
{
    ASSERT_EQ(rival->createDuel("pvp-900"), 0);
    start();
    // A second start while matching is under way must change nothing; the match and the single
    // battle below show that.
    manager->startMatching();
    ASSERT_TRUE(reach(State::MatchedOnGuest)) << int(manager->state());
    ASSERT_TRUE(side(Opponent) && side(Self));
    EXPECT_EQ(side(Opponent)->hunterId, rival->hunterId);
    EXPECT_EQ(side(Opponent)->roomPositionNo, 0);
    EXPECT_EQ(side(Self)->roomPositionNo, 1);

    // The screen's manager is made only now, after the match, and must still know both sides.
    const auto screen = PvPMatchingSceneRoomManager::create();
    screen->init();
    screen->setSelfReadyState(true);
    // The screen's own view is ready at once, while the shared room manager is looked at after the
    // exchange with the room.
    EXPECT_TRUE(screen->at(Self)->ready);
    stepBoth(0.5f);
    EXPECT_TRUE(side(Self)->ready);
    // One ready side is not enough; only the rival's word below brings the count to 1.
    EXPECT_EQ(battles, 0);
    rival->send(Photon::SendCode::PvPMatchingReadyUpdate, {nByte(Photon::PvPReadyType::Ready)});
    stepBoth(0.5f);
    EXPECT_EQ(battles, 1);
    EXPECT_EQ(manager->state(), State::BattleStarted);
    EXPECT_EQ(PvPMatchingLogic::matchedOpponent().hunterId, rival->hunterId);
    EXPECT_FALSE(PvPMatchingLogic::matchedOpponent().isHost);
}

TEST_F(Matching, TheJoinTriesTheListedRoomsInTheirOrderPastOnesThatRefuse)
{
    ASSERT_EQ(rival->createDuel("pvp-903"), 0);
    // The forged list puts a room that nobody created before the rival's real one, so joining
    // "pvp-903" means that the refusal of "pvp-404" was passed over.
    server().addFault({.path = "/pvp/matching/list/get",
                       .status = 200,
                       .body = R"({"pvp_is_active":true,"pvp_rooms":[{"id":"pvp-404"},{"id":"pvp-903"}]})"});
    EXPECT_FALSE(PvPMatchingLogic::updateGameParameters());
    start();
    ASSERT_TRUE(reach(State::MatchedOnGuest)) << int(manager->state());
    EXPECT_EQ(facade.getCurrentlyJoinedRoomId(), "pvp-903");
}

TEST_F(Matching, AGuestWhoseHostLeavesMatchesAgainAndThenHostsItself)
{
    ASSERT_EQ(rival->createDuel("pvp-901"), 0);
    start();
    ASSERT_TRUE(reach(State::MatchedOnGuest));
    rival->client.opLeaveRoom();
    ASSERT_TRUE(reach(State::WaitingForOpponent)) << int(manager->state());
    ASSERT_TRUE(stepUntil([&] { return side(Self); }));
    // The former guest now holds position 0, the host's, in a room of its own.
    EXPECT_EQ(side(Self)->roomPositionNo, 0);
    EXPECT_FALSE(side(Opponent));
    // A host that leaves is no error for the guest, so the listener must have heard nothing.
    EXPECT_EQ(errorCode, "");
}

TEST_F(Matching, AHostWaitsAgainWhenItsGuestLeavesAndAloneMeetsTheComputer)
{
    start();
    ASSERT_TRUE(reach(State::WaitingForOpponent)) << int(manager->state());
    // The rival joins the very room the game has opened, so the game's side stays host.
    ASSERT_EQ(rival->joinDuel(facade.getCurrentlyJoinedRoomId()), 0);
    ASSERT_TRUE(reach(State::MatchedOnHost));
    rival->client.opLeaveRoom();
    ASSERT_TRUE(reach(State::WaitingForOpponent));

    // The computer comes only after the server's own waiting time, so the limit is that time and 2
    // seconds to spare.
    ASSERT_TRUE(reach(State::MatchedOnHost, server::rooms::PvPRoom::kComputerAfterSeconds + 2));
    EXPECT_THAT(side(Opponent)->hunterId, testing::AllOf(testing::Ge(1000), testing::Le(9999)));
    EXPECT_LT(side(Opponent)->playerNo, 0);
    const auto screen = PvPMatchingSceneRoomManager::create();
    screen->init();
    screen->setSelfReadyState(true);
    ASSERT_TRUE(stepUntil([&] { return battles == 1; }));
    EXPECT_TRUE(PvPMatchingLogic::matchedOpponent().isHost);
}

TEST_F(Matching, ALostRoomServiceIsOneMatchingErrorEvenForAListenerThatDropsTheManager)
{
    start();
    ASSERT_TRUE(reach(State::WaitingForOpponent));
    // Watches the manager without keeping it alive, to see that it really goes.
    std::weak_ptr<PvPMatchingManager> watched = manager;
    errors = manager->onError.connect([this](std::shared_ptr<ErrorObject> error) {
        errorCode = error->code;
        // Drops the last owner in the middle of the signal that calls this. The manager has to
        // survive until the signal returns, and no longer.
        manager.reset();
    });
    server().setAvailability(server::LocalServer::Availability::Down);
    ASSERT_TRUE(stepUntil(
        [&] {
            // The client notices a silent service by the game's clock, which has to be moved by
            // hand here.
            engine::advanceClock(kFrame);
            return !errorCode.empty();
        },
        30));
    EXPECT_EQ(errorCode, "301-1010");
    EXPECT_TRUE(watched.expired());
}

TEST_F(Matching, ClosedDuelsAreAnErrorWithTheRoomsOwnTextEvenBeforeMatchingStarts)
{
    // Bound by an earlier visit of the matching room.
    PvPPhotonController::getInstance()->initListener();
    manager = PvPMatchingManager::create();
    std::shared_ptr<ErrorObject> shown;
    errors = manager->onError.connect([&](std::shared_ptr<ErrorObject> error) { shown = error; });
    // The event goes straight into the network logic, without a room. Key 0 holds the kind of
    // system event, key 1 the text that must arrive unchanged in the error.
    facade.getNetworkLogic()->onQVNEventAction(
        Photon::kRoomSender, nByte(Photon::ReceiveCode::System),
        {{0, nByte(Photon::SystemEvent::PvPClosed)}, {1, ExitGames::Common::JString(L"対戦は終了しました")}});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->code, "301-1011");
    EXPECT_EQ(shown->message, "対戦は終了しました");
    // `startMatching()` was never called, yet the manager goes to its error state.
    EXPECT_EQ(manager->state(), State::Error);
}

TEST_F(Matching, EachStepWaitsThreeSecondsAfterTheSameStepAndADroppedLogicHearsNothing)
{
    // A waiting call is posted back at once and tries again each frame, until the test has moved the time on.
    PvPMatchingLogic::clock = [] { return fakeTime.load(); };
    std::vector<PvPMatchingLogic::Nanoseconds> ran;
    const auto note = [&] { ran.push_back(fakeTime.load()); };
    const auto logic = PvPMatchingLogic::create();
    const PvPMatchingLogic::Nanoseconds first = fakeTime;
    // With T as the first time, this call runs at T. The next two come at T + 1 s and T + 2 s, too
    // early, and have to wait for T + 3 s and T + 6 s.
    logic->initialize(note, {});
    fakeTime += Second;
    logic->initialize(note, {});
    fakeTime += Second;
    logic->initialize(note, {});
    frames(2);
    // Frames alone release nothing: the time stands still, so only the first call has run.
    EXPECT_EQ(ran.size(), 1u);
    // Steps of a tenth of a second meet T + 3 s and T + 6 s exactly. From T + 2 s that takes 40
    // steps, and the limit of 100 only ends a loop that makes no progress.
    for (int step = 0; step < 100 && ran.size() < 3; ++step) {
        fakeTime += Second / 10;
        frames(1);
    }
    EXPECT_THAT(ran, testing::ElementsAre(first, first + 3 * Second, first + 6 * Second));

    // Another step has its own time; a call that waits for a logic that is gone is dropped.
    auto doomed = PvPMatchingLogic::create();
    int heard = 0;
    // Runs at once, although `initialize` has just run, because leaving is a different step.
    doomed->leaveRoom([&] { ++heard; }, {});
    // This has to wait, though the logic is new: the last run of the step counts across logic
    // objects.
    doomed->initialize([&] { ++heard; }, [&] { ++heard; });
    doomed.reset();
    // More than the wait that was left, so only the missing logic can keep the callbacks silent.
    // The count stays at the 1 from `leaveRoom`.
    fakeTime += 10 * Second;
    frames(5);
    EXPECT_EQ(heard, 1);
}

} // namespace
} // namespace QVN::PvP
