// Rankings read the hunters' kept orders, a page at a time. A hunter without a score has no place.
#pragma once

#include "server/api/World.h"

namespace server::api {

class Router;
using QVN::Model::API::RankingType;

void addRankingEndpoints(Router& router);

/// Nothing for a hunter without a place.
std::optional<int32_t> rankOf(World& world, RankingType type, uint32_t hunterId);

/// Once a season is over, sends each place its tier's rewards through the present box, once.
void payRankingRewards(World& world, RankingType type);

struct GuildScore {
    std::string name;
    uint64_t score = 0;
};

/// The guilds by the sum of their members' PvP scores, best first, as the last commit left them.
std::vector<GuildScore> guildRanking(World& world);

} // namespace server::api
