/*
 * Turns the server's banner list into the running ones and signals changes. A reply from
 * `requestUpdate` ends the loading state, then goes to `updateBanner` or to `onError`.
 */
#include "game/model/BannersModel.h"

#include "game/base/TimeHelper.h"
#include "game/base/Weakly.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"

#include <algorithm>

namespace QVN::Model {

void BannersModel::requestUpdate()
{
    setLoading(true);
    API::BannersGetRequest(_category).send(
        weakly(this, [this](const Dto::ErrorCodeDto& result, const std::vector<Dto::BannerDto>& banners) {
            // Comes first, so that listeners of `onUpdate` and `onError` already find
            // `isLoading()` false.
            setLoading(false);
            if (result.succeeded())
                updateBanner(banners);
            else
                onError(result);
        }));
}

void BannersModel::updateBanner(std::vector<Dto::BannerDto> banners)
{
    // Stable, so banners with equal `seq` keep the reply's order.
    std::ranges::stable_sort(banners, {}, [](const Dto::BannerDto& banner) { return int32_t(banner.seq); });
    std::vector<BannerData> running;
    for (const Dto::BannerDto& banner : banners) {
        if (QVN::Helper::TimeHelper::CheckInTime(banner.term_from, banner.term_to, context().serverTime))
            running.push_back({banner.id, banner.type, banner.relation_id});
    }
    // Compares order too, so the same banners rearranged count as a change.
    if (running == _items)
        return;
    _items = std::move(running);
    onUpdate(_items);
}

void BannersModel::setLoading(bool loading)
{
    // `exchange` gives the old value, so setting the same state twice signals once.
    if (std::exchange(_loading, loading) != loading)
        onLoading(loading);
}

} // namespace QVN::Model
