/*
 * Loads a ranking by kind, from the global or the friends request, and turns the rows into items
 * of one form. The reply is sorted first, then `onSuccess` stores it and answers the waiting
 * callers; a failure hands them an error record instead.
 */
#include "game/model/caches/HunterRankingCache.h"

#include "game/model/api/RankingRequests.h"
#include "game/model/tables/user/HunterModel.h"

#include <algorithm>

namespace QVN {

using namespace Model;

HunterRankingItemData::HunterRankingItemData(const Dto::HunterRankingPlaceDto& place)
    : rank(place.rank), score(place.score), hunter(place.hunter)
{
}

HunterRankingItemData::HunterRankingItemData(const Dto::FriendRankingDto& place)
    : rank(place.ranking_place), score(place.hunter.total_power), hunter(place.hunter)
{
}

void HunterRankingCache::load(HunterRankingType kind)
{
    switch (kind) {
    case HunterRankingType::TotalPower: return loadGlobalRanking(kind, API::RankingType::TotalPower);
    case HunterRankingType::Friends: return loadFriendRanking(kind);
    case HunterRankingType::PvP: return loadGlobalRanking(kind, API::RankingType::PvP);
    case HunterRankingType::Level: return loadGlobalRanking(kind, API::RankingType::Level);
    }
    // Reached by a value outside the enum. The load must end here too, since a key left in
    // `_loading` would make later callers wait without a new request.
    onFailure(kind, HunterRankingErrorData());
}

void HunterRankingCache::loadGlobalRanking(HunterRankingType kind, API::RankingType apiKind)
{
    using Places = std::vector<Dto::HunterRankingPlaceDto>;
    const auto onReply = [this, kind](bool ok, const Dto::ErrorCodeDto& result, Places& top, Places& around) {
        // The pointer is needed only while `onFailure` runs, which calls the waiting callers
        // before it returns.
        if (!ok)
            return onFailure(kind, HunterRankingErrorData{.error = &result});
        // Rows are ordered by `rank_uniq`, which the items do not carry, so the sorting has to
        // come before the conversion.
        std::ranges::sort(top, {}, &Dto::HunterRankingPlaceDto::rank_uniq);
        std::ranges::sort(around, {}, &Dto::HunterRankingPlaceDto::rank_uniq);
        onSuccess(kind, HunterRankingData(top, around));
    };
    API::RankingGetRequest(apiKind).send(onReply, failing(kind));
}

void HunterRankingCache::loadFriendRanking(HunterRankingType kind)
{
    using Places = std::vector<Dto::FriendRankingDto>;
    const auto onReply = [this, kind](bool ok, const Dto::ErrorCodeDto& result, Places& places) {
        if (!ok)
            return onFailure(kind, HunterRankingErrorData{.error = &result});
        std::ranges::sort(places, {}, &Dto::FriendRankingDto::ranking_place);
        onSuccess(kind, HunterRankingData(places));
    };
    API::HunterFriendsRankingRequest(HunterModel::getInstance()->GetHunterId()).send(onReply, failing(kind));
}

void HunterRankingCache::add(HunterRankingType kind, const HunterRankingData& data)
{
    // `contains` leaves the order of eviction as it is, which `get` would change.
    if (!_data.contains(kind))
        store(kind, data);
}

} // namespace QVN
