/*
 * Finds or opens a duel room through a chain of callbacks, and otherwise forwards to the Photon
 * facade. `joinOrCreateRoom` waits for the connection, then asks the server for its rooms, and
 * either joins a match or fetches a new id and creates a room under it. Each step starts in the
 * success callback of the one before, while failures leave the chain as events for the state
 * machine. The list of wanted hosts is the state kept between calls.
 */
#include "game/features/pvp/PvPPhotonRoomProvider.h"

#include "game/base/Singleton.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/model/api/QuestRequests.h"
#include "game/realtime/PhotonManager.h"

#include <algorithm>

namespace QVN::PvP {

namespace {

// A plain function without captures, so it can be handed over directly as a callback and holds no
// pointer to the provider.
void abortDuel()
{
    StateMachine::dispatchEventRoot(PvPEventAct::Abort);
}

} // namespace

PvPPhotonRoomProvider* PvPPhotonRoomProvider::getInstance()
{
    static PvPPhotonRoomProvider* const instance = &Helper::ProcessReset::add(*new PvPPhotonRoomProvider);
    return instance;
}

void PvPPhotonRoomProvider::leaveRoom()
{
    PhotonManager::getInstance()->leaveRoom();
}

void PvPPhotonRoomProvider::connect()
{
    PhotonManager::getInstance()->connect();
}

void PvPPhotonRoomProvider::disconnect()
{
    PhotonManager::getInstance()->disconnect();
}

std::string PvPPhotonRoomProvider::getCurrentlyJoinedRoomId() const
{
    return PhotonManager::getInstance()->getCurrentlyJoinedRoomId();
}

bool PvPPhotonRoomProvider::_isRoomExist(const std::string& roomId) const
{
    return PhotonManager::getInstance()->isRoomExist(roomId);
}

void PvPPhotonRoomProvider::joinOrCreateRoom(PvPCreateRoomParam param, std::function<void()> onJoined)
{
    // The error handlers and the connected handler are set before `connect`, so that an early
    // answer finds them in place.
    _setErrorEvent();
    PhotonManager::getInstance()->setOnStateConnected([this, param, onJoined = std::move(onJoined)] {
        // A room that refuses returns the client to connected: that ends the call rather than starting it again.
        PhotonManager::getInstance()->setOnStateConnected({});
        PhotonManager::getInstance()->setOnStateJoined(onJoined);
        _joinOrCreateRoom(param);
    });
    connect();
}

void PvPPhotonRoomProvider::_joinOrCreateRoom(PvPCreateRoomParam param)
{
    // Hosts add up over calls: after one call wanting 7 and another wanting 9, a room hosted by
    // either matches. Duplicates do no harm, as the list is only tested for presence.
    _wantedHosts.push_back(static_cast<unsigned>(param.wantedHostId));
    const auto onFailure = [](const Model::Dto::ErrorCodeDto&) { abortDuel(); };
    Model::API::QuestRoomListRequest().send(
        10, 0,
        [this, param, onFailure](std::vector<Model::Dto::QuestRoomDto>& rooms, bool) {
            const auto wanted = [this](const Model::Dto::QuestRoomDto& room) {
                return std::ranges::count(_wantedHosts, room.host_hunter.id) != 0;
            };
            // The server's order decides between several matching rooms, not the order in which
            // hosts were wanted.
            if (const auto found = std::ranges::find_if(rooms, wanted); found != rooms.end()) {
                PhotonManager::getInstance()->opPvPJoinRoom(found->id, param.hunterId, {}, abortDuel);
                return;
            }
            // The id comes from the server before the room exists, so a failure here aborts
            // without having created one.
            Model::API::QuestIdgenRequest().send(
                [param](const Model::Dto::QuestIdgenDto& created) {
                    PhotonManager::getInstance()->opPvPCreateRoom(created.quest_room_id, param.hunterId,
                                                                  param.createNumber, param.createFlag, {}, abortDuel);
                },
                onFailure);
        },
        onFailure);
}

void PvPPhotonRoomProvider::_setErrorEvent()
{
    PhotonManager* photon = PhotonManager::getInstance();
    photon->timeoutCallback = abortDuel;
    photon->setOnStateError([](int) { abortDuel(); });
    photon->setOnStateDisconnected([] { StateMachine::dispatchEventRoot(PvPEventAct::Disconnected); });
}

} // namespace QVN::PvP
