/*
 * Ties the social parts together: it registers their endpoints with the router and fills the
 * social share of a hunter's home from chat, rankings and PvP.
 */
#include "server/api/social/Social.h"

#include "server/api/social/Chat.h"
#include "server/api/social/Friends.h"
#include "server/api/social/Guilds.h"
#include "server/api/social/PvP.h"
#include "server/api/social/Rankings.h"

namespace server::api {

void addSocialEndpoints(Router& router)
{
    addFriendEndpoints(router);
    addChatEndpoints(router);
    addGuildEndpoints(router);
    addRecruitingEndpoints(router);
    addRankingEndpoints(router);
    addPvPEndpoints(router);
}

void fillSocialHome(World& world, const HunterDto& hunter, HunterHomeRequestResponseDto& home)
{
    constexpr Paging Ticker{.limit = 10};
    home.recent_messages.world = worldMessages(world, hunter.id, Ticker).rows;
    home.recent_messages.guild = guildMessages(world, hunter, Ticker).rows;
    // Runs at each visit to the home. It pays only after a season is over and each place once, so
    // repeated visits add nothing.
    payRankingRewards(world, RankingType::PvP);
    home.pvp_info.pvp_state = pvpIsOpen(world) ? PvPInfoDto::Enabled : PvPInfoDto::Closed;
    home.pvp_info.joinable_room = static_cast<int32_t>(waitingPvPRooms(world, hunter.id).size());
}

} // namespace server::api
