// What the room service allows.
#pragma once

#include <cstddef>

namespace server {

/// What the rooms allow. The links are bounded for each hunter and each address, so that nobody's links crowd out
/// another's, and the whole service's are many more than a crowd of players needs.
struct RoomSettings {
    /// The pool of links that have said who they are. Once it is full, a newcomer's pushes out one of the crowd that
    /// holds the most, never a hunter's only link or one in a room that plays.
    size_t links = 2048;
    /// As many as a crowd of players behind one router holds.
    size_t linksPerAddress = 256;
    /// A game holds one; one that has just started again may still hold its old one for a while.
    size_t linksPerHunter = 4;
    /// Links that have not said who they are yet, which wait beside the pool.
    size_t strangersPerAddress = 8;
    size_t strangers = 64;
    /// Lets a player who fights a quest alone change its speed, as the hidden developer panel asks. No player's game
    /// sends another speed than 1.
    bool developerMode = false;
    /// Each update first waits (a few seconds at most) for the game server's writes that the rooms handed on before
    /// it, so that a caller who steps the rooms hears their answers in the next update, as a test does. The server's
    /// own thread never waits for them.
    bool updatesAwaitWrites = false;
};

} // namespace server
