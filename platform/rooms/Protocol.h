// What a room client and a room service say to each other. The client sends operations; the service answers the
// built-in ones with one response each, and sends events at any time. One message is one reliable packet.
#pragma once

#include "platform/rooms/Hashtable.h"

#include <optional>
#include <span>

namespace ExitGames::Photon {

/// Every other operation code belongs to the game.
namespace Operation {
enum : nByte { Hello = 240, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom };
}

namespace Event {
enum : nByte {
    Game = 101,
    LobbyStats = 224,
    AppStats = 226,
    RoomListUpdate = 229,
    RoomList = 230,
    CacheSlice = 250,
    PropertiesChanged = 253,
    Leave = 254,
    Join = 255,
};
}

namespace Parameter {
enum : nByte {
    Application = 1,
    Version,
    UserName,
    Credentials,
    RoomName,
    RoomProperties,
    MaxPlayers,
    Visible,
    Open,
    PlayerTtl,
    EmptyRoomTtl,
    CacheSlice,
    Rooms, ///< Room name to {MaxPlayers, Open, PlayerCount}; in an update, an empty table removes the room.
    PlayerCount,
    PlayersInGames,
    GamesRunning,
    PlayersOnline,
    Players, ///< Player number to properties.

    GameEventCode = 101,
    GameEventSender = 102,
    GameEventPayload = 103,
    GameData = 104, ///< On join and leave: the game's view of the party.
    IsInactive = 233,
    Data = 245,
    PlayerProperties = 249,
    PlayerNumbers = 252,
    PlayerNumber = 254,
};
}

/// The codes from 32750 on concern only the room asked for: the connection is still good.
namespace Error {
enum : int {
    None = 0,
    Unreachable = 1,
    ConnectionLost,
    NotConnected,
    WrongApplication,
    NotLoggedIn,
    BadMessage,
    TooManyLinks, ///< The hunter, or its address, holds as many links as it may.
    RoomRefused = 32750,
    RoomExists,
    RoomFull,
    RoomClosed,
    NoSuchRoom = 32758,
};
}

struct OperationRequest {
    nByte code = 0;
    Common::Dictionary parameters;
};

struct OperationResponse {
    nByte code = 0;
    int error = Error::None;
    Common::Dictionary parameters;
};

struct EventData {
    nByte code = 0;
    Common::Dictionary parameters;
};

using Message = std::variant<OperationRequest, OperationResponse, EventData>;

Common::ByteArray encode(const Message& message);
/// Nothing for bytes that are not exactly one well-formed message of reasonable size.
std::optional<Message> decode(std::span<const nByte> bytes);

} // namespace ExitGames::Photon
