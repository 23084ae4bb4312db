// A guild with its members, recruiting profile, applications and invitations.
#pragma once

#include "game/records/GuildTypes.h"
#include "game/records/HunterLiteDto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

// Has the same three keys as the hunter's ActiveEffectDto, but a guild holds a list of them where
// a hunter holds one.
struct GuildEffectsDto {
    uint32_t item_id = 0; ///< The crystal whose offering started the effect.
    uint32_t type = 0;
    uint32_t end_at = 0;

    void fields(auto& field)
    {
        field("item_id", item_id);
        field("type", type);
        field("end_at", end_at);
    }
};

/// How many members use one weapon type.
struct MemberWeaponTypes {
    // The braces give the value zero, whether or not WeaponType has a name for it.
    WeaponType type = {};
    uint32_t count = 0;

    void fields(auto& field)
    {
        field("type", type);
        field("count", count);
    }
};

// Belongs to one member; GuildFundsDto keeps the guild's gold apart, and neither record is
// computed from the other here.
struct GuildMemberFundsDto {
    uint32_t crystal = 0;
    uint32_t gold = 0;

    void fields(auto& field)
    {
        field("crystal", crystal);
        field("gold", gold);
    }
};

// Ties a hunter to a guild by their two ids. It is defined ahead of GuildDto, which holds a list
// of these inside an optional and needs the complete type.
struct GuildMemberDto {
    uint32_t guild_id = 0;
    uint32_t hunter_id = 0;
    uint32_t state = 0;
    // The initial 0 is no named rank; guildMenuListOfRank gives it the ordinary member's menu.
    uint32_t rank = 0; ///< A GuildRank.
    uint32_t exp = 0;
    GuildMemberFundsDto funds;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;
    // Without a value when no summary was supplied; hunter_id still names the member then, so
    // check before reading this.
    std::optional<HunterLiteDto> hunter;

    void fields(auto& field)
    {
        field("guild_id", guild_id);
        field("hunter_id", hunter_id);
        field("state", state);
        field("rank", rank);
        field("exp", exp);
        field("funds", funds);
        field("created_at", created_at);
        field("updated_at", updated_at);
        field("hunter", hunter);
    }
};

/// The recruiting profile.
struct GuildMemberQualificationDto {
    uint32_t guild_id = 0;
    std::string message;
    std::string guild_name;
    // The four defaults are the numbers 0, 0, 1 and 0: Free, Unspecified, Everybody and Closed. An
    // unfilled profile thus welcomes everybody in its text but is closed to joining.
    GuildPlayStyle play_style = GuildPlayStyle::Free;
    GuildTime active_time = GuildTime::Unspecified;
    GuildAcclaimStates acclaim_state = GuildAcclaimStates::Everybody;
    GuildApproval join_state = GuildApproval::Closed;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("guild_id", guild_id);
        field("message", message);
        field("guild_name", guild_name);
        // The four enumerations go through plain, the numbers and texts through the ordinary call,
        // so a visitor can treat them differently. Moving one to the other call may change how it
        // is read or written.
        field.plain("play_style", play_style);
        field.plain("active_time", active_time);
        field.plain("acclaim_state", acclaim_state);
        field.plain("join_state", join_state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// The numbers are unsigned, so compare before subtracting: 100 - 120 does not give -20 but wraps
// to 4294967276.
struct GuildExpDto {
    uint32_t current = 0;
    uint32_t prev = 0;
    uint32_t next = 0;

    void fields(auto& field)
    {
        field("current", current);
        field("prev", prev);
        field("next", next);
    }
};

// Two independent numbers: a change to one leaves the other as it was.
struct GuildFundsDto {
    uint32_t current_gold = 0;
    uint32_t total_gold = 0;

    void fields(auto& field)
    {
        field("current_gold", current_gold);
        field("total_gold", total_gold);
    }
};

// The plain members have a value even when nothing filled them, namely zero or empty text. The
// optional ones can be absent, so one record serves both for a short listing and for a guild with
// all its details.
struct GuildDto {
    uint32_t id = 0;
    uint32_t state = 0;
    std::string name;
    uint32_t hunter_id = 0; ///< The master.
    uint32_t level = 0;
    GuildExpDto exp;
    GuildFundsDto funds;
    std::vector<GuildEffectsDto> effects;
    std::string comment;
    uint32_t max_member_count = 0;
    // A number of its own, not counted from members, so it can be read when that list was not
    // supplied.
    uint32_t current_member_count = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;
    // The optional around the list keeps two cases apart: no value means that the members were not
    // supplied, an empty list that there are none.
    std::optional<std::vector<GuildMemberDto>> members;
    std::optional<GuildMemberQualificationDto> member_qualification;
    std::optional<HunterLiteDto> hunter; ///< The master.
    std::optional<std::vector<MemberWeaponTypes>> weapon_types;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("name", name);
        field("hunter_id", hunter_id);
        field("level", level);
        field("exp", exp);
        field("funds", funds);
        field("effects", effects);
        field("comment", comment);
        field("max_member_count", max_member_count);
        field("current_member_count", current_member_count);
        field("created_at", created_at);
        field("updated_at", updated_at);
        field("members", members);
        field("member_qualification", member_qualification);
        field("hunter", hunter);
        field("weapon_types", weapon_types);
    }
};

// The state is a bare number here, as it is in the request that answers an application; the named
// answers are Approve, 3, and Refuse, 4.
struct GuildMemberApplyDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t guild_id = 0;
    uint32_t hunter_id = 0;
    std::string message;
    uint32_t replied_at = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;
    std::optional<HunterLiteDto> hunter;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("guild_id", guild_id);
        field("hunter_id", hunter_id);
        field("message", message);
        field("replied_at", replied_at);
        field("created_at", created_at);
        field("updated_at", updated_at);
        field("hunter", hunter);
    }
};

// May carry the whole guild, which in turn may carry its members, so GuildDto has to be complete
// above this point.
struct GuildMemberInvitationDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t guild_id = 0;
    uint32_t hunter_id = 0;
    uint32_t opponent_id = 0;
    std::string message;
    uint32_t replied_at = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;
    // Names can be supplied without the larger guild and hunter records. Each of these four is
    // optional by itself: finding one says nothing about the others, so check each before use.
    std::optional<std::string> guild_name;
    std::optional<std::string> hunter_name;
    std::optional<GuildDto> guild;
    std::optional<HunterLiteDto> hunter;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("guild_id", guild_id);
        field("hunter_id", hunter_id);
        field("opponent_id", opponent_id);
        field("message", message);
        field("replied_at", replied_at);
        field("created_at", created_at);
        field("updated_at", updated_at);
        field("guild_name", guild_name);
        field("hunter_name", hunter_name);
        field("guild", guild);
        field("hunter", hunter);
    }
};

} // namespace QVN::Model::Dto
