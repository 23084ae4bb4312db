/*
 * Turns the states of the room client into callbacks and signals, and keeps the tables that lead
 * from player numbers to positions. NetworkLogic reports each state to stateUpdate() at once,
 * which settles the pending callbacks and fires the signals; run() then compares the state with
 * the last one it saw and calls the matching slot. Requests go the other way, to NetworkLogic, and
 * those with callbacks check the state first. The position tables stay empty until
 * setRoomPositionNoAndPositionNoMap() fills both together.
 */
#include "game/realtime/PhotonManager.h"

#include "game/base/EventSystem.h"
#include "game/base/Maybe.h"
#include "game/base/Singleton.h"
#include "game/model/GlobalContext.h"
#include "game/realtime/NetworkLogic.h"
#include "game/realtime/PhotonEventEntity.h"
#include "game/realtime/PhotonRoomProvider.h"
#include "platform/engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace QVN {

using Photon::State;

namespace {

constexpr float kAbandonAfterSeconds = 10;

// The two special senders come back unchanged even when the table has no entry for them, so
// callers can tell them from an unknown hunter.
int translate(const std::map<int, int>& numbers, int playerId)
{
    if (playerId == Photon::kRoomSender || playerId == Photon::kReservedSender)
        return playerId;
    const auto found = numbers.find(playerId);
    return found == numbers.end() ? -1 : found->second;
}

// Takes a copy, so that removing the password leaves the room's own properties as they are. The
// removal must come before the text is made, or the password would be logged.
void logRoomProperties(ExitGames::Common::Hashtable properties)
{
    properties.remove(Photon::Property::Password);
    const ExitGames::Common::Object text(std::move(properties));
    engine::log(engine::LogLevel::Info, "joined room " + text.toString().toUtf8());
}

} // namespace

PhotonManager* PhotonManager::getInstance()
{
    // Both statics are set on the first call alone, so the instance is added to ProcessReset once.
    static PhotonManager instance;
    static PhotonManager& registered = Helper::ProcessReset::add(instance);
    return &registered;
}

void PhotonManager::forgetTheGame()
{
    // Leaving has to happen before _networkLogic is replaced, as it must go through the client
    // that holds the connection.
    stopHandleEvent();
    clear();
    static_cast<Photon::StandingReceivers&>(*this) = {};
    timeoutCallback = nullptr;
    // A client of its own, which has never met the earlier server.
    _networkLogic = std::make_shared<Photon::NetworkLogic>();
    _networkLogic->registerForStateUpdates(this);
    // Matches the state of the new NetworkLogic, so the next run() sees no change and calls no
    // slot.
    _lastState = State::Initialized;
    _pendingTime = 0;
    // Dropped without being run: neither success nor failure is called.
    _pendingCallbacks = {};
    _roomPositionNoByPlayerId.clear();
    _positionNoByPlayerId.clear();
    _joinedPlayerNum = 0;
}

PhotonManager::PhotonManager() : _networkLogic(std::make_shared<Photon::NetworkLogic>())
{
    // Made first, the event system is still there when the destructor unregisters.
    Model::globalEvents();
    _networkLogic->registerForStateUpdates(this);
}

PhotonManager::~PhotonManager()
{
    stopHandleEvent();
    leaveRoom();
}

void PhotonManager::run(float dt)
{
    // A disconnected client is not serviced, but the comparison below still takes place, so a
    // Disconnected set outside this call reaches its slot.
    if (_state() != State::Disconnected)
        _networkLogic->run();

    // Read once, after servicing. If the client passes through two states in one call, the slots
    // see just the last, while stateUpdate() hears both.
    const State state = _state();
    if (state != _lastState) {
        _pendingTime = 0;
        _lastState = state;
        Maybe::call(_slotOf(state));
    }
    // Judged by the state read before the slot ran, so a request started in the slot begins to
    // count in the next frame.
    if (state != State::Connecting && state != State::Joining)
        return;
    // Connecting and Joining are timed separately, as a change of state sets the time back to 0.
    // With a dt of 0.5, twenty frames make exactly 10 and the wait goes on; the twenty-first makes
    // 10.5 and ends it.
    _pendingTime += dt;
    if (_pendingTime > kAbandonAfterSeconds) {
        _networkLogic->disconnect();
        // The client reports a disconnect in its own time, so the state is set here. Initialized
        // is not a processing state, so the pending callbacks fail now, before timeoutCallback
        // runs.
        _networkLogic->resetState();
        Maybe::call(std::exchange(timeoutCallback, nullptr));
    }
}

// Returns a copy, so a slot may replace itself or call clearCallbacks() while it runs.
PhotonManager::Action PhotonManager::_slotOf(State state) const
{
    switch (state) {
    case State::Connected: return _onStateConnected;
    case State::Joined: return _onStateJoined;
    case State::Left: return _onStateLeft;
    case State::Disconnected: return _onStateDisconnected;
    default: return {};
    }
}

void PhotonManager::startHandleEvent()
{
    Model::globalEvents().AddListener(this, Model::Entity::PhotonEventEntity::Category);
}

void PhotonManager::stopHandleEvent()
{
    Model::globalEvents().RemoveListener(this, Model::Entity::PhotonEventEntity::Category);
}

void PhotonManager::clear()
{
    leaveRoom();
    clearCallbacks();
}

void PhotonManager::clearCallbacks()
{
    static_cast<Photon::PassingReceivers&>(*this) = {};
    _onStateConnected = _onStateJoined = _onStateLeft = _onStateDisconnected = nullptr;
    _onStateError = nullptr;
}

State PhotonManager::_state() const
{
    return _networkLogic->getState();
}

// Relies on the order of the enum: Connected, Joining, Joined, Leaving and Left all count.
bool PhotonManager::connected(State state)
{
    return state >= State::Connected && state <= State::Left;
}

bool PhotonManager::joined(State state)
{
    return state == State::Joined;
}

// Also true where no room was ever joined, as in Initialized or Connecting, and after a
// disconnect.
bool PhotonManager::left(State state)
{
    return state < State::Joining || state > State::Leaving;
}

bool PhotonManager::processing(State state)
{
    return state == State::Connecting || state == State::Joining || state == State::Leaving ||
           state == State::Disconnecting;
}

bool PhotonManager::canJoinAndCreate() const
{
    return _state() == State::Connected || _state() == State::Left;
}

bool PhotonManager::currentRoomIsForPvP() const
{
    const auto& gameType = _networkLogic->getCurrentlyJoinedRoom().customProperties[Photon::Property::GameType];
    return joined() && gameType.as<ExitGames::Common::JString>().toUtf8() == Photon::kPvPGameType;
}

std::string PhotonManager::getNetworkLogicState() const
{
    return _networkLogic->toStringNetworkLogicState();
}

void PhotonManager::stateUpdate(State state)
{
    if (joined(state))
        logRoomProperties(_networkLogic->getCurrentlyJoinedRoom().customProperties);
    // In a processing state the outcome is still open, so the callbacks wait: a connect passes
    // through Connecting and is settled by the state after it.
    if (!processing())
        _settlePendingCallbacks(state);

    // Goes by the reported state, even if a callback just settled has already started the next
    // request.
    if (state == State::Initialized || state == State::Disconnected)
        notConnectedSignal();
    else if (state == State::Connected || state == State::Left)
        connectedSignal();
    else if (state == State::Joined)
        joinedSignal();
}

void PhotonManager::_settlePendingCallbacks(State state)
{
    // In the order of CallbackType. Left, for example, means success for OnConnected and OnLeft
    // and failure for OnJoined. Disconnected fails all three, OnLeft included, although left() is
    // true for it.
    const bool succeeded[CallbackTypeCount] = {connected(state), joined(state),
                                               state == State::Left || state == State::Connected};
    // Taken out before any is called: a callback that adds another does not disturb the loop, and
    // the new one waits for the next settled state.
    const auto pending = std::exchange(_pendingCallbacks, {});
    for (int type = 0; type < CallbackTypeCount; ++type) {
        for (const Callback& callback : pending[type])
            Maybe::call(succeeded[type] ? callback.success : callback.failure);
    }
}

void PhotonManager::stateErrorUpdate(int errorCode)
{
    Maybe::call(_onStateError, errorCode);
}

// Does not look at the present state: a pair added while already connected waits for the next
// report.
void PhotonManager::addCallbackOnConnected(Action success, Action failure)
{
    _pendingCallbacks[OnConnected].push_back({std::move(success), std::move(failure)});
}

void PhotonManager::addCallbackOnJoined(Action success, Action failure)
{
    _pendingCallbacks[OnJoined].push_back({std::move(success), std::move(failure)});
}

void PhotonManager::addCallbackOnLeft(Action success, Action failure)
{
    _pendingCallbacks[OnLeft].push_back({std::move(success), std::move(failure)});
}

void PhotonManager::connect()
{
    _networkLogic->connect({});
    _pendingTime = 0;
}

void PhotonManager::connect(Action onSuccess, Action onFailure)
{
    const bool underWay = _state() == State::Connecting;
    if (connected()) {
        Maybe::call(onSuccess);
    } else if (processing() && !underWay) {
        // Only Disconnecting gets here, since connected() already covers Joining and Leaving.
        Maybe::call(onFailure);
    } else {
        // Added before the request, so that an outcome reported during connect() would find them.
        // A connect already under way is joined, not repeated.
        addCallbackOnConnected(std::move(onSuccess), std::move(onFailure));
        if (!underWay)
            connect();
    }
}

void PhotonManager::disconnect()
{
    _networkLogic->disconnect();
    _pendingTime = 0;
}

void PhotonManager::leaveRoom()
{
    _networkLogic->opLeaveRoom();
    _networkLogic->disconnect();
}

void PhotonManager::justLeaveRoom()
{
    _networkLogic->opPvPLeaveRoom();
}

void PhotonManager::justLeaveRoom(Action onSuccess, Action onFailure, bool force)
{
    const bool underWay = _state() == State::Leaving;
    if (left()) {
        // Nothing to leave counts as success, so this also runs at once when there is no
        // connection.
        Maybe::call(onSuccess);
    } else if (force || underWay || !processing()) {
        addCallbackOnLeft(std::move(onSuccess), std::move(onFailure));
        if (!underWay)
            justLeaveRoom();
    } else {
        // Only Joining without force gets here: Joined is not a processing state, and Leaving is
        // already under way.
        Maybe::call(onFailure);
    }
}

void PhotonManager::opCreateRoom(const std::string& roomId, int questType, int questId, int hunterId,
                                 const std::string& password, const std::string& gameType, int playType)
{
    _networkLogic->opCreateRoom(roomId, questType, questId, hunterId, password, gameType, playType);
}

void PhotonManager::opJoinRoom(const std::string& roomId, int hunterId, const std::string& password)
{
    _networkLogic->opJoinRoom(roomId, hunterId, password);
}

void PhotonManager::opPvPCreateRoom(const std::string& roomId, int hunterId, int unusedNumber, bool unusedFlag)
{
    _networkLogic->opPvPCreateRoom(roomId, hunterId, unusedNumber, unusedFlag);
}

void PhotonManager::opPvPCreateRoom(const std::string& roomId, int hunterId, int unusedNumber, bool unusedFlag,
                                    Action onSuccess, Action onFailure)
{
    if (_beginPvPJoin(std::move(onSuccess), std::move(onFailure)))
        opPvPCreateRoom(roomId, hunterId, unusedNumber, unusedFlag);
}

void PhotonManager::opPvPJoinRoom(const std::string& roomId, int hunterId)
{
    _networkLogic->opPvPJoinRoom(roomId, hunterId);
}

void PhotonManager::opPvPJoinRoom(const std::string& roomId, int hunterId, Action onSuccess, Action onFailure)
{
    if (_beginPvPJoin(std::move(onSuccess), std::move(onFailure)))
        opPvPJoinRoom(roomId, hunterId);
}

// On false the failure callback has already run, so the caller just drops the request. On true the
// pair is waiting, and the caller must send the request that will settle it.
bool PhotonManager::_beginPvPJoin(Action onSuccess, Action onFailure)
{
    if (!canJoinAndCreate()) {
        Maybe::call(onFailure);
        return false;
    }
    addCallbackOnJoined(std::move(onSuccess), std::move(onFailure));
    return true;
}

bool PhotonManager::isRoomExist(const std::string& roomId) const
{
    return _networkLogic->isRoomExist(roomId);
}

std::string PhotonManager::getCurrentlyJoinedRoomId() const
{
    return _networkLogic->getCurrentlyJoinedRoomName();
}

Photon::PhotonRoomProvider* PhotonManager::createRoomProvider()
{
    return Photon::PhotonRoomProvider::create();
}

int PhotonManager::getThisPlayerPlayerId() const
{
    return _networkLogic->getCurrentPlayer().number;
}

// Compares with the hunters last given to setRoomPositionNoAndPositionNoMap(), computer-controlled
// ones included: with 4 of them, 3 gives true and 4 gives false.
bool PhotonManager::isPlayerLessThanFormer(int count) const
{
    return count < std::ssize(_roomPositionNoByPlayerId);
}

int PhotonManager::getRoomPositionNo(int playerId) const
{
    return translate(_roomPositionNoByPlayerId, playerId);
}

int PhotonManager::getPositionNo(int playerId) const
{
    return translate(_positionNoByPlayerId, playerId);
}

std::optional<int> PhotonManager::_playerAt(int positionNo) const
{
    for (const auto& [playerId, position] : _positionNoByPlayerId) {
        if (position == positionNo)
            return playerId;
    }
    return std::nullopt;
}

int PhotonManager::getRoomPositionNoFromPositionNo(int positionNo) const
{
    const auto playerId = _playerAt(positionNo);
    return playerId ? getRoomPositionNo(*playerId) : -1;
}

bool PhotonManager::isCPU(int positionNo) const
{
    // Computer-controlled hunters have negative numbers. A position that nobody holds becomes 0
    // and so gives false.
    return _playerAt(positionNo).value_or(0) < 0;
}

void PhotonManager::setRoomPositionNoAndPositionNoMap(const Photon::HunterMap& hunters)
{
    _roomPositionNoByPlayerId.clear();
    // Keyed by player number, so of two hunters with the same number the later one stays.
    for (const auto& [key, hunter] : hunters)
        _roomPositionNoByPlayerId[hunter.playerId] = hunter.roomPositionNo;

    using Seat = std::pair<int, int>; // Player number and room position.
    std::vector<Seat> seats(_roomPositionNoByPlayerId.begin(), _roomPositionNoByPlayerId.end());
    std::ranges::stable_sort(seats, {}, &Seat::second);
    // Brings the own hunter to the front and keeps the cycle of slots. If players 1, 2 and -1 hold
    // slots 0, 1 and 2 and the own number is 2, the order becomes 2, -1, 1, and they get positions
    // 0, 1 and 2.
    std::ranges::rotate(seats, std::ranges::find(seats, getThisPlayerPlayerId(), &Seat::first));

    _positionNoByPlayerId.clear();
    int positionNo = 0;
    for (const Seat& seat : seats)
        _positionNoByPlayerId[seat.first] = positionNo++;
}

} // namespace QVN
