/*
 * Follows who is in the duel's room and passes changes upwards through signals. PvPRoomManager
 * compares room events with its list by player number, PvPMatchingRoomManager assigns those
 * players to Self or Opponent, and a screen's PvPMatchingSceneRoomManager keeps a copy in which
 * the own ready flag is the player's choice. That flag travels the other way, from
 * setSelfReadyState to Photon, and reaches the first layer only as a ready event. A screen's
 * manager is made with create and then filled with init, because it has not heard the joins told
 * before it existed.
 */
#include "game/features/pvp/PvPRoomManagers.h"

#include "game/base/Singleton.h"
#include "game/model/GlobalContext.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "game/realtime/PhotonManager.h"

#include <algorithm>

namespace QVN::PvP {

using Model::Dto::PhotonMessageDto;

namespace {

int ownHunterId()
{
    return Model::context().hunterId;
}

} // namespace

PvPRoomManager* PvPRoomManager::getInstance()
{
    static PvPRoomManager* const instance = &Helper::ProcessReset::add(*new PvPRoomManager);
    return instance;
}

PvPRoomManager::PvPRoomManager()
{
    PhotonManager* photon = PhotonManager::getInstance();
    // The list is emptied on connecting as well as on losing the connection, so that players of an
    // earlier room do not mix with those of the next.
    _notConnected = photon->notConnectedSignal.connect([this] { resetPlayerList(); });
    _connected = photon->connectedSignal.connect([this] { resetPlayerList(); });
}

// data.hunters is taken as the whole room. With 1 and 2 held and 2 and 3 arriving, 3 is told as
// joined and 1 as left, while 2 keeps its record and its ready flag, because emplace does not
// overwrite.
void PvPRoomManager::onReceiveHunterUpdated(const Photon::ReceiveHunterUpdatedData& data)
{
    // Collected first, so that every join is told before any leave.
    std::vector<int> joined, left;
    for (const auto& [playerNo, hunter] : data.hunters) {
        if (_players.emplace(playerNo, PvPRoomPlayerInfo{playerNo, hunter.hunterId, hunter.roomPositionNo}).second)
            joined.push_back(playerNo);
    }
    for (auto player = _players.begin(); player != _players.end();) {
        if (data.hunters.contains(player->first)) {
            ++player;
            continue;
        }
        left.push_back(player->first);
        player = _players.erase(player);
    }
    for (const int playerNo : joined) {
        // Looked up again, since a listener to an earlier join may have emptied the list. The copy
        // keeps the argument valid if the entry is erased during the call.
        if (const auto found = _players.find(playerNo); found != _players.end())
            onHunterJoined(playerNo, PvPRoomPlayerInfo(found->second));
    }
    for (const int playerNo : left)
        onHunterLeft(playerNo);
}

void PvPRoomManager::onReceivePvPMatchingReadyUpdate(const Photon::ReceivePvPMacthingReadyData& data)
{
    const auto found = _players.find(data.playerId);
    if (found == _players.end())
        return;
    bool ready = false;
    if (data.ready == int(Photon::PvPReadyType::Ready))
        ready = true;
    else if (data.ready != int(Photon::PvPReadyType::NotReady))
        return;
    // std::exchange returns the old flag, so the signal is raised only on a change: false to true
    // is told, a repeated true is not.
    if (std::exchange(found->second.ready, ready) != ready)
        onHunterUpdated(data.playerId, PvPRoomPlayerInfo(found->second));
}

void PvPRoomManager::onReceiveChatMessage(int, int playerId, const PhotonMessageDto& message)
{
    if (const auto found = _players.find(playerId); found != _players.end())
        onReceiveMessage(playerId, message, PvPRoomPlayerInfo(found->second));
}

void PvPRoomManager::resetPlayerList()
{
    // The list is swapped out before the first signal, so a nested reset finds it empty and tells
    // nobody twice.
    for (const auto& [playerNo, player] : std::exchange(_players, {}))
        onHunterLeft(playerNo);
}

PvPMatchingRoomManager* PvPMatchingRoomManager::getInstance()
{
    static PvPMatchingRoomManager* const instance = &Helper::ProcessReset::add(*new PvPMatchingRoomManager);
    return instance;
}

void PvPMatchingRoomManager::forgetTheGame()
{
    // Both maps go together, because _receiveMessage calls _positions.at for the side that _index
    // names and would throw if it were gone. No onHunterLeft is raised here.
    _positions.clear();
    _index.clear();
}

PvPMatchingRoomManager::PvPMatchingRoomManager()
{
    PvPRoomManager* room = PvPRoomManager::getInstance();
    _connections.emplace_back(
        room->onHunterJoined.connect(std::bind_front(&PvPMatchingRoomManager::_hunterUpdated, this)));
    _connections.emplace_back(
        room->onHunterUpdated.connect(std::bind_front(&PvPMatchingRoomManager::_hunterUpdated, this)));
    _connections.emplace_back(room->onHunterLeft.connect(std::bind_front(&PvPMatchingRoomManager::_hunterLeft, this)));
    _connections.emplace_back(
        room->onReceiveMessage.connect(std::bind_front(&PvPMatchingRoomManager::_receiveMessage, this)));
}

PvPMatchingRoomPosition PvPMatchingRoomManager::getRoomPosition(const PvPRoomPlayerInfo& player)
{
    return player.hunterId == ownHunterId() ? Self : Opponent;
}

const PvPRoomPlayerInfo* PvPMatchingRoomManager::at(PvPMatchingRoomPosition position) const
{
    const auto found = _positions.find(position);
    return found == _positions.end() ? nullptr : &found->second;
}

// Serves joins and updates alike. A known number may only refresh its own side, and a new number
// only takes a free one. With 1 as Self and 2 as Opponent, a third player 3 also maps to Opponent,
// finds it taken and is not entered.
void PvPMatchingRoomManager::_hunterUpdated(int playerNo, const PvPRoomPlayerInfo& player)
{
    const PvPMatchingRoomPosition position = getRoomPosition(player);
    if (const auto indexed = _index.find(playerNo); indexed != _index.end()) {
        if (indexed->second != position)
            return;
        _positions[position] = player;
        onHunterUpdated(position, player);
        return;
    }
    if (_positions.contains(position))
        return;
    _index[playerNo] = position;
    _positions[position] = player;
    onHunterJoined(position, player);
}

void PvPMatchingRoomManager::_hunterLeft(int playerNo)
{
    const auto indexed = _index.find(playerNo);
    if (indexed == _index.end())
        return;
    // The side is copied out before its entry is erased, and both maps are updated before the
    // signal, so listeners that ask positionCount see the side as free.
    const PvPMatchingRoomPosition position = indexed->second;
    _positions.erase(position);
    _index.erase(indexed);
    onHunterLeft(position);
}

void PvPMatchingRoomManager::_receiveMessage(int playerNo, const PhotonMessageDto& message, const PvPRoomPlayerInfo&)
{
    if (const auto indexed = _index.find(playerNo); indexed != _index.end())
        onReceiveMessage(indexed->second, message, PvPRoomPlayerInfo(_positions.at(indexed->second)));
}

std::shared_ptr<PvPMatchingSceneRoomManager> PvPMatchingSceneRoomManager::create()
{
    // The constructor is private, hence new instead of make_shared. The connections are made only
    // after a shared_ptr owns the object, as weak_from_this is empty before.
    const std::shared_ptr<PvPMatchingSceneRoomManager> manager(new PvPMatchingSceneRoomManager);
    PvPMatchingRoomManager* room = PvPMatchingRoomManager::getInstance();
    PvPMatchingSceneRoomManager* self = manager.get();
    manager->_connections.emplace_back(
        room->onHunterJoined.connect(weakly(self, &PvPMatchingSceneRoomManager::_hunterJoined)));
    manager->_connections.emplace_back(
        room->onHunterUpdated.connect(weakly(self, &PvPMatchingSceneRoomManager::_hunterUpdated)));
    manager->_connections.emplace_back(
        room->onHunterLeft.connect(weakly(self, &PvPMatchingSceneRoomManager::_hunterLeft)));
    manager->_connections.emplace_back(
        room->onReceiveMessage.connect(weakly(self, &PvPMatchingSceneRoomManager::_receiveMessage)));
    return manager;
}

PvPMatchingSceneRoomManager::PvPMatchingSceneRoomManager()
{
    // Until the room tells otherwise, the own hunter is there and not ready.
    constexpr int PlaceholderPlayerNo = 100;
    // When the real own player arrives, _hunterUpdated finds this entry and replaces it, so the
    // own side raises onHunterUpdated and not onHunterJoined.
    _positions[Self] = {PlaceholderPlayerNo, ownHunterId(), 0, false};
}

void PvPMatchingSceneRoomManager::init()
{
    for (const auto& [position, player] : PvPMatchingRoomManager::getInstance()->positions())
        _hunterJoined(PvPMatchingRoomPosition(position), PvPRoomPlayerInfo(player));
}

const PvPRoomPlayerInfo* PvPMatchingSceneRoomManager::at(PvPMatchingRoomPosition position) const
{
    const auto found = _positions.find(position);
    return found == _positions.end() ? nullptr : &found->second;
}

template <class Signal, class... Arguments>
void PvPMatchingSceneRoomManager::_raise(const Signal& signal, Arguments&&... arguments)
{
    const auto keep = weak_from_this().lock();
    signal(std::forward<Arguments>(arguments)...);
}

// For the own side the room's flag is replaced by _selfReady, because the room may still hold an
// older value. Just after the player turns ready, an update saying false still comes out as true;
// the opponent's flag passes unchanged.
PvPRoomPlayerInfo PvPMatchingSceneRoomManager::_wrappedSelfInfo(PvPMatchingRoomPosition position,
                                                                PvPRoomPlayerInfo player) const
{
    if (position == Self)
        player.ready = _selfReady;
    return player;
}

void PvPMatchingSceneRoomManager::_hunterJoined(PvPMatchingRoomPosition position, const PvPRoomPlayerInfo& player)
{
    // The slot fetches the hunter afresh: what it shows may have changed since it was cached.
    HunterLiteDtoCache::getInstance()->remove(unsigned(player.hunterId));
    PvPHunterDtoCache::getInstance()->remove(unsigned(player.hunterId));
    _hunterUpdated(position, player);
}

void PvPMatchingSceneRoomManager::_hunterUpdated(PvPMatchingRoomPosition position, const PvPRoomPlayerInfo& player)
{
    const PvPRoomPlayerInfo wrapped = _wrappedSelfInfo(position, player);
    if (const auto held = _positions.find(position); held == _positions.end()) {
        _positions[position] = wrapped;
        _raise(onHunterJoined, position, PvPRoomPlayerInfo(wrapped));
    } else if (held->second != wrapped) {
        held->second = wrapped;
        _raise(onHunterUpdated, position, PvPRoomPlayerInfo(wrapped));
    }
    // Runs even if nothing changed in this copy: a flag set while the hunter was alone can go out
    // once the opponent's arrival brings the room's count to 2.
    _sendSelfReadyStateToPhotonIfNeeds();
}

void PvPMatchingSceneRoomManager::_hunterLeft(PvPMatchingRoomPosition position)
{
    // The own side is never erased, so at(Self) stays non-null after the opponent or the
    // connection is gone.
    if (position != Self && _positions.erase(position) > 0)
        _raise(onHunterLeft, position);
}

void PvPMatchingSceneRoomManager::_receiveMessage(PvPMatchingRoomPosition position, const PhotonMessageDto& message,
                                                  const PvPRoomPlayerInfo&)
{
    if (const auto held = _positions.find(position); held != _positions.end())
        _raise(onReceiveMessage, position, message, PvPRoomPlayerInfo(held->second));
}

void PvPMatchingSceneRoomManager::setSelfReadyState(bool ready)
{
    // Stored first, since both _wrappedSelfInfo and the sending step read _selfReady and not the
    // entry.
    _selfReady = ready;
    PvPRoomPlayerInfo& self = _positions[Self];
    if (self.ready == ready)
        return;
    self.ready = ready;
    _raise(onHunterUpdated, Self, PvPRoomPlayerInfo(self));
    _sendSelfReadyStateToPhotonIfNeeds();
}

// Compares with the room's view and not with this copy. If the room says false and _selfReady is
// true, Ready is sent, and sent again at further updates until the room says true; then the flags
// match and the sending stops.
void PvPMatchingSceneRoomManager::_sendSelfReadyStateToPhotonIfNeeds() const
{
    const PvPMatchingRoomManager& room = *PvPMatchingRoomManager::getInstance();
    const PvPRoomPlayerInfo* self = room.at(Self);
    if (PhotonManager::getInstance()->joined() && room.positionCount() == 2 && self && self->ready != _selfReady)
        sendSelfReadyStateToPhoton(_selfReady);
}

void PvPMatchingSceneRoomManager::sendSelfReadyStateToPhoton(bool ready)
{
    PhotonManager::getInstance()->sendPvPMatcningReadyUpdate(ready ? Photon::PvPReadyType::Ready
                                                                   : Photon::PvPReadyType::NotReady);
}

} // namespace QVN::PvP
