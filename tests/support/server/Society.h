// Other hunters and guilds in the shapes that a test needs, set up inside one transaction of the server.
#pragma once

#include "game/records/GuildTypes.h"
#include "server/api/World.h"

#include <string>

namespace support {

/// Another player's hunter, new, with an account of its own: in no guild, nobody's friend, blocked by nobody. Unlike
/// a seeded hunter, nobody answers for it, so that a request or an application to it waits.
uint32_t addStranger(server::api::World& world, const std::string& name = "ツバキ");

/// Gives the hunter that rank in its guild. A master takes the place of the one before, who stays as a member; below
/// the master, the guild keeps its master.
void setGuildRank(server::api::World& world, uint32_t hunterId, QVN::Model::GuildRank::Enum rank);

/// Takes the hunter out of its guild, if it has one.
void leaveGuild(server::api::World& world, uint32_t hunterId);

/// A new guild whose master is a stranger, which takes hunters as `joinState` says. Returns its id.
uint32_t strangersGuild(server::api::World& world, QVN::Model::GuildApproval joinState);

} // namespace support
