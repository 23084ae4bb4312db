#include "game/model/api/GuildRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {

GuildsAllSearchRequest::GuildsAllSearchRequest(const Dto::GuildsAllSearchRequestDto& conditions)
    : CheckedRequest(post("/guilds/all/search").body(conditions), "guilds", "has_next")
{
}

GuildsRecommendGetRequest::GuildsRecommendGetRequest() : ResultRequest(post("/guilds/recommend/get"), "guilds") {}

GuildsCreateRequest::GuildsCreateRequest() : CheckedRequest(post("/guilds/create"), "guild") {}

GuildsGetRequest::GuildsGetRequest(uint32_t guildId) : CheckedRequest(post("/guilds/", guildId, "/get"), "guild") {}

GuildsJoinRequest::GuildsJoinRequest(uint32_t guildId) : CheckedRequest(post("/guilds/", guildId, "/join"), "guild") {}

GuildsUpdateRequest::GuildsUpdateRequest(const Dto::GuildsUpdateRequestDto& settings, uint32_t guildId)
    : CheckedRequest(post("/guilds/", guildId, "/update").body(settings), "guild")
{
}

GuildsLeaveRequest::GuildsLeaveRequest(uint32_t guildId) : CheckedRequest(post("/guilds/", guildId, "/leave")) {}

GuildsDissolutionRequest::GuildsDissolutionRequest(uint32_t guildId)
    : CheckedRequest(post("/guilds/", guildId, "/dissolution"))
{
}

GuildsMembersQualificationsAllSearchRequest::GuildsMembersQualificationsAllSearchRequest(
    const Dto::GuildsMembersQualificationsAllSearchRequestDto& conditions)
    : CheckedRequest(post("/guilds/members/qualifications/all/search").body(conditions), "qualifications", "has_next")
{
}

GuildsMembersQualificationsGetRequest::GuildsMembersQualificationsGetRequest(uint32_t guildId)
    : CheckedRequest(post("/guilds/members/qualifications/", guildId, "/get"), "qualifications")
{
}

} // namespace QVN::Model::API
