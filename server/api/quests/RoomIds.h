// The names under which the room service opens rooms. Each is issued to one hunter and opens one room, so that nobody
// takes a name that another hunter was given, nor opens a room again under a name whose results are already kept.
#pragma once

#include "server/api/World.h"

namespace server::api {

/// Remembers that the hunter was given the name and has not opened its room yet.
void issueRoomId(World& world, uint32_t hunterId, const std::string& roomId);
/// Uses up a name issued to the hunter and still unused; refuses any other.
void claimRoomId(World& world, uint32_t hunterId, const std::string& roomId);

} // namespace server::api
