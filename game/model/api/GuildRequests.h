// Finding, founding, joining, changing and leaving guilds. The number after a list is its "has_next".
#pragma once

#include "game/model/api/Request.h"
#include "game/records/GuildDtos.h"
#include "game/records/GuildRequestDtos.h"

namespace QVN::Model::API {

struct GuildsAllSearchRequest : CheckedRequest<std::vector<Dto::GuildDto>, uint32_t> {
    explicit GuildsAllSearchRequest(const Dto::GuildsAllSearchRequestDto& conditions);
};

struct GuildsRecommendGetRequest : ResultRequest<std::vector<Dto::GuildDto>> {
    GuildsRecommendGetRequest();
};

struct GuildsCreateRequest : CheckedRequest<Dto::GuildDto> {
    GuildsCreateRequest();
};

struct GuildsGetRequest : CheckedRequest<Dto::GuildDto> {
    explicit GuildsGetRequest(uint32_t guildId);
};

/// For a guild that needs no approval.
struct GuildsJoinRequest : CheckedRequest<Dto::GuildDto> {
    explicit GuildsJoinRequest(uint32_t guildId);
};

struct GuildsUpdateRequest : CheckedRequest<Dto::GuildDto> {
    GuildsUpdateRequest(const Dto::GuildsUpdateRequestDto& settings, uint32_t guildId);
};

struct GuildsLeaveRequest : CheckedRequest<> {
    explicit GuildsLeaveRequest(uint32_t guildId);
};

struct GuildsDissolutionRequest : CheckedRequest<> {
    explicit GuildsDissolutionRequest(uint32_t guildId);
};

struct GuildsMembersQualificationsAllSearchRequest
    : CheckedRequest<std::vector<Dto::GuildMemberQualificationDto>, uint32_t> {
    explicit GuildsMembersQualificationsAllSearchRequest(
        const Dto::GuildsMembersQualificationsAllSearchRequestDto& conditions);
};

struct GuildsMembersQualificationsGetRequest : CheckedRequest<Dto::GuildMemberQualificationDto> {
    explicit GuildsMembersQualificationsGetRequest(uint32_t guildId);
};

} // namespace QVN::Model::API
