// Why a cache's load failed, for a screen that must not say it twice.
#pragma once

#include "game/records/ErrorCodeDto.h"

namespace QVN {

struct CacheFailure {
    /// An app-wide notification, such as maintenance, is telling the player already.
    bool isSystemEvent = false;
    /// Valid during the failure callback. Null for a key that has no request.
    const Model::Dto::ErrorCodeDto* error = nullptr;
};

} // namespace QVN
