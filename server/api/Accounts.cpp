#include "server/api/Accounts.h"

#include "game/records/ItemId.h"
#include "server/api/Calendar.h"
#include "server/api/Gear.h"
#include "server/http/Crypto.h"

namespace server::api {

using namespace QVN::Model;

namespace {

constexpr std::string_view LoginTokens = "login_token";
constexpr std::string_view Sessions = "session";
constexpr std::string_view InvitationCodes = "invitation_code";
constexpr std::string_view HunterCodes = "hunter_code";
constexpr std::string_view CommunityTokens = "community_token";
constexpr std::string_view StoreSales = "store_sale";

constexpr uint32_t LastSeededId = 200000;
constexpr size_t SecretLength = 40;
constexpr size_t CodeLength = 10;
constexpr uint32_t FirstCommendId = 1;

enum UserState : uint32_t { WithoutHunter = 1, WithHunter = 2 };

std::string issue(World& world, std::string_view index, uint32_t accountId)
{
    const std::string secret = http::randomSecret(SecretLength);
    world.store.database().setKey(index, http::sha256(secret), accountId);
    return secret;
}

/// Nine digits. The factor is prime, so no two ids share a code.
std::string codeOf(uint32_t hunterId)
{
    return std::to_string(100'000'000 + uint64_t{hunterId} * 48'271'007 % 900'000'000);
}

} // namespace

UserDto createAccount(World& world, std::optional<uint32_t> id)
{
    const UserDto user{.id = id ? *id : LastSeededId + world.store.nextId(table::Users),
                       .state = WithoutHunter,
                       .invitation_code = http::randomSecret(CodeLength),
                       .migration_code = http::randomSecret(CodeLength),
                       .portal_passwd = http::randomSecret(CodeLength),
                       .billing_max = 0,
                       .billing_current = 0,
                       .created_at = world.now,
                       .updated_at = world.now};
    world.store.put(table::Users, user.id, user.id, user);
    world.store.put(table::AccountStates, user.id, user.id, {});
    world.store.database().setKey(InvitationCodes, user.invitation_code, user.id);
    return user;
}

std::string issueLoginToken(World& world, uint32_t accountId)
{
    return issue(world, LoginTokens, accountId);
}

std::string openSession(World& world, uint32_t accountId)
{
    // Once the old session is gone from the store, it is forgotten where it was known.
    world.atEnd([&realm = world.realm] { realm.knownSessions.forgetAll(); });
    return issue(world, Sessions, accountId);
}

std::string issueCommunityToken(World& world, uint32_t accountId)
{
    return issue(world, CommunityTokens, accountId);
}

std::optional<std::string> roomTicketOf(World& world, uint32_t accountId)
{
    return world.store.database().keyOf(Sessions, accountId);
}

uint32_t accountOfLoginToken(World& world, const std::string& token)
{
    return world.store.database().lookUp(LoginTokens, http::sha256(token));
}

uint32_t accountOfSession(Realm& realm, Database& database, const std::string& session)
{
    // Known by the session itself, so that a request of a session known already makes no digest of it.
    if (const auto known = realm.knownSessions.find(session))
        return *known;
    // Taken before the store is read, which begins the transaction's view: a login that ends after that view began
    // moves it on.
    const uint64_t generation = realm.knownSessions.generation();
    const uint32_t account = database.lookUp(Sessions, http::sha256(session));
    if (account != 0)
        realm.knownSessions.add(session, account, generation);
    return account;
}

uint32_t accountOfCommunityToken(World& world, const std::string& token)
{
    return token.empty() ? 0 : world.store.database().lookUp(CommunityTokens, http::sha256(token));
}

uint32_t accountOfInvitationCode(World& world, const std::string& code)
{
    return world.store.database().lookUp(InvitationCodes, code);
}

uint32_t hunterOfCode(World& world, const std::string& code)
{
    return world.store.database().lookUp(HunterCodes, code);
}

Player& createHunter(World& world, uint32_t id, std::string name, AvatarGender gender, const AppearanceDto& look)
{
    const ItemDto* slots = world.masters.find(master::Items, ItemId::BaseSlots);
    Player& player = world.addPlayer({
        .id = id,
        .code = codeOf(id),
        .state = 1,
        .name = std::move(name),
        .gender = gender,
        .max_autoupgrades = slots ? slots->max_quantity : 0,
        .inventories = {.equip = {BaseEquipCapacity}, .material = {BaseMaterialCapacity}, .pet = {1}},
        .achieved_area_id = 1,
        .latest_quest = {.area_id = 1, .mode = AreaQuestDto::NormalMode},
        .commend_id = FirstCommendId,
        .appearance = look,
        .last_accessed_at = world.now,
        .created_at = world.now,
    });
    player.setLevel(1);
    player.award(FirstCommendId);
    world.store.database().setKey(HunterCodes, player.hunter.code, id);
    if (!world.store.has(table::Users, id, id))
        return player;

    player.hunter.user_id = id;
    changeAccount(world, table::Users, id, [&](UserDto& user) {
        user.hunter_id = id;
        user.state = WithHunter;
    });
    HunterDeckDto decks{.id = id};
    for (uint32_t index = 0; index < HunterDeckDto::DeckCount; ++index)
        decks.decks[index].name = "マイセット" + std::to_string(index + 1);
    world.store.put(table::HunterDecks, id, id, decks);
    // Some screens take a missing row for an error rather than for none owned.
    for (const uint32_t currency : {ItemId::PaidCrystal, ItemId::Crystal, ItemId::Zeny})
        player.gainItem(currency, 0);
    return player;
}

Player& beginHunter(World& world, uint32_t id, std::string name, AvatarGender gender, const AppearanceDto& look)
{
    Player& player = createHunter(world, id, std::move(name), gender, look);
    for (const EquipType slot : {EquipType::Weapon, EquipType::Body, EquipType::Feet})
        outfit(world, player, {.type = slot});
    player.presentGifts("welcome");
    player.save();
    return player;
}

void turnBillingMonth(World& world, uint32_t accountId)
{
    changeAccount(world, table::AccountStates, accountId, [&](AccountState& state) {
        if (std::exchange(state.billedMonth, monthOf(world.now)) != monthOf(world.now))
            changeAccount(world, table::Users, accountId, [](UserDto& user) { user.billing_current = 0; });
    });
}

void creditProduct(World& world, uint32_t hunterId, const std::string& productId, const std::string& transaction)
{
    require(!transaction.empty(), Error::BadRequest);
    // Tells one sale that the store reports again apart from a new one; the key names the account too.
    const std::string sale = std::to_string(hunterId) + ':' + transaction;
    if (world.store.database().lookUp(StoreSales, sale) != 0)
        return;
    const auto& packs = world.masters.rows(master::Crystals);
    const auto found = std::ranges::find_if(packs, [&](const auto& entry) {
        const CrystalDto& pack = entry.second;
        return pack.product_id == productId && pack.state == 1 && isInTerm(pack, world.now);
    });
    require(found != packs.end(), Error::NotFound);
    const CrystalDto& pack = found->second;

    turnBillingMonth(world, hunterId);
    changeAccount(world, table::Users, hunterId, [&](UserDto& user) {
        // The limit is the age group's, and no group is taken for granted.
        require(user.last_age_confirmed_at != 0, Error::AgeNotDeclared);
        user.billing_current += pack.post_tax_price_android;
        require(user.billing_max == 0 || user.billing_current < user.billing_max, Error::LimitReached);
    });
    world.player(hunterId).gainItem(ItemId::PaidCrystal, pack.crystal);
    world.player(hunterId).gainItem(ItemId::Crystal, pack.crystal + pack.free_crystal);
    world.store.database().setKey(StoreSales, sale, world.store.database().next(StoreSales));
}

} // namespace server::api
