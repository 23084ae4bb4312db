/*
 * Drives the Photon client that links the game to battle rooms. Requests to connect, create, join
 * or leave go to the client and move the state at once, for example to Joining; the answers arrive
 * in the Return methods, which settle it. After connect, run must be called repeatedly: it acts on
 * the last input and then lets the client work. Room events, joins and leaves included, go out
 * through the global event system.
 */
#include "game/realtime/NetworkLogic.h"

#include "game/base/EventSystem.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/base/host/Platform.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/realtime/PhotonEventEntity.h"
#include "game/records/Deployment.h"
#include "game/records/RoomProtocol.h"
#include "platform/engine/core/Clock.h"

#include <algorithm>
#include <cstdlib>

namespace QVN::Photon {
namespace {

using ExitGames::Common::JString;

constexpr int kPlayerTtlMs = 5000;
constexpr int kEmptyRoomTtlMs = 10000;
constexpr int kEasyJoinHunterId = 1;
constexpr size_t kPreferredRegion = 3;

/// PvP matching goes on to the next room after these.
bool concernsOnlyTheRoom(int errorCode)
{
    // Both ends belong to the range, so 32744 and 32767 count, while 32754 and 32759 inside it do
    // not; joinRoomReturn disconnects on those two.
    return errorCode >= 32744 && errorCode <= 32767 && errorCode != 32754 && errorCode != 32759;
}

JString sessionTicket()
{
    // Takes what follows the first '=', so a cookie id=ab=c gives ab=c. Without an '=', find
    // returns npos, adding 1 wraps it to 0, and the whole cookie is hashed.
    const std::string& cookie = Model::context().system.sessionCookie;
    return JString::fromUtf8(Helper::CryptoHelper::SHA256(cookie.substr(cookie.find('=') + 1)));
}

} // namespace

NetworkLogic::NetworkLogic() : _client(*this, kApplicationId, kApplicationVersion)
{
    // The game's clock, which tests and the journey driver step.
    _client.setClock([] { return engine::now(); });
}

void NetworkLogic::connect(const ExitGames::LoadBalancing::AuthenticationValues& values)
{
    const JString userName = JString::fromUtf8(kUserNamePrefix + std::to_string(Model::context().hunterId));
    // A copy, because the ticket is added to it and the caller's values are const. The ticket is
    // worked out at each connect, from the session cookie of that moment.
    auto proven = values;
    proven.credentials.put(kTicketCredential, sessionTicket());
    _client.connect(proven, userName, GetDeployment().room_host, GetDeployment().room_port);
    _stateAccessor.setState(State::Connecting);
}

void NetworkLogic::run()
{
    const State state = getState();
    // Exit goes before joining, and the state test keeps a repeated Exit from asking for a second
    // disconnect.
    if (_lastInput == Input::Exit) {
        if (state != State::Disconnecting && state != State::Disconnected) {
            disconnect();
            _stateAccessor.setState(State::Disconnecting);
        }
    } else if (state == State::Connected) {
        // While connected, the name is refreshed on each run with a room that could be joined, or
        // emptied when there is none.
        _roomName = getEasyJoinRoomName();
        if (_lastInput == Input::EasyJoin && !_roomName.empty())
            opJoinRoom(_roomName.toUtf8(), kEasyJoinHunterId, "");
    }
    // The input is used up even when the state did not allow it: an EasyJoin given while Joining
    // is dropped, not kept for later.
    _lastInput = Input::None;
    // Comes last, so that a request made above can go out in the same run.
    _client.service();
}

void NetworkLogic::opCreateRoom(const std::string& roomId, int questType, int questId, int hunterId,
                                const std::string& password, const std::string& gameType, int playType)
{
    Hashtable properties{{Property::QuestType, questType},
                         {Property::QuestId, questId},
                         {Property::RoomId, JString::fromUtf8(roomId)},
                         {Property::HunterId, hunterId},
                         {Property::GameType, JString::fromUtf8(gameType)}};
    if (!password.empty())
        properties.put(Property::Password, JString::fromUtf8(password));
    properties.put(Property::PlayType, playType);
    _setPlayerProperties(hunterId, kQuestGameType);
    _createRoom(roomId, kQuestRoomSize, std::move(properties));
}

void NetworkLogic::opPvPCreateRoom(const std::string& roomId, int hunterId, int, bool)
{
    _setPlayerProperties(hunterId, kPvPGameType);
    _createRoom(roomId, kPvPRoomSize,
                {{Property::RoomId, JString::fromUtf8(roomId)},
                 {Property::HunterId, hunterId},
                 {Property::GameType, JString::fromUtf8(kPvPGameType)}});
}

void NetworkLogic::opJoinRoom(const std::string& roomId, int hunterId, const std::string& password)
{
    _setPlayerProperties(hunterId, kQuestGameType, password);
    // The slice index is the player number that createRoomReturn stored; a failed join sets it
    // back to 0. PvP joins pass 0 instead.
    _joinRoom(roomId, _localPlayerNr);
}

void NetworkLogic::opPvPJoinRoom(const std::string& roomId, int hunterId)
{
    _setPlayerProperties(hunterId, kPvPGameType);
    _joinRoom(roomId, 0);
}

void NetworkLogic::opPvPLeaveRoom()
{
    _client.opLeaveRoom();
    _stateAccessor.setState(State::Leaving);
}

void NetworkLogic::_setPlayerProperties(int hunterId, const std::string& gameType, const std::string& password)
{
    // Made anew, so that one room's pass word never travels to the next.
    Hashtable& properties = _client.getLocalPlayer().customProperties;
    // Must be set before the room request. joinRoomReturn later reads the game type back from here
    // to tell a PvP join from a quest join.
    properties = {{Property::HunterId, hunterId}, {Property::GameType, JString::fromUtf8(gameType)}};
    if (!password.empty())
        properties.put(Property::Password, JString::fromUtf8(password));
}

void NetworkLogic::_createRoom(const std::string& roomId, int maxPlayers, Hashtable properties)
{
    _roomName = JString::fromUtf8(roomId);
    _client.opCreateRoom(_roomName, {.maxPlayers = nByte(maxPlayers),
                                     .playerTtlMs = kPlayerTtlMs,
                                     .emptyRoomTtlMs = kEmptyRoomTtlMs,
                                     .customProperties = std::move(properties)});
    _stateAccessor.setState(State::Joining);
}

void NetworkLogic::_joinRoom(const std::string& roomId, int cacheSliceIndex)
{
    _roomName = JString::fromUtf8(roomId);
    _client.opJoinRoom(_roomName, cacheSliceIndex);
    _stateAccessor.setState(State::Joining);
}

void NetworkLogic::sendEventWithUDP(nByte code, const Hashtable& payload)
{
    ExitGames::Photon::OperationRequest request{code};
    nByte position = 0;
    // The payload's keys are dropped and its values numbered from 0 in the order of the loop, so
    // three entries become parameters 0, 1 and 2. The order therefore carries the meaning, and one
    // byte can number at most 256 values.
    for (const auto& entry : payload)
        request.parameters[position++] = entry.value;
    _client.opCustom(request);
}

long long NetworkLogic::getRoomID() const
{
    // Reads the leading digits of the name, so a room called 42 gives 42, and a name that does not
    // begin with a number gives 0.
    return std::strtoll(getCurrentlyJoinedRoomName().c_str(), nullptr, 10);
}

std::string NetworkLogic::getRoomInfo() const
{
    const Room& room = getCurrentlyJoinedRoom();
    return "Room:" + room.name.toUtf8() + "(" + std::to_string(room.playerCount) + "/" +
           std::to_string(room.maxPlayers) + ") this: " + std::to_string(_lastReportedPlayerNr);
}

int NetworkLogic::checkPositionNo()
{
    const int players = getCurrentlyJoinedRoom().playerCount;
    // Alone in the room with the counter at 1, it gives 1 and resets the counter; the next call,
    // if still alone, gives 0.
    if (_positionCounter == 1 && players == 1) {
        _positionCounter = 0;
        return 1;
    }
    // A counter below the player count moves to one less than the count, any other to the count
    // itself. With 3 players, 0 becomes 2 and then stays 2, while 3 stays 3, so the answer depends
    // on earlier calls.
    _positionCounter = _positionCounter < players ? players - 1 : players;
    return _positionCounter;
}

// The pointer leads into the client's room list, so it should be used at once and not kept while
// the list may change.
const NetworkLogic::Room* NetworkLogic::_listedRoom(const std::string& name) const
{
    const auto found = std::ranges::find(getRoomList(), JString::fromUtf8(name), &Room::name);
    return found == getRoomList().end() ? nullptr : &*found;
}

bool NetworkLogic::isRoomExists() const
{
    return std::ranges::any_of(getRoomList(), &Room::isOpen);
}

bool NetworkLogic::isRoomExist(const std::string& name) const
{
    const Room* room = _listedRoom(name);
    // The two comparisons rely on the order of the State values: whatever lies between Connected
    // and Joined counts as able to see rooms.
    return getState() >= State::Connected && getState() <= State::Joined && room && room->isOpen;
}

JString NetworkLogic::getEasyJoinRoomName() const
{
    for (const Room& room : getRoomList()) {
        // The first match in list order wins. A room with 3 of 4 players fits; one with 4 of 4 or
        // 0 of 4 is passed over.
        if (room.isOpen && room.playerCount > 0 && room.playerCount < room.maxPlayers)
            return room.name;
    }
    return {};
}

int NetworkLogic::numJoinedPlayers(const std::string& name) const
{
    const Room* room = _listedRoom(name);
    return room ? room->playerCount : 0;
}

std::string NetworkLogic::getPhotonInfoPlayersIngames() const
{
    return "Photon: PlayersIngame:" + std::to_string(_client.getStatistics().playersInGames);
}

std::string NetworkLogic::getPhotonInfoGamesRunning() const
{
    return "Photon: GameRunning  :" + std::to_string(_client.getStatistics().gamesRunning);
}

std::string NetworkLogic::getPhotonInfoPlayersOnline() const
{
    return "Photon: PlayersOnline:" + std::to_string(_client.getStatistics().playersOnline);
}

std::string NetworkLogic::toStringNetworkLogicState() const
{
    // There is no default case, so a compiler can warn when a new State has no text here.
    switch (getState()) {
    case State::Initialized: return "STATE_INITIALIZED";
    case State::Connecting: return "STATE_CONNECTING";
    case State::Connected: return "STATE_CONNECTED";
    case State::Joining: return "STATE_JOINING";
    case State::Joined: return "STATE_JOINED";
    case State::Leaving: return "STATE_LEAVING";
    case State::Left: return "STATE_LEFT";
    case State::Disconnecting: return "STATE_DISCONNECTING";
    case State::Disconnected: return "STATE_DISCONNECTED";
    }
    return "DEFAULT";
}

std::string NetworkLogic::getSendOpCode(int code)
{
    switch (code) {
    case int(SendCode::HunterAttackStart): return "SEND_HUNTER_ATTACK_START";
    case int(SendCode::HunterDefenceAnime): return "SEND_HUNTER_DEFENCE_ANIME";
    case int(SendCode::HunterDefenceCheck): return "SEND_HUNTER_DEFENCE_CHECK";
    case int(SendCode::HunterAttackSuccess): return "SEND_HUNTER_ATTACK_SUCCESS";
    case int(SendCode::QuestStart): return "SEND_QUEST_START";
    default: return "";
    }
}

std::string NetworkLogic::getReceivePhotonEventType(int code)
{
    switch (code) {
    case int(ReceiveCode::HunterAttackSuccess): return "RECEIVE_HUNTER_ATTACK_SUCCESS";
    case int(ReceiveCode::HunterDefenceAnime): return "RECEIVE_HUNTER_DEFENCE_ANIME";
    case int(ReceiveCode::EnemyAttackStart): return "RECEIVE_ENEMY_ATTACK_START";
    case int(ReceiveCode::NpcReceiveDamage): return "RECEIVE_NPC_RECEIVE_DAMAGE";
    case int(ReceiveCode::HunterAttackStart): return "RECEIVE_HUNTER_ATTACK_START";
    case int(ReceiveCode::HunterDamage): return "RECEIVE_HUNTER_DAMAGE";
    case int(ReceiveCode::QuestStart): return "RECEIVE_QUEST_START";
    case int(ReceiveCode::QuestEnd): return "----------- RECEIVE_QUEST_END !!!!!!!!!!!!!!!!!!!";
    default: return "";
    }
}

void NetworkLogic::_report(const std::string& event, const std::string& codeName, int code) const
{
    Helper::Platform::sendAnswersEvent(event, {{codeName, std::to_string(code)},
                                               {"HunterId", std::to_string(Model::context().hunterId)},
                                               {"RoomId", _roomName.toUtf8()}});
}

void NetworkLogic::connectionErrorReturn(int errorCode)
{
    _report("NetworkLogic::connectionErrorReturn", "errorCode", errorCode);
    // Set before the dispatch, so that whoever handles the error already sees Disconnected.
    _stateAccessor.setState(State::Disconnected);
    _stateAccessor.dispatchStateError(errorCode);
}

void NetworkLogic::clientErrorReturn(int errorCode)
{
    // Only reported: the state stays as it is, and the same goes for warnings and server errors
    // below.
    _report("NetworkLogic::clientErrorReturn", "errorCode", errorCode);
}

void NetworkLogic::warningReturn(int warningCode)
{
    _report("NetworkLogic::warningReturn", "warningCode", warningCode);
}

void NetworkLogic::serverErrorReturn(int errorCode)
{
    _report("NetworkLogic::serverErrorReturn", "errorCode", errorCode);
}

void NetworkLogic::connectReturn(int errorCode)
{
    _stateAccessor.setState(errorCode ? State::Disconnecting : State::Connected);
}

void NetworkLogic::disconnectReturn()
{
    _stateAccessor.setState(State::Disconnected);
}

void NetworkLogic::createRoomReturn(const JoinResult& result)
{
    // Recorded even on failure, for getRoomInfo. The number that later quest joins use is replaced
    // only on success.
    _lastReportedPlayerNr = result.localPlayerNr;
    if (!result.errorCode)
        _localPlayerNr = result.localPlayerNr;
    joinOrCreateRoomReturn(result);
}

void NetworkLogic::joinOrCreateRoomReturn(const JoinResult& result)
{
    // The client's own name for the room replaces the requested one. On failure the state goes
    // back to Connected, so another room can be tried without connecting again.
    _roomName = result.errorCode ? JString() : getCurrentlyJoinedRoom().name;
    _stateAccessor.setState(result.errorCode ? State::Connected : State::Joined);
}

void NetworkLogic::joinRoomReturn(const JoinResult& result)
{
    _lastReportedPlayerNr = result.localPlayerNr;
    if (!result.errorCode) {
        _stateAccessor.setState(State::Joined);
        return;
    }
    _roomName = {};
    _localPlayerNr = 0;
    const bool isPvP = getCurrentPlayer().customProperties[Property::GameType].as<JString>().toUtf8() == kPvPGameType;
    // A PvP player who meets error 32760 stays connected and can try another room. The same error
    // in a quest join, or 32754 in PvP, ends the connection.
    if (isPvP && concernsOnlyTheRoom(result.errorCode)) {
        _stateAccessor.setState(State::Connected);
        return;
    }
    _stateAccessor.setState(State::Disconnecting);
    disconnect();
}

void NetworkLogic::leaveRoomReturn(int errorCode)
{
    _stateAccessor.setState(errorCode ? State::Disconnecting : State::Left);
}

void NetworkLogic::joinRoomEventAction(int playerNr, const std::vector<int>&, const Player&, const Hashtable& data)
{
    // Joins and leaves take the same road as other room events and share one code, so a receiver
    // cannot tell the two apart by eventCode.
    onQVNEventAction(playerNr, nByte(ReceiveCode::HunterUpdated), data);
}

void NetworkLogic::leaveRoomEventAction(int playerNr, bool, const Hashtable& data)
{
    onQVNEventAction(playerNr, nByte(ReceiveCode::HunterUpdated), data);
}

void NetworkLogic::onQVNEventAction(int playerNr, nByte eventCode, const Hashtable& payload)
{
    using Model::Entity::PhotonEventEntity;
    Model::globalEvents().Trigger(
        System::EventData<PhotonEventEntity>::New(PhotonEventEntity::Category, {playerNr, 0, eventCode, payload}));
}

void NetworkLogic::onAvailableRegions(const std::vector<JString>& regions, const std::vector<JString>&)
{
    // Takes index 3, or the last region of a shorter list: with 2 regions that is index 1. The
    // empty test is needed because size() - 1 would wrap to a huge number, leaving index 3 of an
    // empty list.
    if (!regions.empty())
        _client.selectRegion(regions[std::min(kPreferredRegion, regions.size() - 1)]);
}

} // namespace QVN::Photon
