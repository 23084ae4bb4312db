// The home screen's summary.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/HomeDtos.h"

namespace QVN::Model::API {

/// Gives the members of HunterHomeRequestResponseDto one by one. Any successful answer opens or closes PvP.
struct HunterHomeRequest : Request<bool, const Dto::ErrorCodeDto&, uint32_t, std::vector<Dto::LoginBonusRoundDto>&,
                                   std::vector<Dto::FriendRankingDto>&, Dto::HelperBonusDto&, Dto::RecentMessagesDto&,
                                   Dto::VezuInfoDto&, Dto::PvPInfoDto&> {
    explicit HunterHomeRequest(uint32_t hunterId);
};

} // namespace QVN::Model::API
