// One attempt at matching: leave any old room, fetch the open rooms, join one as the guest or else open one as the
// host, wait until both sides are there, and hand over to the battle when the room starts it. Every failure becomes
// one error for the screen, after which the room is left.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/base/Signal.h"
#include "game/features/pvp/PvPMessaging.h"
#include "game/realtime/PhotonAutoRunner.h"

namespace QVN {
class ErrorObject;
}

namespace QVN::PvP {

class PvPMatchingLogic;

class PvPMatchingManager : public PvPPhotonObserver, public Helper::enable_smartptr_from_this<PvPMatchingManager> {
public:
    enum class State {
        Idle,
        Initializing,
        Initialized,
        InitializeFailed,
        UpdatingRoomList,
        RoomListUpdated,
        RoomListUpdateFailed,
        JoiningRoom,
        JoinedRoom,
        JoinRoomFailed,
        CreatingRoom,
        RoomCreated,
        CreateRoomFailed,
        WaitingForOpponent,
        MatchedOnHost,
        MatchedOnGuest,
        OpponentLeftOnHost,
        OpponentLeftOnGuest,
        LeftAfterOpponentLeft,
        LeaveAfterOpponentLeftFailed,
        BattleStarted,
        Leaving,
        Left,
        LeaveFailed,
        Error,
    };

    static std::shared_ptr<PvPMatchingManager> create();
    ~PvPMatchingManager() override;

    /// Only the first call does anything.
    void startMatching();
    /// Leaves the room at once, in any state, and never reports an error.
    void leave();
    State state() const { return _state; }

    void onReceiveQuestPvPStart(const Photon::ReceiveStartData& data) override;

    zadurodi::Signal<void(const Photon::ReceiveStartData&)> onBattleStart;
    zadurodi::Signal<void(std::shared_ptr<ErrorObject>)> onError;

private:
    using Action = std::function<void()>;

    PvPMatchingManager();
    void _connect();

    /// A step's answer counts only while the state is still the one in which the step was taken.
    Action _inState(State state, void (PvPMatchingManager::*step)());

    void initialize();
    void initializeSucceeded();
    void initializeFailed();
    void updateRoomList();
    void updateRoomListSucceeded();
    void updateRoomListFailed();
    void joinRoom();
    void joinRoomSucceeded();
    void joinRoomFailed();
    void createRoom();
    void createRoomSucceeded();
    void createRoomFailed();
    void waitForOpponent();
    void matchSucceededOnHost();
    void matchSucceededOnGuest();
    void opponentLeftOnHost();
    void opponentLeftOnGuest();
    void leftAfterOpponentLeft();
    void leaveAfterOpponentLeftFailed();
    void hunterJoined();
    void hunterLeft();
    void stateChangedToNotConnected();
    void statePvPClosed(const std::string& message);
    void startBattle(const Photon::ReceiveStartData& data);
    void leaveRoom();
    void leftRoom();
    void leaveRoomFailed();
    void error(std::shared_ptr<ErrorObject> error);
    void setState(State state) { _state = state; }
    void onBattleStart_(const Photon::ReceiveStartData& data);
    void onError_(std::shared_ptr<ErrorObject> error);

    std::shared_ptr<PvPMatchingLogic> _logic;
    ScopedPhotonAutoRunnerEngine _keepAlive;
    std::vector<zadurodi::ScopedConnection> _connections;
    State _state = State::Idle;
};

} // namespace QVN::PvP
