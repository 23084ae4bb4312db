// Accounts, their secrets and their hunters. An account and its hunter share one id.
//
// Login tokens and sessions are stored as digests only. An account has one of each: a new one ends the old.
#pragma once

#include "game/records/ServiceDtos.h"
#include "server/api/World.h"

namespace server::api {

/// What the server knows of an account beyond its "users" row.
struct AccountState {
    UserSettingDto setting{.personal_chat_active = true, .guild_chat_active = true};
    uint32_t invitedBy = 0;
    uint32_t billedMonth = 0; ///< The month that "billing_current" counts.

    void fields(auto& field)
    {
        field("setting", setting);
        field("invited_by", invitedBy);
        field("billed_month", billedMonth);
    }
};

namespace table {
inline constexpr Table<AccountState> AccountStates{"account_states"};
}

/// Changes the row that an account has in `table`, and returns it.
template <class Row>
Row changeAccount(World& world, Table<Row> table, uint32_t id, auto change)
{
    Row row = world.store.get(table, id, id);
    change(row);
    world.store.put(table, id, id, row);
    return row;
}

/// Takes the next free id when given none.
UserDto createAccount(World& world, std::optional<uint32_t> id = std::nullopt);

std::string issueLoginToken(World& world, uint32_t accountId);
std::string openSession(World& world, uint32_t accountId);
/// What the account's device shows to the room service: the digest of its session. Nothing before the first login.
std::optional<std::string> roomTicketOf(World& world, uint32_t accountId);

/// Opens the community portal for the account. Only its digest is kept, and a new one ends the old.
std::string issueCommunityToken(World& world, uint32_t accountId);

/// These give 0 for what is unknown.
uint32_t accountOfLoginToken(World& world, const std::string& token);
/// Asked as the request's transaction begins, before anything else that it reads.
uint32_t accountOfSession(Realm& realm, Database& database, const std::string& session);
uint32_t accountOfInvitationCode(World& world, const std::string& code);
uint32_t accountOfCommunityToken(World& world, const std::string& token);
uint32_t hunterOfCode(World& world, const std::string& code);

/// A hunter of level 1 at the start of the first area, who owns nothing yet. Binds it to the account of that id.
Player& createHunter(World& world, uint32_t id, std::string name, AvatarGender gender, const AppearanceDto& look);
/// A player's new hunter, as the game makes one: with its first gear and its welcome gifts.
Player& beginHunter(World& world, uint32_t id, std::string name, AvatarGender gender, const AppearanceDto& look);

/// Starts the count of the account's spending afresh in a new month.
void turnBillingMonth(World& world, uint32_t accountId);

/// Credits a pack that the store has sold, once for each of the store's transactions. Refuses an unknown pack, any pack
/// before the account has declared its age group, and one past the account's monthly limit.
void creditProduct(World& world, uint32_t hunterId, const std::string& productId, const std::string& transaction);

} // namespace server::api
