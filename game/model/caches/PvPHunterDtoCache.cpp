/*
 * Fetches PvP records by hunter id and passes on to waiting callers why a load failed.
 */
#include "game/model/caches/PvPHunterDtoCache.h"

#include "game/model/api/PvPRequests.h"

namespace QVN {

using namespace Model;

void PvPHunterDtoCache::load(unsigned hunterId)
{
    const auto onReply = [this, hunterId](bool ok, const Dto::PvPHunterDto& hunter, const Dto::ErrorCodeDto& result) {
        // An ordinary error leaves `isSystemEvent` false; `failing` sets it.
        if (ok)
            onSuccess(hunterId, hunter);
        else
            onFailure(hunterId, CacheFailure{.error = &result});
    };
    API::PvPHunterGetRequest(hunterId).send(onReply, failing(hunterId));
}

} // namespace QVN
