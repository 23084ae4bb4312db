/*
 * Creates, joins, leaves and loses rooms through the realtime facade against the local server, and
 * checks which callbacks come, how often, and which connection state remains. createRoom() and
 * joinRoom() reset `successes` and `failures` and step until one of them moves, while tests that
 * call the facade directly pass their own callbacks and step the frames themselves. The last test
 * puts a second player into a forked process and goes by the real clock.
 */
#include "game/base/NodeHelper.h"
#include "game/model/DeploymentSettings.h"
#include "game/realtime/NetworkLogic.h"
#include "game/realtime/PhotonAutoRunner.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/records/HunterDto.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/widgets/TextInput.h"
#include "platform/rooms/Transport.h"
#include "tests/game/realtime/Online.h"
#include "tests/support/platform/ForkAlone.h"
#include "tests/support/platform/Stage.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace QVN;
using namespace QVN::Photon;
using Model::Dto::PhotonMessageDto;
using support::RoomGuest;

class Connection : public testing::Test, public support::Online {
protected:
    Connection() { newHunter(); }
    State state() const { return facade.getNetworkLogic()->getState(); }
};

TEST_F(Connection, CreatesARoomWithoutLoggingItsPassWordAndLeavesIt)
{
    std::string log;
    engine::setLogSink([&](engine::LogLevel, std::string_view line) { log += line; });
    ASSERT_TRUE(createRoom(1, true, "ひみつ"));
    engine::setLogSink({});
    // Proves that the room's properties were logged at all; without it, a silent log would pass
    // the check for the password.
    EXPECT_THAT(log, testing::HasSubstr("\"PlayType\"=2"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("ひみつ")));
    EXPECT_FALSE(facade.currentRoomIsForPvP());

    bool left = false;
    facade.justLeaveRoom([&] { left = true; }, {}, false);
    EXPECT_TRUE(stepUntil([&] { return left; }));
    EXPECT_TRUE(facade.canJoinAndCreate());

    int disconnects = 0;
    // The room is already left, and the callback must still come. A whole second is stepped,
    // rather than waiting for the first call, so a second one would be counted.
    rooms.leaveRoom([&] { ++disconnects; });
    stepFor(1);
    EXPECT_EQ(disconnects, 1);
    facade.clear();
    // A name opens one room. Asked for again within the same second, the game server would resend the used one.
    EXPECT_FALSE(createRoom(1));
    engine::advanceClock(1);
    EXPECT_TRUE(createRoom(1));
}

TEST_F(Connection, AWrongPassWordAMissingRoomAndAFullRoomEachFail)
{
    std::deque<RoomGuest> others;
    for (int count = 0; count < 4; ++count)
        others.emplace_back(server(), newHunter());
    newHunter();
    others[0].create("77", 1, "right");

    EXPECT_FALSE(joinRoom("78"));
    std::vector<int> kinds;
    facade.systemEventCallback = [&](uint8_t kind) { kinds.push_back(kind); };
    for (const char* password : {"right", "wrong", ""}) {
        // The return value is ignored, as the verdict is read from the system events. Leaving
        // after each try lets the next one start from outside the room.
        joinRoom("77", password);
        stepFor(0.2f);
        rooms.leaveRoom({});
        stepFor(0.2f);
    }
    EXPECT_THAT(
        kinds, testing::ElementsAre(SystemEvent::JoinAccepted, SystemEvent::WrongPassword, SystemEvent::WrongPassword));

    for (size_t index = 1; index < others.size(); ++index)
        ASSERT_EQ(others[index].join("77", "right"), 0);
    EXPECT_FALSE(joinRoom("77", "right"));
    EXPECT_EQ(state(), State::Disconnected);
}

TEST_F(Connection, ARefusedCreateIsTriedWithNewIdsAndThenFails)
{
    EXPECT_FALSE(createRoom(999999));
    // One more second would bring further tries or a second failure to light. Three ids were asked
    // for, the first and two retries, but the caller hears of a single failure.
    stepFor(1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(server().requestCount("/quests/idgen"), 3u);
}

TEST_F(Connection, AStoppedServiceFailsTwiceInARow)
{
    Deployment deployment = server().deployment();
    // Port 0 has the system pick a free port. The listener is a temporary that ends with this
    // statement, so connections to its port are refused at once instead of going unanswered.
    deployment.room_port = ExitGames::Photon::Transport::listen(deployment.room_host, 0, 1)->port();
    SetDeployment(deployment);
    facade.timeoutCallback = [] { ADD_FAILURE() << "waited for a port that nobody listens on"; };
    EXPECT_FALSE(createRoom(1));
    EXPECT_FALSE(joinRoom("1"));
    SetDeployment(server().deployment());
    EXPECT_TRUE(createRoom(1));
}

TEST_F(Connection, AHunterWhoseLinksAreAllTakenFailsAtOnce)
{
    std::deque<RoomGuest> taken;
    for (size_t count = 0; count < server::RoomSettings().linksPerHunter; ++count)
        ASSERT_EQ(taken.emplace_back(server(), int(hunterId())).connect(), 0);
    facade.timeoutCallback = [] { ADD_FAILURE() << "the refusal was not heard"; };
    EXPECT_FALSE(createRoom(1));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(state(), State::Disconnected);
    taken.pop_back();
    EXPECT_TRUE(createRoom(1));
}

TEST_F(Connection, ASilentServiceTimesOutOnceAfterTenSeconds)
{
    server().setAvailability(server::LocalServer::Availability::Down);
    int timeouts = 0;
    facade.timeoutCallback = [&] { ++timeouts; };
    facade.connect({}, [&] { ++failures; });
    stepFor(9.9f);
    EXPECT_EQ(timeouts, 0);
    // 9.9 + 0.3 seconds passes the ten by a few frames. The 15 seconds after that are longer than
    // a whole timeout, so one that started over would be counted twice.
    stepFor(0.3f);
    EXPECT_EQ(timeouts, 1);
    stepFor(15);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(state(), State::Disconnected);
}

TEST_F(Connection, NoProcessingStateIsEverStuck)
{
    facade.justLeaveRoom();
    EXPECT_TRUE(stepUntil([&] { return state() == State::Disconnected; }));
    facade.opJoinRoom("1", 1, "");
    EXPECT_TRUE(stepUntil([&] { return state() == State::Disconnected; }));
    facade.connect();
    facade.disconnect();
    EXPECT_TRUE(stepUntil([&] { return state() == State::Disconnected; }));

    Model::context().hunterId = 987654;
    facade.connect({}, [&] { ++failures; });
    EXPECT_TRUE(stepUntil([&] { return state() == State::Disconnected; }));
    EXPECT_EQ(failures, 1);
}

TEST_F(Connection, AFailedPvPJoinKeepsTheConnectionUnlessItsCodeIsFatal)
{
    for (const int fatal : {32743, 32754, 32759, 32768, -1}) {
        successes = failures = 0;
        const auto join = [&] { facade.opPvPJoinRoom("5", int(hunterId()), {}, [&] { ++failures; }); };
        // The second connect() comes while the first is still under way, and both callbacks must
        // run: the first tries to join a room that nobody opened, the second counts a success.
        facade.connect(join, {});
        facade.connect([&] { ++successes; }, {});
        ASSERT_TRUE(stepUntil([&] { return failures == 1; }));
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(state(), State::Connected);
        // Hands the client a join answer with the fatal code directly. The ordinary failure just
        // before left it connected, so the disconnect comes from this code.
        facade.getNetworkLogic()->joinRoomReturn({fatal});
        ASSERT_TRUE(stepUntil([&] { return state() == State::Disconnected; })) << fatal;
    }
}

TEST_F(Connection, TheAutoRunnerPumpsForItsHandlesAndThenDisconnects)
{
    RoomGuest other(server(), int(hunterId()));
    other.create("42", 1);
    PhotonAutoRunner& runner = *PhotonAutoRunner::getInstance();
    // Steps the rooms and the runner but not the facade, so the connection advances only if the
    // runner pumps it. With no handle in use it stays at Connecting, with one of two left it
    // connects, and when the last goes it disconnects.
    const auto stateAfterASecond = [&] {
        for (int frame = 0; frame < 30; ++frame) {
            server().stepRooms(kFrame);
            runner.run(kFrame);
        }
        return state();
    };
    facade.connect();
    EXPECT_EQ(stateAfterASecond(), State::Connecting);
    auto first = runner.use();
    auto second = runner.use();
    runner.autoDisconnect(true);
    first.reset();
    EXPECT_EQ(stateAfterASecond(), State::Connected);
    EXPECT_TRUE(facade.isRoomExist("42"));
    EXPECT_FALSE(facade.isRoomExist("43"));
    second.reset();
    EXPECT_EQ(stateAfterASecond(), State::Disconnected);
}

TEST_F(Connection, AVoiceMessageNeedsAPhraseOfTheHuntersVoice)
{
    fetchAll();
    Model::Dto::HunterDto hunter;
    hunter.appearance.voice = 1;
    const auto message = Model::PhotonMessageDtoHelper::createVoiceMessage(1, hunter);
    EXPECT_EQ(ToJson(message.value()), ToJson(PhotonMessageDto{PhotonMessageDto::Voice, "よう！", {{1, 1}}}));
    EXPECT_FALSE(Model::PhotonMessageDtoHelper::createVoiceMessage(9999, hunter));
}

TEST_F(Connection, TheDebugPanelSendsWhatItsFieldsHold)
{
    support::Stage stage;
    engine::files().addSearchPath("assets/init_data/res");
    engine::Node* panel = facade.createDebugLayer();
    ASSERT_TRUE(panel);
    engine::Node* layout = stage.add(panel)->getChildren().back();
    ASSERT_TRUE(createRoom(1));
    std::string heard;
    facade.chatMessageCallback = [&](const ReceiveChatMessageData& chat) { heard = chat.text; };

    using Helper::NodeHelper::getChildByName;
    getChildByName<engine::TextField>(layout, "chatMessageField")->setString("テスト");
    stage.tap(panel->getPosition() + getChildByName<engine::Node>(layout, "chatMessage")->getPosition());
    EXPECT_TRUE(stepUntil([&] { return heard == "テスト"; }));
    EXPECT_THAT(engine::takeMisses(), testing::IsEmpty());
}

/// Says `own` once both are in the room, and tells whether `expected` came from the other.
bool chat(const PhotonMessageDto& own, const PhotonMessageDto& expected, int slot, const std::function<void()>& pump)
{
    PhotonManager& facade = *PhotonManager::getInstance();
    bool said = false;
    bool heard = false;
    facade.hunterUpdatedCallback = [&](const ReceiveHunterUpdatedData& update) {
        facade.setRoomPositionNoAndPositionNoMap(update.hunters);
        // The exchange runs only once two hunters are present, so an update with one does not use
        // up the single greeting, and later updates do not repeat it.
        if (update.hunters.size() == 2 && !std::exchange(said, true))
            facade.sendChatMessage(Model::Dto::DtoHelper::toString(own));
    };
    facade.chatMessageCallback = [&](const ReceiveChatMessageData& chat) {
        PhotonMessageDto message;
        // Own lines come back too and are skipped. Each process sees itself as position 0 and the
        // other as 1, while the position in the room is the same for both: 0 for the host, 1 for
        // the guest.
        if (chat.positionNo == 1 && Model::Dto::DtoHelper::toDto(chat.text, message))
            heard = ToJson(message) == ToJson(expected) && facade.getThisPlayerPositionNo() == 0 &&
                    facade.getThisPlayerRoomPositionNo() == slot;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!heard && std::chrono::steady_clock::now() < deadline) {
        pump();
        facade.run(0);
        std::this_thread::yield();
    }
    // The callbacks refer to locals of this function and must not outlive it.
    facade.clearCallbacks();
    return heard;
}

TEST(TwoProcesses, ShareARoomAndChat)
{
    if (support::ranInAProcessOfItsOwn())
        return;
    // Fixed arrays let the whole struct travel through the pipe as bytes. They start as zeros and
    // at most size - 1 characters are copied in, so the strings stay terminated.
    struct Invitation {
        int hunterId;
        uint16_t port;
        char roomId[32];
        char sessionCookie[128];
    } invitation{};
    const PhotonMessageDto text = Model::PhotonMessageDtoHelper::createNormalMessage("よろしく \"🐉\"");
    const PhotonMessageDto voice{PhotonMessageDto::Voice, "よう！", {{3, 1}}};
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);

    // Before anything has started a thread.
    const pid_t child = support::forkAlone();
    if (child == 0) {
        // With its own copy of the write end closed, the read ends if the host dies instead of
        // waiting for good. Exit codes tell the cause: 2 no invitation, 3 a failed join, 1 a chat
        // not heard.
        close(channel[1]);
        if (read(channel[0], &invitation, sizeof invitation) != sizeof invitation)
            _exit(2);
        SetDeployment({.room_host = "127.0.0.1", .room_port = invitation.port});
        Model::context().hunterId = invitation.hunterId;
        Model::context().system.sessionCookie = invitation.sessionCookie;
        PhotonManager::getInstance()->startHandleEvent();
        PhotonRoomProvider::create()->joinRoom(
            invitation.roomId, {}, [] { _exit(3); }, "");
        _exit(chat(voice, text, 1, [] {}) ? 0 : 1);
    }

    support::Online host;
    invitation = {host.newHunter(), host.server().deployment().room_port};
    // Copied before the host logs its own hunter in, which replaces the session. The write follows
    // once the room exists, because the guest joins as soon as it has read the invitation.
    Model::context().system.sessionCookie.copy(invitation.sessionCookie, sizeof invitation.sessionCookie - 1);
    host.newHunter();
    ASSERT_TRUE(host.createRoom(1, true));
    host.facade.getCurrentlyJoinedRoomId().copy(invitation.roomId, sizeof invitation.roomId - 1);
    ASSERT_EQ(write(channel[1], &invitation, sizeof invitation), ssize_t(sizeof invitation));
    EXPECT_TRUE(chat(text, voice, 0, [&] { host.server().stepRooms(0); }));

    int status = -1;
    // A blocking wait would stop the rooms, and the guest may still be waiting for the host's line
    // to be passed on.
    while (waitpid(child, &status, WNOHANG) == 0)
        host.server().stepRooms(0);
    EXPECT_EQ(status, 0);
}

} // namespace
