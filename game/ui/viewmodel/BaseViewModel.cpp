/*
 * Finds which files a screen still lacks, has them downloaded and unpacked, and reports progress,
 * errors and completion to the callbacks of each request. assetDownload picks the files and hands
 * them to Downloads, which tracks one status per path: Queued, then Unpacking for archives, then
 * Finished. Requests of one view model share these statuses, so their figures are common and none
 * is done before all paths are finished. The queued callbacks hold Downloads by shared pointer, so
 * it can finish its work after the view model has told it to stop reporting.
 */
#include "game/ui/viewmodel/BaseViewModel.h"

#include "game/base/Maybe.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetInstallation.h"
#include "game/model/tables/FileAssetModel.h"

#include <map>
#include <set>

namespace QVN::ViewModel {

using Model::Assets::AssetDownloadManager;
using Model::Assets::AssetEventObject;

namespace {

// Each entry is matched against the start of a path, so a whole file name and a folder both work.
// "res/Gacha.zip" does not cover a path such as "res/Gacha_01.zip", which is why "res/Gacha_"
// stands beside it.
constexpr const char* RequiredPrefixes[] = {"res/__Dummy__.zip",
                                            "res/Common.zip",
                                            "res/Continue.zip",
                                            "res/Debug.zip",
                                            "res/Default.zip",
                                            "res/Equip.zip",
                                            "res/fonts.zip",
                                            "res/Friend.zip",
                                            "res/Gacha.zip",
                                            "res/Gacha_",
                                            "res/Guild.zip",
                                            "res/images/",
                                            "res/Library.zip",
                                            "res/Menu.zip",
                                            "res/Mission.zip",
                                            "res/Mypage.zip",
                                            "res/Profile.zip",
                                            "res/PvP.zip",
                                            "res/Quest.zip",
                                            "res/QuestBattle.zip",
                                            "res/QuestMap.zip",
                                            "res/QuestMaterial.zip",
                                            "res/QuestResult.zip",
                                            "res/Repair.zip",
                                            "res/Shop.zip",
                                            "res/Status.zip",
                                            "res/Top.zip",
                                            "res/Tutorial.zip",
                                            "res/font1.otf",
                                            "res/font2.ttf",
                                            "spritestudio/",
                                            "common/",
                                            "sounds/",
                                            "character/zevev_tutorial.zip",
                                            "character/zozazu_tutorial.zip",
                                            "avatar_motion.zip",
                                            "thumbnails/common/",
                                            "tips/",
                                            "gachas.zip"};

} // namespace

/// Outlives the view model while files are on their way, because an archive that arrives must still be unpacked.
class BaseViewModel::Downloads : public std::enable_shared_from_this<Downloads> {
public:
    struct Request {
        // A set, so a path listed twice in one request counts once.
        std::set<std::string> paths;
        DownloadProgress progress;
        DownloadDone done;
        DownloadError error;
        // Set by the first file of this request that fails, and never cleared. It withholds `done`
        // and lets the next start() remove the request.
        bool failed = false;
    };

    void start(const std::vector<std::string>& paths, Request request)
    {
        // A retry takes the place of the request that failed.
        std::erase_if(_requests, [](const auto& earlier) { return earlier->failed; });
        request.paths.insert(paths.begin(), paths.end());
        _requests.push_back(std::make_shared<Request>(std::move(request)));
        // A file that arrived just as the queue was cleared is never reported, and the retry does not ask for it.
        std::erase_if(_statusByPath,
                      [this](const auto& entry) { return entry.second == Status::Queued && !isAskedFor(entry.first); });
        // Only finished paths go back to Queued. A path still queued or being unpacked keeps its
        // status, and its one result then serves the new request too. A path seen for the first
        // time is created as Queued, the enum's zero value.
        for (const std::string& path : paths) {
            if (_statusByPath[path] == Status::Finished)
                _statusByPath[path] = Status::Queued;
        }
        // Comes after the statuses are set, so that an event finds its path Queued and is not
        // dropped by onEvent.
        AssetDownloadManager::getInstance()->AddDownloadQueues(
            paths, std::bind_front(&Downloads::onEvent, shared_from_this()), false);
    }

    void stopReporting()
    {
        // Clearing the list is not enough: finish() may be walking its own copy of it when a
        // callback destroys the view model, and the flag is what stops that loop from calling
        // further.
        _reporting = false;
        _requests.clear();
    }

private:
    enum class Status { Queued, Unpacking, Finished };
    using Code = AssetEventObject::EventCode;

    bool isAskedFor(const std::string& path) const
    {
        return std::ranges::any_of(_requests, [&](const auto& request) { return request->paths.contains(path); });
    }

    void onEvent(const AssetEventObject& event)
    {
        // A path that was asked for twice is reported twice.
        if (event.code == Code::Started || event.code == Code::Progress || _statusByPath[event.path] != Status::Queued)
            return;
        // Files with nothing to unpack end here, whether they arrived or failed, with the code
        // they came with.
        if (!Model::Assets::needsInstalling(event))
            return finish(event.path, event.code);
        // Set before the unpacking starts, so that a second report of the same path does not
        // unpack it again.
        _statusByPath[event.path] = Status::Unpacking;
        // The lambda keeps this object alive until the unpacking ends. An archive that cannot be
        // unpacked is reported like one with a wrong hash.
        Model::Assets::installAsset(event, [self = shared_from_this(), path = event.path](bool ok) {
            self->finish(path, ok ? Code::Downloaded : Code::HashMismatch);
        });
    }

    void finish(const std::string& path, Code code)
    {
        // A failed file is finished as well, so one failure does not hold back the other requests.
        // Finished paths stay in the map: after a batch of 2 files, a new batch of 3 others starts
        // its reports at 3 of 5.
        _statusByPath[path] = Status::Finished;
        const int total = int(_statusByPath.size());
        const int done = int(std::ranges::count(_statusByPath, Status::Finished, &Statuses::value_type::second));
        const bool failed = code == Code::Failed || code == Code::HashMismatch;

        // A copy, because a callback may ask again or destroy the view model.
        const auto requests = done == total ? std::exchange(_requests, {}) : _requests;
        // The copy shares its Request objects with _requests, so a failure marked here is still
        // known when the next file finishes.
        for (const auto& request : requests) {
            // Progress and errors go only to the requests that asked for this path, though the
            // figures count all paths.
            if (request->paths.contains(path) && _reporting) {
                request->failed |= failed;
                Maybe::call(request->progress, done, total);
                // _reporting is read again before each callback, because the one before it may
                // have destroyed the view model.
                if (failed && _reporting)
                    Maybe::call(request->error, code == Code::HashMismatch);
            }
            // Runs for each request that has not failed, even if the last file was not its own. If
            // request A waits for 2 files and B for 3 others, both are done at the fifth.
            if (done == total && !request->failed && _reporting)
                Maybe::call(request->done);
        }
    }

    using Statuses = std::map<std::string, Status>;
    Statuses _statusByPath;
    std::vector<std::shared_ptr<Request>> _requests;
    bool _reporting = true;
};

BaseViewModel::BaseViewModel() : _downloads(std::make_shared<Downloads>()) {}

BaseViewModel::~BaseViewModel()
{
    // Downloads may live on in the callbacks it handed out, so releasing the pointer alone would
    // not silence it.
    _downloads->stopReporting();
}

Model::GlobalContext* BaseViewModel::GetGlobalContext() const
{
    return &Model::context();
}

bool BaseViewModel::assetDownload(const std::vector<Model::Dto::FileAssetDto>& files, DownloadProgress progress,
                                  DownloadDone done, DownloadError error)
{
    std::vector<std::string> missing;
    for (const Model::Dto::FileAssetDto& file : files) {
        // A file that was downloaded but not yet unpacked is asked for again, because a screen
        // cannot use it as it is.
        if (!AssetDownloadManager::getInstance()->IsDownloaded(file.path) || Model::Assets::awaitsUnpacking(file.path))
            missing.push_back(file.path);
    }
    // `done` runs before this returns, so a caller must be ready for it during the call. An empty
    // list of files ends here too.
    if (missing.empty()) {
        Maybe::call(done);
        return false;
    }
    _downloads->start(missing, {{}, std::move(progress), std::move(done), std::move(error)});
    return true;
}

bool BaseViewModel::requiredAssetDownload(DownloadProgress progress, DownloadDone done, DownloadError error)
{
    std::vector<Model::Dto::FileAssetDto> files;
    for (const char* prefix : RequiredPrefixes)
        Model::FileAssetModel::getInstance()->AppendForwardMatchAssetDtos(prefix, files);
    return assetDownload(files, std::move(progress), std::move(done), std::move(error));
}

} // namespace QVN::ViewModel
