// The bodies and answers of the guild requests.
#pragma once

#include "game/records/Fields.h"
#include "game/records/GuildDtos.h"
#include "game/records/GuildTypes.h"
#include "game/records/PageRequestDto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

/// The officers' list of applications shows 500 at once.
using GuildsMembersAppliesAllGetRequestDto = PageRequestDto<500>;
/// No screen lists a guild's own invitations, which are at most as many as its places: a page of 100 holds them all.
using GuildsMembersInvitationsAllGetRequestDto = PageRequestDto<100>;
/// The invited hunter's list shows 1,000 at once.
using HuntersGuildsMembersInvitationsAllGetRequestDto = PageRequestDto<1000>;

/// The guild search shows 50 guilds a page.
struct GuildsAllSearchRequestDto {
    static constexpr uint32_t LargestPage = 50;

    std::optional<std::string> name;
    std::optional<uint32_t> play_style;
    std::optional<uint32_t> active_time;
    std::optional<uint32_t> acclaim_state;
    std::optional<uint32_t> limit;
    std::optional<uint32_t> offset;

    void fields(auto& field)
    {
        field("name", name);
        field("play_style", play_style);
        field("active_time", active_time);
        field("acclaim_state", acclaim_state);
        field("limit", limit, AtMost{LargestPage});
        field("offset", offset);
    }
};

/// The longest guild's name, and its information and comment, in letters, that its settings may carry.
inline constexpr size_t GuildNameLength = 20;
inline constexpr size_t GuildTextLength = 200;

struct GuildsUpdateRequestDto {
    std::string name;
    std::string information;
    std::string comment;
    uint32_t play_style = 0;
    uint32_t active_time = 0;
    uint32_t acclaim_state = 0;
    uint32_t join_state = 0;

    void fields(auto& field)
    {
        field("name", name, AtMost{GuildNameLength});
        field("information", information, AtMost{GuildTextLength});
        field("comment", comment, AtMost{GuildTextLength});
        field("play_style", play_style);
        field("active_time", active_time);
        field("acclaim_state", acclaim_state);
        field("join_state", join_state);
    }
};

struct GuildsMembersAppliesUpdateRequestDto {
    uint32_t state = 0; ///< A GuildMemberInvitationStates.

    void fields(auto& field) { field("state", state); }
};

struct GuildsMembersAppointRequestDto {
    uint32_t hunter_id = 0;
    uint32_t rank = 0; ///< A GuildRank.

    void fields(auto& field)
    {
        field("hunter_id", hunter_id);
        field("rank", rank);
    }
};

struct GuildsMembersCrystalOfferRequestDto {
    uint32_t item_id = 0;

    void fields(auto& field) { field("item_id", item_id); }
};

struct GuildsMembersDonateRequestDto {
    uint32_t gold = 0;

    void fields(auto& field) { field("gold", gold); }
};

struct GuildsMembersExpelRequestDto {
    uint32_t hunter_id = 0;

    void fields(auto& field) { field("hunter_id", hunter_id); }
};

struct HuntersGuildsMembersInvitationsUpdateRequestDto {
    GuildMemberInvitationStates state = {};

    void fields(auto& field) { field("state", state); }
};

/// No screen searches the profiles: a page as the guild search's.
struct GuildsMembersQualificationsAllSearchRequestDto {
    static constexpr uint32_t LargestPage = GuildsAllSearchRequestDto::LargestPage;

    std::optional<std::string> name;
    std::optional<uint32_t> level;
    std::optional<uint32_t> hunter_id;
    std::optional<uint32_t> level_range;
    std::optional<uint32_t> active_time;
    std::optional<uint32_t> joinable;
    std::optional<uint32_t> limit;
    std::optional<uint32_t> offset;

    void fields(auto& field)
    {
        field("name", name);
        field("level", level);
        field("hunter_id", hunter_id);
        field("level_range", level_range);
        field("active_time", active_time);
        field("joinable", joinable);
        field("limit", limit, AtMost{LargestPage});
        field("offset", offset);
    }
};

struct GuildsMembersInvitationsSendRequestDto {
    uint32_t hunter_id = 0;

    void fields(auto& field) { field("hunter_id", hunter_id); }
};

/// The guild as it stands after the request, with its members' summaries.
struct GuildRequestResponseDto {
    GuildDto guild;

    void fields(auto& field) { field("guild", guild); }
};

struct GuildsRecommendGetRequestResponseDto {
    std::vector<GuildDto> guilds;

    void fields(auto& field) { field("guilds", guilds); }
};

struct GuildsAllSearchRequestResponseDto {
    std::vector<GuildDto> guilds;
    uint32_t has_next = 0;

    void fields(auto& field)
    {
        field("guilds", guilds);
        field("has_next", has_next);
    }
};

struct GuildsMembersQualificationsAllSearchRequestResponseDto {
    std::vector<GuildMemberQualificationDto> qualifications;
    uint32_t has_next = 0;

    void fields(auto& field)
    {
        field("qualifications", qualifications);
        field("has_next", has_next);
    }
};

/// One guild's profile, under the same key as the list of them.
struct GuildsMembersQualificationsGetRequestResponseDto {
    GuildMemberQualificationDto qualifications;

    void fields(auto& field) { field("qualifications", qualifications); }
};

struct GuildsMembersAppliesAllGetRequestResponseDto {
    std::vector<GuildMemberApplyDto> applies;
    uint32_t has_next = 0;

    void fields(auto& field)
    {
        field("applies", applies);
        field("has_next", has_next);
    }
};

/// The invitations that a guild sent, or that a hunter received.
struct GuildMemberInvitationPageDto {
    std::vector<GuildMemberInvitationDto> invitations;
    uint32_t has_next = 0;

    void fields(auto& field)
    {
        field("invitations", invitations);
        field("has_next", has_next);
    }
};

struct HuntersGuildsMembersInvitationsGetRequestResponseDto {
    GuildMemberInvitationDto invitation;

    void fields(auto& field) { field("invitation", invitation); }
};

} // namespace QVN::Model::Dto
