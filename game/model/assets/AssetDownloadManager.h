// Downloads the files that "file_assets" lists, one at a time, and checks each against its digest.
//
// Callbacks run only inside `update`, never inside the call that queues them. A failed or corrupt download suspends
// the queue until someone resumes it. Main thread only, except the static archive operations.
#pragma once

#include "game/base/Singleton.h"
#include "game/model/assets/AssetProgressLayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace QVN::Model::Dto {
struct FileAssetDto;
}

namespace QVN::Model::Assets {

struct AssetEventObject {
    /// Every code but `Started` and `Progress` is the last for its path.
    enum class EventCode { Started, Downloaded, AlreadyDownloaded, Failed, NotListed, Progress, HashMismatch };

    EventCode code = EventCode::Started;
    std::string path;
    std::string filePath; ///< The local file, if there is one.
    uint32_t version = 0;
};

class AssetDownloadManager : public QVN::Helper::Singleton<AssetDownloadManager> {
public:
    using Callback = std::function<void(const AssetEventObject&)>;

    AssetDownloadManager();
    virtual ~AssetDownloadManager();

    /// `force` downloads a file even if this version of it has been downloaded before.
    void AddDownloadQueue(const std::string& path, const Callback& callback, bool force, bool resume);
    /// Also resumes the queue.
    void AddDownloadQueues(const std::vector<std::string>& paths, const Callback& callback, bool force);
    /// The callbacks are dropped uncalled. A download in flight goes on.
    void ClearQueues();
    /// Counts `ClearQueues`, so that one who waits can tell that its callback was dropped.
    unsigned clearings() const { return _clearings; }
    void ClearQueue(const std::string& path) { _queue.erase(path); }

    /// Delivers events, newest first, and starts the next download. Called ten times a second.
    void update();
    /// Starts or stops those calls.
    static void SetUpdatesScheduled(bool scheduled);

    void DownloadResume() { _suspended = false; }
    bool IsDownloadSuspended() const { return _suspended; }
    bool IsDownloaded(const std::string& path) const;
    /// The local file of an asset that needs no download now, or nothing.
    std::string ReadyFile(const std::string& path) const;
    void SetProgressVisible(bool visible);
    void SetProgressCovered(std::function<bool()> covered) { _progress.setCovered(std::move(covered)); }

    static std::string getFileName(const std::string& path);
    static bool IsZipExtension(const std::string& path);
    /// After a failure, the entries written so far stay, and none is ever written in part. An archive that would write
    /// outside `folder`, or holds an entry of a method that is not read here, writes nothing.
    static bool UnZip(const std::string& zipPath, const std::string& folder);
    /// `finished` runs on the main thread.
    static void AsyncUnZip(const std::string& zipPath, const std::string& folder, std::function<void(bool)> finished);
    static bool ExistsInZip(const std::string& zipPath, const std::string& name);
    static bool ExtractionZipAtFilePath(const std::string& zipPath, const std::string& name, std::vector<char>& bytes);

    // For tests alone: what a process that plays several games in a row does between them.

    /// The files that the earlier game asked for, whose answers would look for them in the next game's folder.
    void forgetTheGame() { ClearQueues(); }

private:
    using Code = AssetEventObject::EventCode;
    using Delivery = std::pair<Callback, AssetEventObject>;

    std::vector<Delivery> takeDeliveries();
    void startDownload(const std::string& path);
    void store(const Dto::FileAssetDto& asset, const std::string& bytes);
    void fail(const std::string& path, int status, const std::string& reason);

    std::unordered_map<std::string, std::vector<Callback>> _queue;
    std::vector<AssetEventObject> _events;
    unsigned _total = 0; ///< Downloads since the queue was last empty.
    unsigned _clearings = 0;
    bool _inFlight = false;
    bool _suspended = false;
    bool _progressWanted = true;
    AssetProgressLayer _progress;
};

} // namespace QVN::Model::Assets
