/*
 * Brings listed asset files up to date in the data folder, one download at a time. Callbacks wait
 * in `_queue` under their path, and whatever happens to a path is pushed onto `_events`. The
 * periodic `update`, which `SetUpdatesScheduled` starts, collects the events, begins the next
 * download and then calls the callbacks. A finished download goes through `store` or `fail`, which
 * push events in turn. A failure also sets `_suspended`, which holds back the paths still queued.
 */
#include "game/model/assets/AssetDownloadManager.h"

#include "game/base/crypto/CryptoHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadRequest.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/model/assets/SafePath.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/FileAssetModel.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

namespace QVN::Model::Assets {
namespace {

using Repository::DownloadedFileAssetRepository;

constexpr LogTags Tag = LogTags::AssetDownload;
/// Stands in the log where a failure had no HTTP status.
constexpr int NoStatus = 0;

std::optional<Dto::FileAssetDto> findAsset(const std::string& path)
{
    Dto::FileAssetDto asset;
    return FileAssetModel::getInstance()->GetFileAssetDto(path, asset) ? std::optional(asset) : std::nullopt;
}

// Goes by the recorded time and does not look at the file: a copy recorded at 100 is current for a
// listing of 100 and stale for one of 101.
bool isCurrent(const Dto::FileAssetDto& asset)
{
    return DownloadedFileAssetRepository::getInstance()->GetAssetTime(asset.path) >= asset.updated_at;
}

} // namespace

AssetDownloadManager::AssetDownloadManager() = default;

AssetDownloadManager::~AssetDownloadManager() = default;

// A path that needs no download is queued too, along with its event, so its callback runs from a
// later `update` and not inside this call. Such paths do not count in `_total`.
void AssetDownloadManager::AddDownloadQueue(const std::string& path, const Callback& callback, bool force, bool resume)
{
    const auto asset = findAsset(path);
    if (!asset)
        _events.push_back({Code::NotListed, path});
    else if (force || !isCurrent(*asset))
        ++_total;
    else
        _events.push_back({Code::AlreadyDownloaded, path, context().system.dataFolder + path, asset->updated_at});

    _queue[path].push_back(callback);
    if (resume)
        DownloadResume();
}

void AssetDownloadManager::AddDownloadQueues(const std::vector<std::string>& paths, const Callback& callback,
                                             bool force)
{
    for (const std::string& path : paths)
        AddDownloadQueue(path, callback, force, false);
    DownloadResume();
}

void AssetDownloadManager::ClearQueues()
{
    ++_clearings;
    _queue.clear();
    _suspended = false;
    _total = 0;
}

bool AssetDownloadManager::IsDownloaded(const std::string& path) const
{
    const auto asset = findAsset(path);
    return asset && isCurrent(*asset);
}

// An unlisted path is left to the engine to resolve. A listed one gives its place in the data
// folder if it is current and an empty string if not, so callers must check for that.
std::string AssetDownloadManager::ReadyFile(const std::string& path) const
{
    const auto asset = findAsset(path);
    if (!asset)
        return engine::files().resolve(path);
    return isCurrent(*asset) ? context().system.dataFolder + path : std::string();
}

void AssetDownloadManager::SetProgressVisible(bool visible)
{
    _progressWanted = visible;
    _progress.setVisible(_progressWanted && _inFlight);
}

void AssetDownloadManager::SetUpdatesScheduled(bool scheduled)
{
    constexpr const char* Key = "AssetManager::update";
    constexpr float Interval = 0.1f;
    if (scheduled)
        engine::scheduler().schedule(&engine::director(), Key, Interval, [](float) { getInstance()->update(); });
    else
        engine::scheduler().unschedule(&engine::director(), Key);
}

void AssetDownloadManager::update()
{
    const std::vector<Delivery> deliveries = takeDeliveries();
    if (_queue.empty())
        _total = 0;
    else if (!_inFlight && !_suspended)
        startDownload(_queue.begin()->first);

    _progress.setVisible(_progressWanted && _inFlight);
    // The `min` keeps the unsigned difference from wrapping if more paths are queued than were
    // counted: a total of 5 with 3 queued gives 2, a total of 1 with 2 queued gives 0.
    _progress.setProgress(_total - std::min<size_t>(_total, _queue.size()), _total);

    // Last, since a callback may queue more.
    for (const auto& [callback, event] : deliveries) {
        if (callback)
            callback(event);
    }
}

// Takes the newest event first. Any event but Started and Progress ends its path and erases the
// entry, so older events of that path are dropped: a path queued twice with two AlreadyDownloaded
// events calls each of its two callbacks once.
std::vector<AssetDownloadManager::Delivery> AssetDownloadManager::takeDeliveries()
{
    std::vector<Delivery> deliveries;
    for (; !_events.empty(); _events.pop_back()) {
        const AssetEventObject& event = _events.back();
        const auto entry = _queue.find(event.path);
        if (entry == _queue.end())
            continue;
        for (const Callback& callback : entry->second)
            deliveries.emplace_back(callback, event);
        if (event.code != Code::Started && event.code != Code::Progress)
            _queue.erase(entry);
    }
    return deliveries;
}

void AssetDownloadManager::startDownload(const std::string& path)
{
    _events.push_back({Code::Started, path});
    const auto asset = findAsset(path);
    if (!asset) {
        logFatal(Tag, "[AssetDownloadManager]Not Found FileAssetDto: %s", path.c_str());
        _events.push_back({Code::NotListed, path});
        return;
    }
    if (!staysInsideFolder(path))
        return fail(path, NoStatus, "the path leaves the data folder");

    _inFlight = true;
    // The listing is captured as it was when requested, and `store` records that `updated_at`. If
    // the list moves on during the download, the file counts as stale afterwards.
    API::AssetDownloadRequest(path, asset->updated_at)
        .send(
            [this, asset](bool ok, const std::string&, const std::string& bytes, int status, const std::string& error) {
                _inFlight = false;
                if (ok)
                    store(*asset, bytes);
                else
                    fail(asset->path, status, error);
            });
}

void AssetDownloadManager::store(const Dto::FileAssetDto& asset, const std::string& bytes)
{
    const std::string file = context().system.dataFolder + asset.path;
    // Checked before it is written: downloaded files shadow packaged ones, so a damaged one would be used.
    if (!asset.md5sum.empty() && asset.md5sum != QVN::Helper::CryptoHelper::MD5(bytes)) {
        logFatal(Tag, "HashError:%s", asset.path.c_str());
        _suspended = true;
        _events.push_back({Code::HashMismatch, asset.path, file, asset.updated_at});
        return;
    }
    if (!engine::FileSystem::write(file, bytes))
        return fail(asset.path, NoStatus, "the file cannot be written");
    // Recorded only once the write has succeeded, since `isCurrent` would otherwise report a file
    // that is not there.
    DownloadedFileAssetRepository::getInstance()->AddAssetData(asset.path, asset.updated_at);
    _events.push_back({Code::Downloaded, asset.path, file, asset.updated_at});
}

// Leaves `_inFlight` alone, so it must be false by now; while it is true `update` starts nothing.
void AssetDownloadManager::fail(const std::string& path, int status, const std::string& reason)
{
    logWarning(Tag, "Asset Download Failed. File:%s Code:%d, Msg:%s", path.c_str(), status, reason.c_str());
    _suspended = true;
    _events.push_back({Code::Failed, path});
}

} // namespace QVN::Model::Assets
