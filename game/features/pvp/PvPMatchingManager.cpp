/*
 * Turns the answers of the matching logic and the signals of the client and the room into
 * transitions of one state. A step sets its working state, then calls the logic, and its answer is
 * dropped if the state has moved on since. A failed join leads to creating a room; the other
 * failures on the way to a match end in error(). Room signals complete a match or undo it, and a
 * start message is accepted only while matched.
 */
#include "game/features/pvp/PvPMatchingManager.h"

#include "game/features/pvp/PvPMatchingLogic.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/model/ErrorObject.h"
#include "game/realtime/PhotonManager.h"

namespace QVN::PvP {

using enum PvPMatchingManager::State;

std::shared_ptr<PvPMatchingManager> PvPMatchingManager::create()
{
    // The object must be owned by a shared_ptr, since the guarded callbacks and the keep-alive
    // locals below rely on its weak reference.
    return std::shared_ptr<PvPMatchingManager>(new PvPMatchingManager);
}

PvPMatchingManager::PvPMatchingManager()
    : _logic(PvPMatchingLogic::create()), _keepAlive(PhotonAutoRunner::getInstance()->use())
{
    // Once nothing keeps the client in use, it is disconnected; the battle withdraws this.
    PhotonAutoRunner::getInstance()->autoDisconnect(true);
    _connect();
}

// Members are destroyed in reverse order of declaration: the connections are cut before _keepAlive
// gives up the client, so no slot runs into a half-destroyed manager.
PvPMatchingManager::~PvPMatchingManager() = default;

// The slots capture a bare this, so the scoped connections must stay members and never outlive the
// object.
void PvPMatchingManager::_connect()
{
    PhotonManager& photon = *PhotonManager::getInstance();
    PvPMatchingRoomManager& room = *PvPMatchingRoomManager::getInstance();
    _connections.emplace_back(photon.notConnectedSignal.connect([this] { stateChangedToNotConnected(); }));
    _connections.emplace_back(photon.connectedSignal.connect([this] { stateChangedToNotConnected(); }));
    _connections.emplace_back(
        photon.pvpClosedSignal.connect([this](const std::string& message) { statePvPClosed(message); }));
    _connections.emplace_back(room.onHunterJoined.connect([this](auto...) { hunterJoined(); }));
    _connections.emplace_back(room.onHunterLeft.connect([this](auto...) { hunterLeft(); }));
}

// Guards a step's answer twice: against a manager that has gone and against a state that has
// changed. If leave() is called during JoiningRoom, the state becomes Leaving and a late success
// of the join no longer runs joinRoomSucceeded().
PvPMatchingManager::Action PvPMatchingManager::_inState(State state, void (PvPMatchingManager::*step)())
{
    return Helper::weakCall(this, [this, state, step] {
        if (_state == state)
            (this->*step)();
    });
}

void PvPMatchingManager::startMatching()
{
    if (_state == Idle)
        initialize();
}

void PvPMatchingManager::leave()
{
    leaveRoom();
}

void PvPMatchingManager::onReceiveQuestPvPStart(const Photon::ReceiveStartData& data)
{
    startBattle(data);
}

void PvPMatchingManager::initialize()
{
    if (_state != Idle)
        return;
    // Set before the logic is called: it may refuse immediately, and _inState() would drop an
    // answer that arrived while the state was still Idle.
    setState(Initializing);
    PvPPhotonController::getInstance()->initListener();
    _logic->initialize(_inState(Initializing, &PvPMatchingManager::initializeSucceeded),
                       _inState(Initializing, &PvPMatchingManager::initializeFailed));
}

void PvPMatchingManager::initializeSucceeded()
{
    setState(Initialized);
    updateRoomList();
}

void PvPMatchingManager::initializeFailed()
{
    setState(InitializeFailed);
    error(nullptr);
}

void PvPMatchingManager::updateRoomList()
{
    // Entered on the first pass, and again by a guest whose host has left.
    if (_state != Initialized && _state != LeftAfterOpponentLeft)
        return;
    setState(UpdatingRoomList);
    _logic->updateRoomList(_inState(UpdatingRoomList, &PvPMatchingManager::updateRoomListSucceeded),
                           _inState(UpdatingRoomList, &PvPMatchingManager::updateRoomListFailed));
}

void PvPMatchingManager::updateRoomListSucceeded()
{
    setState(RoomListUpdated);
    joinRoom();
}

void PvPMatchingManager::updateRoomListFailed()
{
    setState(RoomListUpdateFailed);
    error(nullptr);
}

void PvPMatchingManager::joinRoom()
{
    if (_state != RoomListUpdated)
        return;
    setState(JoiningRoom);
    _logic->joinRoom(_inState(JoiningRoom, &PvPMatchingManager::joinRoomSucceeded),
                     _inState(JoiningRoom, &PvPMatchingManager::joinRoomFailed));
}

void PvPMatchingManager::joinRoomSucceeded()
{
    // The host's record, which arrives next, completes the match.
    setState(JoinedRoom);
}

// Not an error for the player. An empty room list also ends here, which is how the first player to
// arrive comes to open a room.
void PvPMatchingManager::joinRoomFailed()
{
    setState(JoinRoomFailed);
    createRoom();
}

void PvPMatchingManager::createRoom()
{
    if (_state != JoinRoomFailed)
        return;
    setState(CreatingRoom);
    _logic->createRoom(_inState(CreatingRoom, &PvPMatchingManager::createRoomSucceeded),
                       _inState(CreatingRoom, &PvPMatchingManager::createRoomFailed));
}

void PvPMatchingManager::createRoomSucceeded()
{
    setState(RoomCreated);
    waitForOpponent();
}

void PvPMatchingManager::createRoomFailed()
{
    setState(CreateRoomFailed);
    error(nullptr);
}

void PvPMatchingManager::waitForOpponent()
{
    setState(WaitingForOpponent);
}

void PvPMatchingManager::matchSucceededOnHost()
{
    setState(MatchedOnHost);
}

void PvPMatchingManager::matchSucceededOnGuest()
{
    setState(MatchedOnGuest);
}

// The host still has its room, so it merely waits again and the next hunter who joins completes a
// new match.
void PvPMatchingManager::opponentLeftOnHost()
{
    setState(OpponentLeftOnHost);
    waitForOpponent();
}

void PvPMatchingManager::opponentLeftOnGuest()
{
    // The host has gone, and its room with it: match again from the list.
    setState(OpponentLeftOnGuest);
    _logic->forceLeaveRoom(_inState(OpponentLeftOnGuest, &PvPMatchingManager::leftAfterOpponentLeft),
                           _inState(OpponentLeftOnGuest, &PvPMatchingManager::leaveAfterOpponentLeftFailed));
}

// Loops back to the list, where the logic's throttle spaces the fetches: after one at 0 s, a host
// leaving at 1 s leads to the next fetch at 3 s.
void PvPMatchingManager::leftAfterOpponentLeft()
{
    setState(LeftAfterOpponentLeft);
    updateRoomList();
}

void PvPMatchingManager::leaveAfterOpponentLeftFailed()
{
    setState(LeaveAfterOpponentLeftFailed);
    error(nullptr);
}

// The state tells the side: JoinedRoom is reached only by joining, WaitingForOpponent only by
// creating. In other states the signal is ignored.
void PvPMatchingManager::hunterJoined()
{
    if (PvPMatchingRoomManager::getInstance()->positionCount() != 2)
        return;
    if (_state == JoinedRoom)
        matchSucceededOnGuest();
    else if (_state == WaitingForOpponent)
        matchSucceededOnHost();
}

void PvPMatchingManager::hunterLeft()
{
    // With more than one position still filled the pair is intact, and the match stands.
    if (PvPMatchingRoomManager::getInstance()->positionCount() > 1)
        return;
    if (_state == MatchedOnHost)
        opponentLeftOnHost();
    else if (_state == MatchedOnGuest)
        opponentLeftOnGuest();
}

// Only the states that count on being in a room treat this as a failure. While a step is running,
// its own callback reports the trouble instead.
void PvPMatchingManager::stateChangedToNotConnected()
{
    if (_state == JoinedRoom || _state == WaitingForOpponent || _state == MatchedOnHost || _state == MatchedOnGuest)
        error(nullptr);
}

// Not bound to a state: the closing ends the attempt wherever it stands, with the given message in
// the error.
void PvPMatchingManager::statePvPClosed(const std::string& message)
{
    auto closed = PvPMatchingErrorObjectFactory::create(ErrorCategoryCodeId::Other);
    closed->message = message;
    error(std::move(closed));
}

void PvPMatchingManager::startBattle(const Photon::ReceiveStartData& data)
{
    if (_state != MatchedOnHost && _state != MatchedOnGuest)
        return;
    // Before the signal, so that a listener opening the battle finds the opponent and the host
    // already set.
    PvPMatchingLogic::updateGameParameters();
    // The connection now outlives the manager, for the battle.
    PhotonAutoRunner::getInstance()->autoDisconnect(false);
    // From here on a lost connection is no longer a matching error, as this state is not among
    // those tested in stateChangedToNotConnected().
    setState(BattleStarted);
    onBattleStart_(data);
}

// Overrides whatever step is under way. Both endings only record a state, so a failed leave stays
// silent.
void PvPMatchingManager::leaveRoom()
{
    setState(Leaving);
    _logic->forceLeaveRoom(_inState(Leaving, &PvPMatchingManager::leftRoom),
                           _inState(Leaving, &PvPMatchingManager::leaveRoomFailed));
}

void PvPMatchingManager::leftRoom()
{
    setState(Left);
}

void PvPMatchingManager::leaveRoomFailed()
{
    setState(LeaveFailed);
}

void PvPMatchingManager::error(std::shared_ptr<ErrorObject> error)
{
    // The screen may drop the manager when it hears of the error.
    const auto keep = weak_from_this().lock();
    // Set before listeners are told, so that answers still on their way are dropped and a
    // disconnect does not report a second error.
    setState(Error);
    // Null stands for the general matching failure; only a closed PvP brings its own error object.
    if (!error)
        error = PvPMatchingErrorObjectFactory::create(ErrorCategoryCodeId::MatchingFailed);
    onError_(std::move(error));
    // Comes after the listeners and still needs _logic, which is why keep must last to the end.
    // Nobody waits for the result, so both actions are empty.
    _logic->forceLeaveRoom({}, {});
}

void PvPMatchingManager::onBattleStart_(const Photon::ReceiveStartData& data)
{
    // Holds the object until the signal has gone through its listeners, one of which may release
    // the last other owner.
    const auto keep = weak_from_this().lock();
    onBattleStart(data);
}

void PvPMatchingManager::onError_(std::shared_ptr<ErrorObject> error)
{
    const auto keep = weak_from_this().lock();
    onError(std::move(error));
}

} // namespace QVN::PvP
