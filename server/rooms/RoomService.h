// The real-time room service: lobbies and quest battles behind one UDP port. It has no clock of its own, and game time
// passes only in update(); only its writes to the game server are made on a thread of its own, between start() and
// stop().
#pragma once

#include "server/rooms/RoomBackend.h"
#include "server/rooms/RoomSettings.h"

#include <filesystem>
#include <memory>

namespace server {

/// Every operation may be called from any thread, but only rooms() from inside a RoomBackend call.
class RoomService {
public:
    /// `mastersFolder` holds the master rows as <table>.json. Throws std::runtime_error when they cannot be read.
    RoomService(RoomBackend& backend, const std::filesystem::path& mastersFolder, uint32_t seed,
                RoomSettings settings = {});
    ~RoomService();

    /// Listens on `port`, or on a free one for 0, and returns it. Throws std::runtime_error when that fails.
    uint16_t start(const std::string& host, uint16_t port);
    /// Drops every player and room. start() may follow.
    void stop();

    /// Handles what has arrived, advances every battle by `dt` seconds and sends the results. Never blocks.
    void update(float dt);
    /// While nothing is under way (no link, room or write of the rooms'), so that an update would change nothing:
    /// waits until a datagram comes or wake() is called, and says that it waited. False at once otherwise.
    bool await();
    /// Ends the await() under way, or else the next one, at once.
    void wake();

    /// The live rooms, oldest first. Takes no lock that is held during a RoomBackend call.
    RoomList rooms() const;

    /// From the next operation on.
    void setDeveloperMode(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace server
