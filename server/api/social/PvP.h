// One-against-one battles. Only recordPvPBattle() changes scores and medals; the endpoints read what it stored.
#pragma once

#include "game/records/PvPDtos.h"
#include "server/api/World.h"

namespace server::api {

class Router;

void addPvPEndpoints(Router& router);

/// Whether the duel event is held. Only the medal shop opens while it is not.
bool pvpIsOpen(World& world);
void setPvPOpen(World& world, bool open);

std::string newPvPRoomId(World& world);

/// The rooms in which another hunter waits for an opponent.
std::vector<PvPRoomDto> waitingPvPRooms(World& world, uint32_t hunterId);

struct PvPBattle {
    std::string roomId;
    uint32_t firstId = 0;
    uint32_t secondId = 0;
    uint32_t winnerId = 0; ///< 0 for a draw.
    uint32_t endedAt = 0;
    uint32_t round = 1; ///< A rematch in the same room is the next, and a result of its own.
    /// False for one ended before a blow had hit either way: only one who left is rated and noted, and nobody is paid.
    bool fought = true;
};

/// Rates both hunters, pays their medals and enters the battle in their histories. Each round of a room counts once,
/// and the room's result is that of its latest round.
/// Only the result screen shows ranks, and they are costly: a seeded battle goes without.
void recordPvPBattle(World& world, const PvPBattle& battle, bool withRanks = true);
/// Notes a round that has begun, until it is recorded, and again once it has been fought.
void beginPvPBattle(World& world, const PvPBattle& battle);
/// Records each round that was noted and never recorded: one against the computer as its player's loss, paid as one
/// left at the same point would be. Any other is forgotten.
void settleUnfinishedPvPBattles(World& world);

} // namespace server::api
