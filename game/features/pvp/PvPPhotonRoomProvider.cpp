#include "game/features/pvp/PvPPhotonRoomProvider.h"

#include "game/realtime/PhotonManager.h"

namespace QVN::PvP {

PvPPhotonRoomProvider* PvPPhotonRoomProvider::getInstance()
{
    static PvPPhotonRoomProvider instance;
    return &instance;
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

} // namespace QVN::PvP
