// Taking presents from the box, and the rewards of missions.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/HunterRequestDtos.h"

namespace QVN::Model::API {

// Completes with (ok, record, result), the whole answer being the one payload.
struct HunterStocksHistoryGetRequest : CheckedRequest<Dto::HunterStocksHistoryGetRequestResponseDto> {
    explicit HunterStocksHistoryGetRequest(const std::string& hunterId);
};

// `presents` becomes the body, while `hunterId` fills the slot of the endpoint.
struct HunterStocksReceiveRequest : CheckedRequest<Dto::HunterStockReceiveRequestResponseDto> {
    HunterStocksReceiveRequest(const Dto::HunterStockReceiveRequestDto& presents, const std::string& hunterId);
};

// With no payload type the completion learns whether the call succeeded, but not what was
// received.
struct MissionsReceiveRequest : CheckedRequest<> {
    explicit MissionsReceiveRequest(uint32_t missionId);
};

struct DailyMissionsReceiveRequest : CheckedRequest<> {
    explicit DailyMissionsReceiveRequest(uint32_t dailyMissionId);
};

} // namespace QVN::Model::API
