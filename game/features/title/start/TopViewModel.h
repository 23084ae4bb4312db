// The title's calls to the server, its two downloads, and the cache clear.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/UserDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace engine {
class Node;
}

namespace QVN::Model::Dto {
struct HunterLiteDto;
}

namespace QVN::ViewModel {

class TopViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<TopViewModel> {
public:
    using Result = Model::Dto::ErrorCodeDto;
    using Done = std::function<void(bool ok, const Result&)>;
    using LoginDone = std::function<void(bool ok, const Model::Dto::UserDto&, const Result&)>;
    using HunterDone = std::function<void(bool ok, const Model::Dto::HunterLiteDto&, const Result&)>;

    bool haveLoginToken() const;
    void requestRegister(Done done);
    /// A successful login also starts the fetch of every table.
    void requestLogin(LoginDone done);
    void requestLoginOnly(LoginDone done);
    /// Reports only a success, and only while `scene` is on stage.
    void requestHunterGet(HunterDone done, uint32_t hunterId, engine::Node* scene);
    void communityTokenCreateRequest(Done done);
    /// The address is empty when no token could be had.
    void GetCommunityURL(std::function<void(const std::string& url)> done);

    // Both are true when files were queued, and false, after `done`, when none was missing.
    bool assetDownload(DownloadProgress progress, DownloadDone done, DownloadError failed);
    bool avatarMakeAssetDownload(DownloadProgress progress, DownloadDone done, DownloadError failed);

    /// Empties the tables and the downloads. The account stays.
    void cacheClear();

private:
    Model::Dto::UserDto _user;
    std::string _communityToken;
};

} // namespace QVN::ViewModel
