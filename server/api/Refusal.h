// How an endpoint says no: it throws, the transaction rolls back, and the client gets the status and the code.
#pragma once

#include <cstdint>
#include <exception>

namespace server::api {

/// The first three digits are the HTTP status. Each has its row in content/masters/error_codes.yaml, as have the
/// listener's own refusals (server/http/Listener.cpp): the status and 00001, and 50300002 for a busy server.
/// The guild screens test for some of the numbers.
enum class Error : uint32_t {
    BadRequest = 40000001,
    BadText = 40000002,

    NotLoggedIn = 40100001,
    BadSignature = 40100002,
    UnknownAccount = 40100003,
    BadRequestTime = 40100004,

    NotYours = 40300001,
    NotEnoughCrystals = 40300002,
    NotEnoughZeny = 40300003,
    NoHunter = 40300004,
    NotEnoughItems = 40300005,
    NotEnoughMaterials = 40300006,
    NotEnoughMedals = 40300007,
    InventoryFull = 40300008,
    LimitReached = 40300009,
    EquipInUse = 40300010,
    UnfitEquip = 40300011,
    NotYet = 40300012,
    Closed = 40300013,
    PriceChanged = 40300014,
    NoGuildRight = 40300015,
    NotEnoughGuildFunds = 40300016,
    NotInGuild = 40300017,
    BadInvitationCode = 40300020,
    AlreadyInGuild = 40300021,
    GuildFull = 40300022,
    NotRecruiting = 40300023,
    MasterCannotLeave = 40300024,
    FriendsFull = 40300025,
    Blocked = 40300026,
    FriendRequestsFull = 40300027,
    AgeNotDeclared = 40300028,
    InvitationsFull = 40300030,
    BlocksFull = 40300031,

    NotFound = 40400001,

    MethodNotAllowed = 40500001,

    AlreadyDone = 40900001,

    ChatTooFast = 42900001,
    TooManyRegistrations = 42900002,
    TooManyLogLines = 42900003,
    TooManyChanges = 42900004,

    Internal = 50000001,
    Maintenance = 50300001,
};

struct Refusal : std::exception {
    explicit Refusal(Error why) : error(why) {}
    const char* what() const noexcept override { return "the game server refused"; }
    int status() const { return static_cast<int>(error) / 100000; }

    Error error;
};

inline void require(bool condition, Error otherwise)
{
    if (!condition)
        throw Refusal(otherwise);
}

} // namespace server::api
