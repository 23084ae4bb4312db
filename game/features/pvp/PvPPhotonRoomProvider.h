// The duel battle's way to its room connection: leave, connect and ask, and a join-or-create that enters a duel room
// hosted by a wanted hunter or else opens a new one. Its failures reach the duel's machine as events, never the caller.
// Matching enters rooms by itself (PvPMatchingLogic).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QVN::PvP {

struct PvPCreateRoomParam {
    int hunterId = 0;        ///< The own hunter, sent with the join or the creation.
    int wantedHostId = 0;    ///< A hunter whose room this one would rather join.
    int createNumber = 0;    ///< Passed on to the room's creation.
    bool createFlag = false; ///< Passed on to the room's creation.
};

class PvPPhotonRoomProvider {
public:
    static PvPPhotonRoomProvider* getInstance();

    /// Leaves and disconnects.
    void leaveRoom();
    void connect();
    void disconnect();
    std::string getCurrentlyJoinedRoomId() const;
    bool _isRoomExist(const std::string& roomId) const;

    /// Connects, then joins the first listed room whose host has been wanted by this or an earlier call, or else
    /// creates a room under a new id; `onJoined` runs once inside. A failed request, a time-out, a room error or a room
    /// that refuses fires Abort at the duel's machine, a disconnection Disconnected.
    void joinOrCreateRoom(PvPCreateRoomParam param, std::function<void()> onJoined);

    // For tests alone: what a process that plays several games in a row does between them.

    /// The hosts that the earlier game wanted.
    void forgetTheGame() { _wantedHosts.clear(); }

private:
    PvPPhotonRoomProvider() = default;

    void _joinOrCreateRoom(PvPCreateRoomParam param);
    void _setErrorEvent();
    /// Every host that a join-or-create of this game has wanted.
    std::vector<unsigned> _wantedHosts;
};

} // namespace QVN::PvP
