// The title. Start registers if need be, logs in, waits for the tables, downloads what the next screens need and hands
// over to the tutorial router.
#pragma once

#include "game/base/Event.h"
#include "game/features/title/start/TopViewModel.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/web/WebDialogs.h"

namespace engine {
class Timeline;
}

namespace QVN {

class TopScene : public BaseScene, public System::EventListener, public HoldsLayout<TopScene> {
public:
    static constexpr const char* Layout = "Top/TopScene.csb";

    static engine::Scene* createScene() { return sceneHolding(engine::make<TopScene>()); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

    using BaseScene::update;

private:
    /// Each frame: once the downloads are done, the router.
    void update();

    using Result = Model::Dto::ErrorCodeDto;

    void bindButtons(engine::Node* panel);
    void playLoopAnime(engine::Timeline* timeline);
    void updateReviewModeView();

    void startButtonTap();
    void loginRequest();
    void onLoggedIn(const Model::Dto::UserDto& user);
    void sendtHunterGetRequest();
    // These two only choose the download; the router changes the screen.
    void gotoAvatarMakingScene() { _avatarMakingNeeded = true; }
    void gotoMyPageScene() { _avatarMakingNeeded = false; }

    void gotoDownload();
    void onDownloaded();
    void onDownloadFailed(bool corrupt);
    void showDownloadLayer();
    void finish();

    void allDownloadButtonTap();
    void cacheClearDialog();
    void restoreBackupButtonTap(BackupRestoreView::ViewTypes type);
    void loginRegist(const ViewModel::TopViewModel::Done& done);
    void openCommunity();

    std::shared_ptr<ViewModel::TopViewModel> _viewModel = std::make_shared<ViewModel::TopViewModel>();
    engine::Node* _downloadLayer = nullptr;
    engine::Node* _communityButton = nullptr;
    engine::Node* _continueButton = nullptr;
    engine::Node* _backupButton = nullptr;
    bool _buttonsEnabled = false; ///< From the end of the intro.
    bool _avatarMakingNeeded = false;
    bool _downloadFailed = false;
    bool _cacheClearing = false;
    bool _done = false;
};

} // namespace QVN
