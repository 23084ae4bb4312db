/*
 * Binds four requests to their endpoints, each ID going into the endpoint's slot. The two for
 * stocks hand the whole answer record on through `readAnswer`; the two for missions name no
 * payload, so they complete with just (ok, result).
 */
#include "game/model/api/RewardRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {

HunterStocksHistoryGetRequest::HunterStocksHistoryGetRequest(const std::string& hunterId)
    : CheckedRequest(call<EndpointId::HuntersStocksHistoryGet>(hunterId),
                     readAnswer<Dto::HunterStocksHistoryGetRequestResponseDto>)
{
}

HunterStocksReceiveRequest::HunterStocksReceiveRequest(const Dto::HunterStockReceiveRequestDto& presents,
                                                       const std::string& hunterId)
    : CheckedRequest(call<EndpointId::HuntersStocksReceive>(hunterId).body(presents),
                     readAnswer<Dto::HunterStockReceiveRequestResponseDto>)
{
}

// Mission IDs and daily mission IDs are both plain `uint32_t`, so the compiler does not notice one
// passed for the other.
MissionsReceiveRequest::MissionsReceiveRequest(uint32_t missionId)
    : CheckedRequest(call<EndpointId::MissionsReceive>(missionId))
{
}

DailyMissionsReceiveRequest::DailyMissionsReceiveRequest(uint32_t dailyMissionId)
    : CheckedRequest(call<EndpointId::DailyMissionsReceive>(dailyMissionId))
{
}

} // namespace QVN::Model::API
