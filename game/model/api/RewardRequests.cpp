#include "game/model/api/RewardRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {

HunterStocksHistoryGetRequest::HunterStocksHistoryGetRequest(const std::string& hunterId)
    : CheckedRequest(post("/hunters/", hunterId, "/stocks/history/get"),
                     readWhole<Dto::HunterStocksHistoryGetRequestResponseDto>)
{
}

HunterStocksReceiveRequest::HunterStocksReceiveRequest(const Dto::HunterStockReceiveRequestDto& presents,
                                                       const std::string& hunterId)
    : CheckedRequest(post("/hunters/", hunterId, "/stocks/receive").body(presents),
                     readWhole<Dto::HunterStockReceiveRequestResponseDto>)
{
}

MissionsReceiveRequest::MissionsReceiveRequest(uint32_t missionId)
    : CheckedRequest(post("/missions/", missionId, "/receive"))
{
}

DailyMissionsReceiveRequest::DailyMissionsReceiveRequest(uint32_t dailyMissionId)
    : CheckedRequest(post("/daily_missions/", dailyMissionId, "/receive"))
{
}

} // namespace QVN::Model::API
