// How a room's rules talk to its players, knowing nothing of the transport.
#pragma once

#include "game/records/RoomProtocol.h"
#include "platform/rooms/Hashtable.h"

#include <algorithm>

namespace server::rooms {

using ExitGames::Common::Dictionary;
using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;
using QVN::Photon::kRoomSender;
using QVN::Photon::ReceiveCode;
using QVN::Photon::SendCode;

struct GameEvent {
    ReceiveCode code;
    int sender = kRoomSender; ///< The hunter concerned.
    Hashtable payload;
};

class Outlet {
public:
    virtual ~Outlet() = default;
    virtual void send(int player, const GameEvent& event) = 0;
    /// Ends the player's connection. The room hears of it later, as a leave.
    virtual void expel(int player) = 0;
};

/// A player's operation. Its readers give -1 for a value that is missing or of another type.
struct Operation {
    SendCode code;
    Dictionary values;

    int byte(nByte index) const { return values.get(index).is<nByte>() ? values.get(index).as<nByte>() : -1; }
    int integer(nByte index) const { return values.get(index).is<int>() ? values.get(index).as<int>() : -1; }
};

/// The client reads a value of the wrong type as 0, so every byte goes through here.
inline nByte asByte(int value)
{
    return static_cast<nByte>(std::clamp(value, 0, 255));
}

inline Hashtable asList(const std::vector<int>& numbers)
{
    Hashtable list;
    for (const int number : numbers)
        list.append(number);
    return list;
}

} // namespace server::rooms
