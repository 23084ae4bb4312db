/*
 * Holds hunter summaries in a map that is filled directly or by a fetch, with no expiry.
 */
#include "game/model/contexts/HunterContext.h"

#include "game/base/Maybe.h"
#include "game/model/api/HunterRequests.h"

namespace QVN::Model {

const Dto::HunterLiteDto& HunterContext::getByHunterId(int hunterId) const
{
    // Static, so that the returned reference outlives the call.
    static const Dto::HunterLiteDto nobody;
    const auto found = _hunters.find(hunterId);
    return found == _hunters.end() ? nobody : found->second;
}

void HunterContext::fetchHunterDto(int hunterId, std::function<void(const Dto::HunterLiteDto&)> onDone,
                                   std::function<void(const Dto::ErrorCodeDto&)> onError)
{
    API::HunterGetRequest(hunterId).send(
        [this, onDone, onError](const Dto::ErrorCodeDto& result, const Dto::HunterLiteDto& hunter) {
            if (!result.succeeded())
                return Maybe::call(onError, result);
            // Stored first, so that `onDone` can already find the summary through `getByHunterId`.
            // An error leaves an earlier summary in place.
            setHunterDto(hunter);
            Maybe::call(onDone, hunter);
        });
}

} // namespace QVN::Model
