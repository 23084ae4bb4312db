// What hunters do with each other: friends, blocks, chat, guilds, rankings and PvP.
//
// Nobody plays the seeded hunters, so they agree at once to whatever a player asks of them.
#pragma once

#include "game/records/GuildDtos.h"
#include "game/records/HomeDtos.h"
#include "server/api/World.h"

namespace server::api {

class Router;

void addSocialEndpoints(Router& router);

/// Gives the seeded hunters their friends, guilds, chat lines and PvP past, once.
void seedSocial(World& world);

/// Fills the world and guild messages and the PvP state.
void fillSocialHome(World& world, const HunterDto& hunter, HunterHomeRequestResponseDto& home);

} // namespace server::api
