// One guild, opened for changes. It keeps its member list and its members' "guild_id" in step, and drops the
// applications and invitations that a change makes pointless.
#pragma once

#include "game/records/EndpointId.h"
#include "game/records/GuildDtos.h"
#include "server/api/World.h"

namespace server::api {

namespace GuildRank = QVN::Model::GuildRank;

namespace table {

inline constexpr Table<GuildDto> Guilds{"guilds"}; ///< Owned by Nobody, and changed only through Guild.
// Open ones only: no client catches up on them, so that one answered or made pointless leaves nothing behind.
/// Owned by the guild, and keyed by the applicant.
inline constexpr Table<GuildMemberApplyDto> Applications{"guild_applications", &GuildMemberApplyDto::hunter_id};
/// Owned by the invited hunter, and keyed by the guild.
inline constexpr Table<GuildMemberInvitationDto> Invitations{"guild_invitations", &GuildMemberInvitationDto::guild_id};

} // namespace table

class Guild {
public:
    /// Refuses an unknown id. The effects that are over are dropped.
    Guild(World& world, uint32_t id);
    static Guild found(World& world, uint32_t masterId, std::string name);
    /// None for an unknown id.
    static std::optional<Guild> find(World& world, uint32_t id);

    GuildDto record;

    GuildMemberQualificationDto& profile() { return *record.member_qualification; }
    bool isFull() const { return record.members->size() >= record.max_member_count; }

    /// Refuses a hunter who is no member.
    GuildMemberDto& member(uint32_t hunterId);
    /// Refuses a hunter who is no member or ranks below `rank`.
    GuildMemberDto& requireRank(uint32_t hunterId, GuildRank::Enum rank);

    /// Refuses a hunter who has a guild, anyone when this one is full, and a hunter kept apart from its master.
    void admit(uint32_t hunterId, GuildRank::Enum rank = GuildRank::Member);
    /// Refuses a hunter who blocks the guild's master, or whom its master blocks: the master answers for the guild's
    /// door, so the two are kept apart at every step, from asking to get in to being let in, as a block stands then.
    void requireNoBlockWithMaster(uint32_t hunterId) const;
    void release(uint32_t hunterId);
    /// Adds to the funds and the experience. It takes nothing from the member.
    void credit(uint32_t hunterId, uint32_t gold);

    /// Neither repeats one that is still open. Past the guild's, or the hunter's, bound the one that has waited longest
    /// gives way; a guild's own invitations beyond its places are refused.
    void receiveApplication(uint32_t hunterId);
    void invite(uint32_t inviterId, uint32_t hunterId);
    /// The guild's open invitations, by the invited hunter.
    std::vector<GuildMemberInvitationDto> invitations() const;

    void save();
    void dissolve();

    /// As clients get it: with the members' summaries and weapons.
    GuildDto shown() const;

private:
    Guild(World& world, GuildDto guild);
    void applyExp();

    World& _world;
};

/// Refuses a hunter who lacks the place in the guild that a row asks for (game/records/EndpointId.h), before the
/// row's handler runs: an unknown guild is not found, a hunter outside it is not in it, and a member below the rank
/// has no right.
void requireGuildRight(World& world, uint32_t guildId, uint32_t hunterId, QVN::Model::EndpointAccess access);

/// How much the guild's running effects add to what the boost item `boostItemId` raises: 0.1 for a tenth. An effect's
/// item names that boost in its "effect_type".
float guildBoostOf(World& world, uint32_t guildId, uint32_t boostItemId);

} // namespace server::api
