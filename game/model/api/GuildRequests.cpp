#include "game/model/api/GuildRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {

GuildsAllSearchRequest::GuildsAllSearchRequest(const Dto::GuildsAllSearchRequestDto& conditions)
    : CheckedRequest(call<EndpointId::GuildsAllSearch>().body(conditions), "guilds", "has_next")
{
}

GuildsRecommendGetRequest::GuildsRecommendGetRequest() : ResultRequest(call<EndpointId::GuildsRecommendGet>(), "guilds")
{
}

GuildsCreateRequest::GuildsCreateRequest() : CheckedRequest(call<EndpointId::GuildsCreate>(), "guild") {}

GuildsGetRequest::GuildsGetRequest(uint32_t guildId) : CheckedRequest(call<EndpointId::GuildsGet>(guildId), "guild") {}

GuildsJoinRequest::GuildsJoinRequest(uint32_t guildId) : CheckedRequest(call<EndpointId::GuildsJoin>(guildId), "guild")
{
}

GuildsUpdateRequest::GuildsUpdateRequest(const Dto::GuildsUpdateRequestDto& settings, uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsUpdate>(guildId).body(settings), "guild")
{
}

GuildsLeaveRequest::GuildsLeaveRequest(uint32_t guildId) : CheckedRequest(call<EndpointId::GuildsLeave>(guildId)) {}

GuildsDissolutionRequest::GuildsDissolutionRequest(uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsDissolution>(guildId))
{
}

GuildsMembersQualificationsAllSearchRequest::GuildsMembersQualificationsAllSearchRequest(
    const Dto::GuildsMembersQualificationsAllSearchRequestDto& conditions)
    : CheckedRequest(call<EndpointId::GuildsMembersQualificationsAllSearch>().body(conditions), "qualifications",
                     "has_next")
{
}

GuildsMembersQualificationsGetRequest::GuildsMembersQualificationsGetRequest(uint32_t guildId)
    : CheckedRequest(call<EndpointId::GuildsMembersQualificationsGet>(guildId), "qualifications")
{
}

} // namespace QVN::Model::API
