// How a room's rules talk to its players, knowing nothing of the transport. What they say is in the message table.
#pragma once

#include "game/records/RoomMessages.h"

#include <algorithm>

namespace server::rooms {

using QVN::Photon::kRoomSender;
using QVN::Photon::ReceiveCode;
using QVN::Photon::RoomTable;
using QVN::Photon::SendCode;
namespace Receive = QVN::Photon::Receive;
namespace Send = QVN::Photon::Send;

struct GameEvent {
    GameEvent(ReceiveCode code, int sender, RoomTable payload) : code(code), sender(sender), payload(std::move(payload))
    {
    }

    template <class Message>
    GameEvent(int sender, const Message& message) : GameEvent(Message::code, sender, QVN::Photon::encode(message))
    {
    }

    ReceiveCode code;
    int sender = kRoomSender; ///< The hunter concerned.
    RoomTable payload;
};

class Outlet {
public:
    virtual ~Outlet() = default;
    virtual void send(int player, const GameEvent& event) = 0;
    /// Ends the player's connection. The room hears of it later, as a leave.
    virtual void expel(int player) = 0;
};

/// A player's operation.
struct Operation {
    SendCode code;
    RoomTable values;

    /// A value that is missing or of another type reads as the message's default, -1 for a number.
    template <class Message>
    Message read() const
    {
        return QVN::Photon::decode<Message>(values, QVN::Photon::Mistyped::AsMissing);
    }
};

/// The client reads a value of the wrong type as 0, so every byte goes through here.
inline uint8_t asByte(int value)
{
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

} // namespace server::rooms
