// The tutorial's steps, and what the story promises at some of them.
#pragma once

#include "server/api/World.h"

namespace server::api::tutorial {

enum Step : uint32_t {
    CrystalsReceived = 8,
    FirstDraw = 9, ///< Recorded by the draw itself; the client never reports it.
    Complete = 10,
    LastTips = 16,
};

bool hasAchieved(const Player& player, uint32_t step);

/// Steps arrive repeated and in any order; each takes effect once.
void achieve(World& world, Player& player, uint32_t step);

} // namespace server::api::tutorial
