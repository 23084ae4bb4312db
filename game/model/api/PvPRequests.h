// Matching, results, standing and history. An answer that tells whether PvP is open passes it on to PvPStateManager.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/PvPDtos.h"

namespace QVN::Model::API {

struct PvPIdgenRequest : CheckedRequest<Dto::PvPIdgenRequestResponseDto> {
    PvPIdgenRequest();
};

struct PvPRoomListRequest : CheckedRequest<Dto::PvPRoomListRequestResponseDto> {
    PvPRoomListRequest();
};

/// Success drops both players' cached standings and the cached PvP ranking.
struct PvPResultRequest : CheckedRequest<Dto::PvPResultDto> {
    PvPResultRequest(const std::string& roomId, uint32_t hunterId);
};

struct PvPHunterGetRequest : CheckedRequest<Dto::PvPHunterDto> {
    explicit PvPHunterGetRequest(uint32_t hunterId);
};

struct PvPHistoryAllGetRequest : CheckedRequest<std::vector<Dto::PvPHistoryDto>> {
    explicit PvPHistoryAllGetRequest(const Dto::PvPHistoryAllGetRequestDto& hunter);
};

} // namespace QVN::Model::API
