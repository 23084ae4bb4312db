#include "platform/rooms/Client.h"

#include "platform/rooms/Transport.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace ExitGames::LoadBalancing {

using namespace Photon;
using Common::Dictionary;
using Common::Hashtable;
using Common::JString;

namespace {

std::unique_ptr<Transport> dial(const std::string& address, uint16_t port)
{
    const size_t colon = address.rfind(':');
    if (colon != std::string::npos) {
        const char* end = address.data() + address.size();
        const auto parsed = std::from_chars(address.data() + colon + 1, end, port);
        if (parsed.ec != std::errc() || parsed.ptr != end)
            return nullptr;
    }
    return Transport::dial(address.substr(0, colon), port);
}

void merge(Hashtable& properties, const Hashtable& changes)
{
    for (const auto& [key, value] : changes)
        properties.put(key, value);
}

void removePlayer(Room& room, int number)
{
    std::erase_if(room.players, [&](const Player& player) { return player.number == number; });
    room.playerCount = static_cast<int>(room.players.size());
}

void putPlayer(Room& room, const Player& player)
{
    removePlayer(room, player.number);
    room.players.insert(std::ranges::lower_bound(room.players, player.number, {}, &Player::number), player);
    ++room.playerCount;
}

} // namespace

Client::Client(Listener& listener, JString application, JString version)
    : _listener(listener), _application(std::move(application)), _version(std::move(version))
{
}

Client::~Client() = default;

void Client::connect(const AuthenticationValues& values, const JString& userName, const std::string& address,
                     uint16_t port)
{
    _close();
    _reports.clear();
    _hello = {Operation::Hello,
              {{Parameter::Application, _application},
               {Parameter::Version, _version},
               {Parameter::UserName, userName},
               {Parameter::Credentials, values.credentials}}};
    _skipNextService = true;
    _transport = dial(address, port);
    if (!_transport)
        _fail(Error::Unreachable);
}

void Client::disconnect()
{
    if (!_transport)
        return;
    _close();
    _reports.push_back([this] { _listener.disconnectReturn(); });
}

void Client::service()
{
    if (std::exchange(_skipNextService, false))
        return;
    _endService = false;
    if (_reports.empty()) {
        _receive();
        if (_transport && _linkOpen)
            _watchSilence();
        return;
    }
    const auto report = std::move(_reports.front());
    _reports.pop_front();
    report();
}

void Client::opCreateRoom(const JString& name, const RoomOptions& options)
{
    _requestRoom({Operation::CreateRoom,
                  {{Parameter::RoomName, name},
                   {Parameter::RoomProperties, options.customProperties},
                   {Parameter::MaxPlayers, options.maxPlayers},
                   {Parameter::Visible, nByte(options.isVisible)},
                   {Parameter::Open, nByte(options.isOpen)},
                   {Parameter::PlayerTtl, options.playerTtlMs},
                   {Parameter::EmptyRoomTtl, options.emptyRoomTtlMs}}});
}

void Client::opJoinRoom(const JString& name, int cacheSliceIndex)
{
    OperationRequest request{Operation::JoinRoom, {{Parameter::RoomName, name}}};
    if (cacheSliceIndex > 0)
        request.parameters[Parameter::CacheSlice] = cacheSliceIndex;
    _requestRoom(std::move(request));
}

void Client::opJoinRandomRoom()
{
    _requestRoom({Operation::JoinRandomRoom});
}

void Client::opLeaveRoom()
{
    if (_admitted) {
        _send({Operation::LeaveRoom});
        return;
    }
    // A report that is already due ends the connection, and so settles the leave as well.
    if (!_reports.empty())
        return;
    _close();
    _reports.push_back([this] { _listener.leaveRoomReturn(Error::NotConnected); });
    _reports.push_back([this] { _listener.disconnectReturn(); });
}

bool Client::opCustom(const OperationRequest& request)
{
    if (_admitted)
        _send(request);
    return _admitted;
}

void Client::_send(const OperationRequest& request)
{
    _transport->send(Transport::kDialled, encode(request));
    _transport->flush();
}

void Client::_requestRoom(OperationRequest request)
{
    _skipNextService = true;
    _endService = true;
    if (_admitted) {
        request.parameters[Parameter::PlayerProperties] = _localPlayer.customProperties;
        _send(request);
        return;
    }
    _reports.assign(1, [this] { _listener.clientErrorReturn(Error::NotConnected); });
    _fail(Error::NotConnected);
}

void Client::_close()
{
    _transport.reset();
    _linkOpen = false;
    _admitted = false;
    _endService = true;
    _roomList.clear();
    _leaveRoom();
}

void Client::_leaveRoom()
{
    _room = {};
    _localPlayer.number = Player().number;
}

void Client::_fail(int errorCode)
{
    _close();
    _reports.push_back([this, errorCode] { _listener.connectionErrorReturn(errorCode); });
}

void Client::_receive()
{
    while (_transport && !_endService) {
        const auto arrival = _transport->poll();
        if (!arrival)
            return;
        if (arrival->kind == Transport::Arrival::Closed) {
            _fail(_linkOpen ? Error::ConnectionLost : Error::Unreachable);
            return;
        }
        if (arrival->kind == Transport::Arrival::Opened) {
            _linkOpen = true;
            _lastHeard = _lastService = _lastPing = _clock();
            _heardBytes = _transport->receivedBytes();
            _send(_hello);
            continue;
        }

        const auto message = decode(arrival->bytes);
        if (message && std::holds_alternative<EventData>(*message)) {
            onEvent(std::get<EventData>(*message));
        } else if (message && std::holds_alternative<OperationResponse>(*message)) {
            _onResponse(std::get<OperationResponse>(*message));
            return;
        } else {
            _listener.debugReturn(L"skipped an unreadable message");
            _listener.warningReturn(Error::BadMessage);
        }
    }
}

void Client::_watchSilence()
{
    const auto now = _clock();
    const uint64_t received = _transport->receivedBytes();
    if (received != _heardBytes || now - _lastService > kPingInterval) {
        _heardBytes = received;
        _lastHeard = now;
    }
    _lastService = now;
    if (now - _lastHeard > kSilenceLimit) {
        _fail(Error::ConnectionLost);
    } else if (now - _lastHeard >= kPingInterval && now - _lastPing >= kPingInterval) {
        _transport->ping(Transport::kDialled);
        _lastPing = now;
    }
}

void Client::_onResponse(const OperationResponse& response)
{
    switch (response.code) {
    case Operation::Hello:
        _admitted = true;
        if (response.error)
            disconnect();
        _listener.connectReturn(response.error);
        break;
    case Operation::CreateRoom: _listener.createRoomReturn(_enterRoom(response)); break;
    case Operation::JoinRoom: _listener.joinRoomReturn(_enterRoom(response)); break;
    case Operation::JoinRandomRoom: _listener.joinRandomRoomReturn(_enterRoom(response)); break;
    case Operation::LeaveRoom:
        _leaveRoom();
        if (response.error)
            disconnect();
        _listener.leaveRoomReturn(response.error);
        break;
    default:
        if (response.error)
            _listener.serverErrorReturn(response.error);
    }
}

JoinResult Client::_enterRoom(const OperationResponse& response)
{
    if (response.error)
        return {response.error};

    const Dictionary& parameters = response.parameters;
    _localPlayer.number = parameters.get(Parameter::PlayerNumber).as<int>();
    _room = {.name = parameters.get(Parameter::RoomName).as<JString>(),
             .isOpen = parameters.get(Parameter::Open).as<nByte>() != 0,
             .maxPlayers = parameters.get(Parameter::MaxPlayers).as<nByte>(),
             .customProperties = parameters.get(Parameter::RoomProperties).as<Hashtable>()};
    for (const auto& [number, properties] : parameters.get(Parameter::Players).as<Hashtable>())
        putPlayer(_room, {number.as<int>(), properties.as<Hashtable>()});
    return {Error::None, _localPlayer.number};
}

void Client::onEvent(const EventData& event)
{
    const Dictionary& parameters = event.parameters;
    switch (event.code) {
    case Event::Game:
        _listener.onQVNEventAction(parameters.get(Parameter::GameEventSender).as<int>(),
                                   parameters.get(Parameter::GameEventCode).as<nByte>(),
                                   parameters.get(Parameter::GameEventPayload).as<Hashtable>());
        break;
    case Event::Join: _onJoin(parameters); break;
    case Event::Leave: _onLeave(parameters); break;
    case Event::PropertiesChanged: _onPropertiesChanged(parameters); break;
    case Event::RoomList: _roomList.clear(); [[fallthrough]];
    case Event::RoomListUpdate: _onRooms(parameters.get(Parameter::Rooms).as<Hashtable>()); break;
    case Event::AppStats:
        _statistics = {parameters.get(Parameter::PlayersInGames).as<int>(),
                       parameters.get(Parameter::GamesRunning).as<int>(),
                       parameters.get(Parameter::PlayersOnline).as<int>()};
        _listener.onAppStatsUpdate();
        break;
    case Event::LobbyStats: _listener.onLobbyStatsUpdate(parameters.get(Parameter::Data).as<Hashtable>()); break;
    case Event::CacheSlice: _listener.onCacheSliceChanged(parameters.get(Parameter::CacheSlice).as<int>()); break;
    default:
        _listener.customEventAction(parameters.get(Parameter::PlayerNumber).as<int>(), event.code,
                                    parameters.get(Parameter::Data));
    }
}

void Client::_onJoin(const Dictionary& parameters)
{
    const Player player{parameters.get(Parameter::PlayerNumber).as<int>(),
                        parameters.get(Parameter::PlayerProperties).as<Hashtable>()};
    putPlayer(_room, player);
    std::vector<int> numbers;
    for (const auto& entry : parameters.get(Parameter::PlayerNumbers).as<Hashtable>())
        numbers.push_back(entry.value.as<int>());
    _listener.joinRoomEventAction(player.number, numbers, player, parameters.get(Parameter::GameData).as<Hashtable>());
}

void Client::_onLeave(const Dictionary& parameters)
{
    const int number = parameters.get(Parameter::PlayerNumber).as<int>();
    const bool isInactive = parameters.get(Parameter::IsInactive).as<nByte>() != 0;
    if (!isInactive)
        removePlayer(_room, number);
    _listener.leaveRoomEventAction(number, isInactive, parameters.get(Parameter::GameData).as<Hashtable>());
}

void Client::_onRooms(const Hashtable& rooms)
{
    for (const auto& [key, value] : rooms) {
        const JString& name = key.as<JString>();
        const Hashtable& listing = value.as<Hashtable>();
        std::erase_if(_roomList, [&](const Room& room) { return room.name == name; });
        if (listing.empty())
            continue;
        _roomList.push_back({.name = name,
                             .isOpen = listing[nByte(Parameter::Open)].as<nByte>() != 0,
                             .playerCount = listing[nByte(Parameter::PlayerCount)].as<nByte>(),
                             .maxPlayers = listing[nByte(Parameter::MaxPlayers)].as<nByte>()});
    }
    _listener.onRoomListUpdate();
}

void Client::_onPropertiesChanged(const Dictionary& parameters)
{
    const int number = parameters.get(Parameter::PlayerNumber).as<int>();
    const Hashtable& changes = parameters.get(Parameter::Data).as<Hashtable>();
    if (number == 0) {
        merge(_room.customProperties, changes);
        _listener.onRoomPropertiesChange(changes);
        return;
    }
    if (const auto found = std::ranges::find(_room.players, number, &Player::number); found != _room.players.end())
        merge(found->customProperties, changes);
    if (number == _localPlayer.number)
        merge(_localPlayer.customProperties, changes);
    _listener.onPlayerPropertiesChange(number, changes);
}

} // namespace ExitGames::LoadBalancing
