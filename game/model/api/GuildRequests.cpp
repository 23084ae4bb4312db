#include "game/model/api/GuildRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {

GuildsAllSearchRequest::GuildsAllSearchRequest(const Dto::GuildsAllSearchRequestDto& conditions)
    : CheckedRequest(call<EndpointId::GuildsAllSearch>().body(conditions),
                     &Dto::GuildsAllSearchRequestResponseDto::guilds, &Dto::GuildsAllSearchRequestResponseDto::has_next)
{
}

GuildsRecommendGetRequest::GuildsRecommendGetRequest()
    : ResultRequest(call<EndpointId::GuildsRecommendGet>(), &Dto::GuildsRecommendGetRequestResponseDto::guilds)
{
}

GuildsCreateRequest::GuildsCreateRequest()
    : CheckedRequest(call<EndpointId::GuildsCreate>(), &Dto::GuildRequestResponseDto::guild)
{
}

GuildsGetRequest::GuildsGetRequest(uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsGet>(guildId), &Dto::GuildRequestResponseDto::guild)
{
}

GuildsJoinRequest::GuildsJoinRequest(uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsJoin>(guildId), &Dto::GuildRequestResponseDto::guild)
{
}

GuildsUpdateRequest::GuildsUpdateRequest(const Dto::GuildsUpdateRequestDto& settings, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsUpdate>(guildId).body(settings), &Dto::GuildRequestResponseDto::guild)
{
}

GuildsLeaveRequest::GuildsLeaveRequest(uint32_t guildId) : CheckedRequest(call<EndpointId::GuildsLeave>(guildId)) {}

GuildsDissolutionRequest::GuildsDissolutionRequest(uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsDissolution>(guildId))
{
}

GuildsMembersQualificationsAllSearchRequest::GuildsMembersQualificationsAllSearchRequest(
    const Dto::GuildsMembersQualificationsAllSearchRequestDto& conditions)
    : CheckedRequest(call<EndpointId::GuildsMembersQualificationsAllSearch>().body(conditions),
                     &Dto::GuildsMembersQualificationsAllSearchRequestResponseDto::qualifications,
                     &Dto::GuildsMembersQualificationsAllSearchRequestResponseDto::has_next)
{
}

GuildsMembersQualificationsGetRequest::GuildsMembersQualificationsGetRequest(uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersQualificationsGet>(guildId),
                     &Dto::GuildsMembersQualificationsGetRequestResponseDto::qualifications)
{
}

} // namespace QVN::Model::API
