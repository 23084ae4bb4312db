// The base of every view model. A screen owns its view model through a shared pointer, and nothing is reported once
// that is gone.
#pragma once

#include "game/base/Noncopyable.h"
#include "game/base/SharedHelpers.h"
#include "game/base/Weakly.h"
#include "game/records/FileAssetDto.h"

#include <functional>
#include <vector>

namespace QVN::Model {
class GlobalContext;
}

namespace QVN::ViewModel {

class BaseViewModel : zadurodi::Noncopyable {
public:
    /// The figures cover every request of this view model.
    using DownloadProgress = std::function<void(int done, int total)>;
    using DownloadDone = std::function<void()>;
    using DownloadError = std::function<void(bool hashMismatch)>;

    BaseViewModel();
    virtual ~BaseViewModel();

    Model::GlobalContext* GetGlobalContext() const;

    /// Fetches and unpacks the files that are not on the device. False, after `done`, when there are none. A request
    /// that has reported an error never reports `done`: ask again to retry.
    bool assetDownload(const std::vector<Model::Dto::FileAssetDto>& files, DownloadProgress progress, DownloadDone done,
                       DownloadError error);
    /// The same for the files that every screen needs.
    bool requiredAssetDownload(DownloadProgress progress, DownloadDone done, DownloadError error);

private:
    class Downloads;

    std::shared_ptr<Downloads> _downloads;
};

} // namespace QVN::ViewModel
