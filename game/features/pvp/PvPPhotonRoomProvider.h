// The duel battle's way to its room connection: leave, connect and ask. Matching enters rooms by itself
// (PvPMatchingLogic), so this offers no way in.
#pragma once

#include <string>

namespace QVN::PvP {

class PvPPhotonRoomProvider {
public:
    static PvPPhotonRoomProvider* getInstance();

    /// Leaves and disconnects.
    void leaveRoom();
    void connect();
    void disconnect();
    std::string getCurrentlyJoinedRoomId() const;
    bool _isRoomExist(const std::string& roomId) const;

private:
    PvPPhotonRoomProvider() = default;
};

} // namespace QVN::PvP
