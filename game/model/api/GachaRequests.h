// The gachas on offer, and a draw.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/GachaDtos.h"

namespace QVN::Model::API {

struct GachaAllGetRequest : CheckedRequest<std::vector<Dto::GachaDto>> {
    GachaAllGetRequest();
};

/// Success refreshes the bulletins.
struct GachaPlayRequest : CheckedRequest<Dto::GachaDataDto> {
    GachaPlayRequest(uint32_t gachaId, uint32_t settingId, Dto::InventoryType paymentType, uint32_t paymentId);
};

} // namespace QVN::Model::API
