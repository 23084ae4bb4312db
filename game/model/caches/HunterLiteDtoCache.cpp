/*
 * Fetches hunter summaries by id and also takes in those that other replies bring, keeping
 * whichever is newer.
 */
#include "game/model/caches/HunterLiteDtoCache.h"

#include "game/model/api/HunterRequests.h"
#include "game/model/tables/user/HunterModel.h"

namespace QVN {

using namespace Model;

void HunterLiteDtoCache::load(unsigned hunterId)
{
    const auto onReply = [this, hunterId](const Dto::ErrorCodeDto& result, const Dto::HunterLiteDto& hunter) {
        if (result.succeeded())
            onSuccess(hunterId, hunter);
        else
            onFailure(hunterId);
    };
    API::HunterGetRequest(hunterId).send(onReply, failing(hunterId));
}

void HunterLiteDtoCache::add(const Dto::HunterLiteDto& hunter)
{
    const auto* stored = _data.get(hunter.id);
    // With 50 stored, a summary updated at 50 is dropped and one at 51 is stored. Storing also
    // renews the entry's age for `get`; dropping does not.
    if (!stored || stored->value.updated_at < hunter.updated_at)
        store(hunter.id, hunter);
}

void HunterLiteDtoCache::add(const Dto::HunterDto& hunter)
{
    add(HunterDtoHelper::convertToLite(hunter));
}

bool HunterLiteDtoCache::fastCallbackSelfHunterDto(unsigned hunterId, const SuccessCallback& callback) const
{
    const Dto::HunterDto& own = HunterModel::getInstance()->GetHunter();
    if (own.id != hunterId)
        return false;
    // Unlike the callbacks of `get`, this one must not be empty: it is called unchecked.
    callback(HunterDtoHelper::convertToLite(own));
    return true;
}

} // namespace QVN
