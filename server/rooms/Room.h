// What the switchboard asks of a room, whatever is played in it. A room knows players only by number, and nothing of
// the transport.
#pragma once

#include "server/rooms/Outlet.h"
#include "server/rooms/RoomBackend.h"

namespace server::rooms {

/// Chat that a room passes on: not empty, and at most 1024 characters (not UTF-8 bytes).
inline bool isChatText(const std::string& text)
{
    constexpr size_t kLongestChat = 1024;
    const auto length = std::ranges::count_if(text, [](char byte) { return (uint8_t(byte) & 0xC0) != 0x80; });
    return !text.empty() && size_t(length) <= kLongestChat;
}

class Room {
public:
    virtual ~Room() = default;

    virtual RoomInfo info() const = 0;
    /// As a hunter update carries it.
    virtual std::vector<Receive::HunterState> party() const = 0;

    /// Takes players.
    virtual bool isOpen() const = 0;
    virtual bool isFull() const = 0;
    /// Its host has gone: it is listed no more.
    virtual bool isAbandoned() const = 0;
    virtual bool hasHunter(int hunterId) const = 0;

    /// Gives the player number. The room must not be full.
    virtual int admit(int hunterId, const FighterData& data) = 0;
    virtual void leave(int player) = 0;
    virtual void handle(int player, const Operation& operation) = 0;
    virtual void update(float dt) = 0;
};

} // namespace server::rooms
