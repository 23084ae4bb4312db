// How a room client reports to its owner. Every call comes from inside Client::service.
#pragma once

#include "platform/rooms/Room.h"

namespace ExitGames::Common {

class BaseListener {
public:
    virtual ~BaseListener() = default;
    /// A line of the client's own log.
    virtual void debugReturn(const JString& /*text*/) {}
};

} // namespace ExitGames::Common

namespace ExitGames::LoadBalancing {

/// The answer to a create or join. Error codes are those of Protocol.h; 0 is success.
struct JoinResult {
    int errorCode = 0;
    int localPlayerNr = 0;
};

class Listener : public virtual Common::BaseListener {
public:
    /// The service could not be reached or is gone. The client is idle again; no disconnectReturn follows.
    virtual void connectionErrorReturn(int errorCode) = 0;
    /// The client was asked for something that it cannot send.
    virtual void clientErrorReturn(int errorCode) = 0;
    /// The service sent something unreadable, which was skipped.
    virtual void warningReturn(int warningCode) = 0;
    /// The service refused one of the game's own operations.
    virtual void serverErrorReturn(int errorCode) = 0;

    /// After an error here or in leaveRoomReturn, the client disconnects by itself.
    virtual void connectReturn(int errorCode) = 0;
    virtual void disconnectReturn() = 0;
    virtual void createRoomReturn(const JoinResult& result) = 0;
    virtual void joinOrCreateRoomReturn(const JoinResult& result) = 0;
    virtual void joinRoomReturn(const JoinResult& result) = 0;
    virtual void joinRandomRoomReturn(const JoinResult& result) = 0;
    virtual void leaveRoomReturn(int errorCode) = 0;

    virtual void joinRoomEventAction(int playerNr, const std::vector<int>& playerNumbers, const Player& player,
                                     const Common::Hashtable& data) = 0;
    virtual void leaveRoomEventAction(int playerNr, bool isInactive, const Common::Hashtable& data) = 0;
    virtual void onQVNEventAction(int playerNr, nByte eventCode, const Common::Hashtable& payload) = 0;

    virtual void customEventAction(int /*playerNr*/, nByte /*eventCode*/, const Common::Object& /*data*/) {}
    virtual void onRoomListUpdate() {}
    virtual void onRoomPropertiesChange(const Common::Hashtable& /*changes*/) {}
    virtual void onPlayerPropertiesChange(int /*playerNr*/, const Common::Hashtable& /*changes*/) {}
    virtual void onAppStatsUpdate() {}
    virtual void onLobbyStatsUpdate(const Common::Hashtable& /*statistics*/) {}
    virtual void onCacheSliceChanged(int /*index*/) {}
    virtual void onAvailableRegions(const std::vector<Common::JString>& /*regions*/,
                                    const std::vector<Common::JString>& /*servers*/)
    {
    }
};

} // namespace ExitGames::LoadBalancing
