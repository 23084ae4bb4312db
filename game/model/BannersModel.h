#pragma once

#include "game/base/Noncopyable.h"
#include "game/base/SharedHelpers.h"
#include "game/base/Signal.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/ServiceDtos.h"

namespace QVN::Model {

struct BannerData {
    uint32_t id = 0;
    int32_t type = 0;
    uint32_t relation_id = 0;

    bool operator==(const BannerData&) const = default;
};

/// The banners of one category that are running now, in their order of display. It lives in a shared pointer.
class BannersModel : zadurodi::Noncopyable, public QVN::Helper::enable_smartptr_from_this<BannersModel> {
public:
    explicit BannersModel(BannerCategory category) : _category(category) {}

    /// Only when the list has changed.
    zadurodi::Signal<void(const std::vector<BannerData>&)> onUpdate;
    zadurodi::Signal<void(const Dto::ErrorCodeDto&)> onError;
    zadurodi::Signal<void(bool)> onLoading;

    void requestUpdate();
    void updateBanner(std::vector<Dto::BannerDto> banners);
    const std::vector<BannerData>& getItems() const { return _items; }
    bool isLoading() const { return _loading; }

private:
    void setLoading(bool loading);

    BannerCategory _category;
    std::vector<BannerData> _items;
    bool _loading = false;
};

} // namespace QVN::Model
