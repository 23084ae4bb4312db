/*
 * Fetches draws and evolutions in one request and keeps them merged under the key asked for.
 */
#include "game/model/caches/BulletinCache.h"

#include "game/model/api/BulletinRequests.h"

#include <algorithm>

namespace QVN {

using namespace Model;

void BulletinCache::load(unsigned key)
{
    const auto onReply = [this, key](bool ok, Dto::AllBulletinGetRequestResultDto& answer, const Dto::ErrorCodeDto&) {
        if (!ok)
            return onFailure(key);
        std::vector<Dto::BulletinDto> bulletins = std::move(answer.gacha);
        bulletins.insert(bulletins.end(), answer.evolution.begin(), answer.evolution.end());
        // The two lists are appended one after the other, so the whole has to be sorted by
        // `created_at`, latest first.
        std::ranges::sort(bulletins, std::greater(), &Dto::BulletinDto::created_at);
        onSuccess(key, bulletins);
    };
    API::AllBulletinGetRequest().send(onReply, failing(key));
}

} // namespace QVN
