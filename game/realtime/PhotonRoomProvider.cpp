/*
 * Opens and leaves rooms by filling the state slots of PhotonManager. The calls with an onSuccess
 * run through _connectThen: it connects, and the connected slot then sets the joined slot and
 * starts the create or join. The shorter overloads do only that last step and rely on an existing
 * connection. Since the slots are shared, a second call replaces the callbacks of the first.
 */
#include "game/realtime/PhotonRoomProvider.h"

#include "game/base/Maybe.h"
#include "game/base/Singleton.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/QuestRequests.h"
#include "game/realtime/PhotonManager.h"

namespace QVN::Photon {
namespace {

constexpr int kMaxCreateAttempts = 3;

PhotonManager& facade()
{
    return *PhotonManager::getInstance();
}

} // namespace

// Made at the first call and never deleted here; ProcessReset keeps a reference to it.
PhotonRoomProvider* PhotonRoomProvider::create()
{
    static PhotonRoomProvider& instance = Helper::ProcessReset::add(*new PhotonRoomProvider);
    return &instance;
}

void PhotonRoomProvider::connect()
{
    facade().connect();
}

void PhotonRoomProvider::connect(Action onConnected, std::function<void(int)> onError)
{
    facade().setOnStateConnected(std::move(onConnected));
    // Cleared so that a handler left by an earlier room attempt does not run for this connection.
    facade().setOnStateDisconnected({});
    facade().setOnStateError(std::move(onError));
}

void PhotonRoomProvider::createAndJoinRoom(const CreateAndJoinRoomParam& param, Action onSuccess, Action onFailure)
{
    // A refused create falls back to the connected state, which runs this step again.
    const auto attempt = [this, param, onFailure, attempts = std::make_shared<int>(0)] {
        // Counts before it compares: runs 1 to 3 each ask for a room, and the fourth calls
        // onFailure. The counter is shared because copying a std::function copies the lambda, and
        // all copies must count together.
        if (++*attempts > kMaxCreateAttempts)
            Maybe::call(onFailure);
        else
            createAndJoinRoom(param, onFailure);
    };
    _connectThen(attempt, std::move(onSuccess), onFailure);
}

void PhotonRoomProvider::createAndJoinRoom(const CreateAndJoinRoomParam& param, Action onFailure)
{
    const auto createRoom = [param](const Model::Dto::QuestIdgenDto& answer) {
        // The connection may have ended meanwhile; the disconnected slot has then told the caller.
        if (facade().canJoinAndCreate())
            facade().opCreateRoom(answer.quest_room_id, param.questType, param.questId, param.hunterId, param.password,
                                  kQuestGameType, param.playTypeFlag ? kMultiPlayType : kSoloPlayType);
    };
    // A failed id request ends in onFailure at once; it does not use up an attempt.
    Model::API::QuestIdgenRequest().send(createRoom, [onFailure](const auto&) { Maybe::call(onFailure); });
}

void PhotonRoomProvider::createAndJoinRoom()
{
    createAndJoinRoom({.questType = 1, .questId = 1, .hunterId = 1}, {});
}

void PhotonRoomProvider::joinRoom(const std::string& roomId, Action onSuccess, Action onFailure,
                                  const std::string& password)
{
    _connectThen([this, roomId, password] { joinRoom(roomId, password); }, std::move(onSuccess), std::move(onFailure));
}

void PhotonRoomProvider::joinRoom(const std::string& roomId, const std::string& password)
{
    facade().opJoinRoom(roomId, Model::context().hunterId, password);
}

void PhotonRoomProvider::leaveRoom(Action onLeft)
{
    // Set before leaving, so that onLeft is in place however soon the disconnect is reported.
    facade().setOnStateDisconnected(std::move(onLeft));
    leaveRoom();
}

void PhotonRoomProvider::leaveRoom()
{
    facade().leaveRoom();
}

std::string PhotonRoomProvider::getCurrentlyJoinedRoomId() const
{
    return facade().getCurrentlyJoinedRoomId();
}

bool PhotonRoomProvider::_isRoomExist(const std::string& roomId) const
{
    return facade().isRoomExist(roomId);
}

void PhotonRoomProvider::_connectThen(Action enterRoom, Action onSuccess, Action onFailure)
{
    connect();
    facade().setOnStateDisconnected(onFailure);
    // The slot outlives this call and may run more than once, so it holds copies and hands out
    // copies instead of moving them.
    facade().setOnStateConnected([=, this] {
        _setJoinRoomEvent(onSuccess, onFailure);
        enterRoom();
    });
}

void PhotonRoomProvider::_setJoinRoomEvent(Action onSuccess, Action onFailure)
{
    facade().setOnStateJoined(std::move(onSuccess));
    facade().setOnStateDisconnected(std::move(onFailure));
    facade().setOnStateError({});
}

} // namespace QVN::Photon
