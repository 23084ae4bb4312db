// The community portal's news, under keys that name where each item is to be shown. Main thread only.
#pragma once

#include "game/base/Event.h"
#include "game/base/Singleton.h"
#include "game/records/NewsDto.h"

#include <functional>

namespace QVN {

class NewsManager : public Helper::Singleton<NewsManager> {
public:
    /// Triggered, without a payload, inside every call that changes the list.
    static constexpr auto NewsUpdatedEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1011);

    /// Unless forced, fetches at most every five minutes. `done`, which may be empty, is told whether the list changed.
    void update(bool force, std::function<void(bool changed)> done);
    /// Makes the next update fetch.
    void invalidate() { _expiresAt = 0; }
    unsigned lastUpdatedAt() const { return _lastUpdatedAt; }

    int count(const std::string& key) const;
    int countAll() const;
    std::vector<Model::Dto::NewsDto> get(const std::string& key) const;
    /// These two take the news out of the list.
    std::vector<Model::Dto::NewsDto> getAndRead(const std::string& key);
    int read(const std::string& key) { return static_cast<int>(getAndRead(key).size()); }

private:
    static void notifyNewsUpdatedEvent();

    Model::Dto::NewsListDto _news;
    unsigned _lastUpdatedAt = 0;
    unsigned _expiresAt = 0;
};

} // namespace QVN
