/*
 * Keeps the latest news list and replaces it whole when a fetch brings a different one.
 * `getAndRead` takes a key's items out, and both kinds of change trigger the update event.
 */
#include "game/model/caches/NewsManager.h"

#include "game/base/EventSystem.h"
#include "game/base/Maybe.h"
#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/NewsGetRequest.h"

namespace QVN {
namespace {

constexpr unsigned LifetimeSeconds = 300;

} // namespace

void NewsManager::update(bool force, std::function<void(bool)> done)
{
    // After a fetch at 1000, an unforced call at 1299 is answered with false at once, and one at
    // 1300 fetches again.
    const unsigned now = Helper::TimeHelper::GetUnixTimestamp();
    if (!force && now < _expiresAt)
        return Maybe::call(done, false);
    // Set before the reply, so that a failed fetch holds off the next one too.
    _expiresAt = now + LifetimeSeconds;
    _lastUpdatedAt = now;

    Model::API::NewsGetRequest().send([this, done = std::move(done)](bool ok, Model::Dto::NewsListDto news) {
        // The comparison is with what `getAndRead` has left, so a reply that still lists a taken
        // key counts as a change.
        const bool changed = ok && news != _news;
        if (changed) {
            _news = std::move(news);
            notifyNewsUpdatedEvent();
        }
        Maybe::call(done, changed);
    });
}

int NewsManager::count(const std::string& key) const
{
    return static_cast<int>(get(key).size());
}

int NewsManager::countAll() const
{
    size_t total = 0;
    for (const auto& [key, news] : _news)
        total += news.size();
    return static_cast<int>(total);
}

std::vector<Model::Dto::NewsDto> NewsManager::get(const std::string& key) const
{
    const auto found = _news.find(key);
    return found == _news.end() ? std::vector<Model::Dto::NewsDto>() : found->second;
}

std::vector<Model::Dto::NewsDto> NewsManager::getAndRead(const std::string& key)
{
    auto taken = _news.extract(key);
    // A missing key changes nothing, so no event is sent.
    if (!taken)
        return {};
    notifyNewsUpdatedEvent();
    return std::move(taken.mapped());
}

void NewsManager::notifyNewsUpdatedEvent()
{
    Model::globalEvents().Trigger(System::EventData<void>::New(NewsUpdatedEventCategoryId));
}

} // namespace QVN
