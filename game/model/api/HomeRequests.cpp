#include "game/model/api/HomeRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/Reply.h"
#include "game/model/contexts/PvPStateManager.h"

namespace QVN::Model::API {
namespace {

void readHome(Answered<Dto::HunterHomeRequestResponseDto>& reply, const HunterHomeRequest::Completion& done)
{
    auto home = reply.get();
    if (reply.ok())
        PvPStateManager::getInstance()->setEnable(home.pvp_info.pvp_state == Dto::PvPInfoDto::Enabled,
                                                  context().serverTime);
    done(reply.ok(), reply.result(), home.news, home.login_bonus, home.friend_total_power_ranking, home.helper_bonus,
         home.recent_messages, home.vezu_info, home.pvp_info);
}

} // namespace

HunterHomeRequest::HunterHomeRequest(uint32_t hunterId) : Request(call<EndpointId::HuntersHome>(hunterId), readHome) {}

} // namespace QVN::Model::API
