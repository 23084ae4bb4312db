/*
 * Guild works on a copy of one guild's row: the constructor loads it, methods change it in memory,
 * and save() writes it back. Hunters' own records, applications and invitations are changed at
 * once through World and its store, so a change of members is complete only after save(). Gold
 * drives growth: credit() raises the total, and applyExp() derives level and places from it.
 * dissolve() deletes the row itself and needs no save().
 */
#include "server/api/social/Guild.h"

#include "server/api/Paging.h"
#include "server/api/social/Chat.h"
#include "server/api/social/Waiting.h"

#include <algorithm>

namespace server::api {

namespace {

constexpr uint32_t Active = 1;
constexpr uint32_t MaxLevel = 11;
constexpr uint32_t PlacesAtFirst = 20;
constexpr uint32_t GoldPerExp = 100;
/// As many as the officers' screen lists.
constexpr uint32_t ApplicationsListed = LargestPageOf<QVN::Model::EndpointId::GuildsMembersAppliesAllGet>;
/// As many as the invited hunter's screen lists.
constexpr uint32_t InvitationsListed = LargestPageOf<QVN::Model::EndpointId::HuntersGuildsMembersInvitationsAllGet>;

uint32_t expForLevel(uint32_t level)
{
    // Level 1 needs 0, level 2 needs 100, level 3 needs 400 and level 11 needs 10000, which is
    // 1,000,000 gold in total.
    return 100 * (level - 1) * (level - 1);
}

void addCapped(uint32_t& total, uint32_t amount)
{
    // Adds no more than the room left below the maximum, so a full total stays put instead of
    // wrapping to a small number.
    total += std::min(amount, UINT32_MAX - total);
}

} // namespace

Guild::Guild(World& world, uint32_t id) : Guild(world, world.store.get(table::Guilds, Nobody, id)) {}

Guild::Guild(World& world, GuildDto guild) : record(std::move(guild)), _world(world)
{
    // An effect that ends exactly now is already over. The stored row keeps it until the next
    // save().
    std::erase_if(record.effects, [&](const GuildEffectsDto& effect) { return effect.end_at <= world.now; });
}

std::optional<Guild> Guild::find(World& world, uint32_t id)
{
    auto row = world.store.find(table::Guilds, Nobody, id);
    // The private constructor has to be called here, inside the class; std::optional could not
    // call it by itself.
    return row ? std::optional(Guild(world, std::move(*row))) : std::nullopt;
}

Guild Guild::found(World& world, uint32_t masterId, std::string name)
{
    Guild guild(world, GuildDto{.id = world.store.nextId(table::Guilds),
                                .state = Active,
                                .name = std::move(name),
                                .hunter_id = masterId,
                                .created_at = world.now});
    guild.record.members.emplace();
    guild.record.member_qualification = {
        .guild_id = guild.record.id, .join_state = QVN::Model::GuildApproval::Required, .created_at = world.now};
    // Must come before admit(), whose check for a full guild reads the places set here: 20 at
    // level 1.
    guild.applyExp();
    guild.admit(masterId, GuildRank::Master);
    return guild;
}

GuildMemberDto& Guild::member(uint32_t hunterId)
{
    // The reference returned points into the member list, so don't hold it across admit() or
    // release().
    const auto found = std::ranges::find(*record.members, hunterId, &GuildMemberDto::hunter_id);
    require(found != record.members->end(), Error::NotInGuild);
    return *found;
}

GuildMemberDto& Guild::requireRank(uint32_t hunterId, GuildRank::Enum rank)
{
    GuildMemberDto& found = member(hunterId);
    // A smaller value is a higher rank, so the master also passes a check for a submaster.
    require(found.rank <= rank, Error::NoGuildRight);
    return found;
}

void Guild::admit(uint32_t hunterId, GuildRank::Enum rank)
{
    HunterDto& hunter = _world.player(hunterId).hunter;
    // All checks come before the first change, so a refused hunter leaves both the guild and its
    // own record as they were.
    require(hunter.guild_id == 0, Error::AlreadyInGuild);
    require(!isFull(), Error::GuildFull);
    requireNoBlockWithMaster(hunterId);
    hunter.guild_id = record.id;
    record.members->push_back({.guild_id = record.id,
                               .hunter_id = hunterId,
                               .state = Active,
                               .rank = rank,
                               .created_at = _world.now,
                               .updated_at = _world.now});

    Store& store = _world.store;
    for (const auto& invitation : store.all(table::Invitations, hunterId))
        store.remove(table::Invitations, hunterId, invitation.id);
    // Applications are owned by the guilds, so the hunter's are found by key, and each is removed
    // under its own guild's id.
    for (const auto& application : store.keyed(table::Applications, hunterId))
        store.remove(table::Applications, application.guild_id, application.id);
}

void Guild::requireNoBlockWithMaster(uint32_t hunterId) const
{
    // The master is read from the record, not from the members' ranks. A change of master must
    // update both.
    const uint32_t masterId = record.hunter_id;
    Store& store = _world.store;
    require(!store.has(table::Blocks, hunterId, masterId) && !store.has(table::Blocks, masterId, hunterId),
            Error::Blocked);
}

void Guild::release(uint32_t hunterId)
{
    // Call this for members of this guild only: the hunter's guild_id is cleared whatever it held.
    std::erase_if(*record.members, [&](const GuildMemberDto& member) { return member.hunter_id == hunterId; });
    _world.player(hunterId).hunter.guild_id = 0;
}

void Guild::credit(uint32_t hunterId, uint32_t gold)
{
    GuildMemberDto& giver = member(hunterId);
    addCapped(giver.funds.gold, gold);
    // Derived from the member's whole sum rather than added per gift, so remainders count: two
    // gifts of 50 gold make 1 exp.
    giver.exp = giver.funds.gold / GoldPerExp;
    giver.updated_at = _world.now;
    addCapped(record.funds.current_gold, gold);
    addCapped(record.funds.total_gold, gold);
    addCapped(_world.player(hunterId).hunter.play_records.guild_donation_gold, gold);
    applyExp();
}

void Guild::applyExp()
{
    // Worked out afresh from all gold ever given, so lowering current_gold costs no level. With
    // 45,000 gold, exp is 450: level 3, prev 400, next 900 and 22 places.
    record.exp.current = record.funds.total_gold / GoldPerExp;
    record.level = 1;
    while (record.level < MaxLevel && record.exp.current >= expForLevel(record.level + 1))
        ++record.level;
    record.exp.prev = expForLevel(record.level);
    // At the highest level next equals prev, so the span between them is zero.
    record.exp.next = expForLevel(std::min(record.level + 1, MaxLevel));
    record.max_member_count = PlacesAtFirst + record.level - 1;
}

void Guild::receiveApplication(uint32_t hunterId)
{
    Store& store = _world.store;
    const auto open = store.all(table::Applications, record.id);
    // Checked before anything gives way, so asking again neither pushes out another hunter's
    // application nor renews the wait of its own.
    if (std::ranges::count(open, hunterId, &GuildMemberApplyDto::hunter_id))
        return;
    if (const auto oldest = givingWay(open, ApplicationsListed))
        store.remove(table::Applications, record.id, oldest->id);
    const uint32_t id = store.nextId(table::Applications);
    store.put(table::Applications, record.id, id,
              {.id = id,
               .state = Active,
               .guild_id = record.id,
               .hunter_id = hunterId,
               .created_at = _world.now,
               .updated_at = _world.now});
}

void Guild::invite(uint32_t inviterId, uint32_t hunterId)
{
    Store& store = _world.store;
    const auto received = store.all(table::Invitations, hunterId);
    if (std::ranges::count(received, record.id, &GuildMemberInvitationDto::guild_id))
        return;
    // A guild asks as many hunters at once as it has places, as a hunter asks as many as its friends may be.
    require(store.countKeyed(table::Invitations, record.id) < record.max_member_count, Error::InvitationsFull);
    if (const auto oldest = givingWay(received, InvitationsListed))
        store.remove(table::Invitations, hunterId, oldest->id);
    const uint32_t id = store.nextId(table::Invitations);
    // The row lies under the invited hunter, who is opponent_id; hunter_id is the inviter.
    store.put(table::Invitations, hunterId, id,
              {.id = id,
               .state = Active,
               .guild_id = record.id,
               .hunter_id = inviterId,
               .opponent_id = hunterId,
               .created_at = _world.now,
               .updated_at = _world.now});
}

std::vector<GuildMemberInvitationDto> Guild::invitations() const
{
    return _world.store.keyed(table::Invitations, record.id);
}

void Guild::save()
{
    // The count and the profile's guild name are copies, refreshed here so that they can't drift
    // from the list and the record.
    record.current_member_count = static_cast<uint32_t>(record.members->size());
    record.updated_at = profile().updated_at = _world.now;
    profile().guild_name = record.name;
    // Replaces the whole row, so don't change one guild through two Guild objects at once: the
    // later save() would undo the earlier.
    _world.store.put(table::Guilds, Nobody, record.id, record);
    _world.noteGuild(record.id, record);
}

void Guild::dissolve()
{
    Store& store = _world.store;
    // release() takes the id by value, so it stays valid while its member is erased, and each pass
    // shortens the list.
    while (!record.members->empty())
        release(record.members->back().hunter_id);
    for (const auto& application : store.all(table::Applications, record.id))
        store.remove(table::Applications, record.id, application.id);
    for (const auto& invitation : invitations())
        store.remove(table::Invitations, invitation.opponent_id, invitation.id);
    eraseChannel(_world, record.id);
    // A save() after this would put the row back.
    store.erase(table::Guilds, Nobody, record.id);
    _world.noteGuild(record.id, std::nullopt);
}

GuildDto Guild::shown() const
{
    // Filled in on a copy, so that the summaries never reach the stored row.
    GuildDto guild = record;
    std::map<WeaponType, uint32_t> weapons;
    for (GuildMemberDto& member : *guild.members) {
        member.hunter = _world.summary(member.hunter_id);
        ++weapons[member.hunter->weapon_type];
        if (member.rank == GuildRank::Master)
            guild.hunter = member.hunter;
    }
    guild.weapon_types.emplace();
    for (const auto& [type, count] : weapons)
        guild.weapon_types->push_back({type, count});
    return guild;
}

void requireGuildRight(World& world, uint32_t guildId, uint32_t hunterId, QVN::Model::EndpointAccess access)
{
    using QVN::Model::EndpointAccess;
    // Any access other than the two below asks for membership alone.
    GuildRank::Enum rank = GuildRank::Member;
    if (access == EndpointAccess::GuildOfficer)
        rank = GuildRank::SubMaster;
    else if (access == EndpointAccess::GuildMaster)
        rank = GuildRank::Master;
    Guild(world, guildId).requireRank(hunterId, rank);
}

float guildBoostOf(World& world, uint32_t guildId, uint32_t boostItemId)
{
    // Without a guild there is no row to open, and the constructor would refuse.
    if (guildId == 0)
        return 0;
    const Guild guild(world, guildId);
    float rate = 0;
    for (const GuildEffectsDto& effect : guild.record.effects) {
        const ItemDto* item = world.masters.find(master::Items, effect.item_id);
        // Matching effects add up, so two of 0.1 give 0.2; an item missing from the master data
        // adds nothing.
        rate += item && item->effect_type == boostItemId ? item->param : 0;
    }
    return rate;
}

} // namespace server::api
