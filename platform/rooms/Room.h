// What a room client knows about players and rooms.
#pragma once

#include "platform/rooms/Hashtable.h"

namespace ExitGames::LoadBalancing {

struct Player {
    int number = -1; ///< Positive while in a room.
    Common::Hashtable customProperties;
};

/// Of a room in the lobby's list, only the name, the counts and `isOpen` are known.
struct Room {
    Common::JString name;
    bool isOpen = false;
    int playerCount = 0;
    int maxPlayers = 0;
    Common::Hashtable customProperties;
    std::vector<Player> players; ///< By ascending number.

    /// The player who has been in the room longest; 0 when it is empty.
    int masterClientNumber() const { return players.empty() ? 0 : players.front().number; }
};

struct RoomOptions {
    bool isVisible = true;
    bool isOpen = true;
    nByte maxPlayers = 0;
    int playerTtlMs = 0;
    int emptyRoomTtlMs = 0;
    Common::Hashtable customProperties;
};

/// Handed to the service as they are when connecting.
struct AuthenticationValues {
    Common::Hashtable credentials;
};

struct ServiceStatistics {
    int playersInGames = 0;
    int gamesRunning = 0;
    int playersOnline = 0;
};

} // namespace ExitGames::LoadBalancing
