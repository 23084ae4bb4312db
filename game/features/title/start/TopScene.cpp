/*
 * Shows the title and takes the player from a tap on Start to the next scene. loginRequest
 * registers first if there is no token, then logs in, and onLoggedIn branches on whether the user
 * has a hunter. When the AllFetchComplete event reports success, HandleEvent starts the download,
 * whose end leads to finish. finish merely sets `_done`, and the next frame's update replaces the
 * scene. `_avatarMakingNeeded` picks the smaller path throughout: its own download, no news and no
 * hunter fetch. `_buttonsEnabled` holds back the bound buttons until the opening clip ends or is
 * skipped.
 */
#include "game/features/title/start/TopScene.h"

#include "game/base/EventSystem.h"
#include "game/base/QVNUserDefault.h"
#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/title/TutorialScene.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/caches/NewsManager.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/download/BulkDownloadView.h"
#include "game/ui/download/DownloadLayer.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {
namespace {

constexpr const char* UpdateKey = "TopScene::update";
constexpr auto AllFetchComplete = Model::VersionDataManager::AllFetchCompleteEventCategoryId;

} // namespace

bool TopScene::init()
{
    if (!BaseScene::init())
        return false;
    // Must come before the layout is built and match the format in which SplashScene decoded these
    // pictures, or that early work is lost.
    engine::Texture::setDefaultFormat(engine::Texture::Format::Rgba8);
    Node* layout = createLayout();
    auto* panel = childOf<engine::Widget>(layout, "Panel_1");
    if (!panel)
        return false;
    addChild(layout);

    engine::Timeline* timeline = playClip(layout, Layout, "title_01");
    if (timeline)
        timeline->setClipEndCallback("title_01", [this, timeline] { playLoopAnime(timeline); });
    // A tap skips the opening clip. Without a timeline no clip end arrives, and this tap is then
    // what enables the buttons.
    panel->setClickListener([this, timeline](engine::Widget*) { playLoopAnime(timeline); });

    if (auto* version = panel->getChildByName<engine::Text>("TextVersion")) {
        version->setOutline({0, 0, 0}, 1);
        version->setString("バージョン:" + GetQVNAppVersion());
    }
    // Counts as a first run when nothing is saved; NameInputScene stores false once a hunter
    // exists. One of the two nodes shows, never both.
    const bool firstRun = Helper::QVNUserDefault::LoadData(Helper::QVNUserDefault::FirstRun, true);
    Maybe::setVisible(childOf(panel, "NewGameNode"), firstRun);
    Maybe::setVisible(childOf(panel, "ContinueNode"), !firstRun);
    bindButtons(panel);
    updateReviewModeView();
    return true;
}

void TopScene::bindButtons(Node* panel)
{
    // `action` is a method followed by its arguments, so one helper serves plain handlers and
    // restoreBackupButtonTap with its page type. A missing button gives null, which is passed on
    // to the caller.
    const auto bind = [this, panel](std::string_view path, auto... action) {
        auto* button = childOf<View::ButtonView>(panel, path);
        if (button) {
            button->pressAction = weakly(this, [this, action...] {
                // Tested at the tap, not when binding, so the buttons can be bound before the clip
                // has ended.
                if (_buttonsEnabled)
                    weakly(this, action...)();
            });
        }
        return button;
    };
    bind("NewGameNode/BtnStart1", &TopScene::startButtonTap);
    bind("ContinueNode/BtnStart2", &TopScene::startButtonTap);
    bind("ContinueNode/BtnDownload", &TopScene::allDownloadButtonTap);
    bind("BtnCacheClear", &TopScene::cacheClearDialog);
    _continueButton = bind("NewGameNode/BtnContinue", &TopScene::restoreBackupButtonTap, BackupRestoreView::TakeOver);
    _backupButton = bind("ContinueNode/BtnBackup", &TopScene::restoreBackupButtonTap, BackupRestoreView::Backup);
    _communityButton = bind("BtnCommunity", &TopScene::openCommunity);
}

void TopScene::playLoopAnime(engine::Timeline* timeline)
{
    // Reached from both the clip's end and a tap. The first call turns the flag on and starts the
    // loop; later ones find it set and don't restart the animation.
    if (!std::exchange(_buttonsEnabled, true) && timeline)
        timeline->play("title_02loop", true);
}

void TopScene::updateReviewModeView()
{
    const Model::SystemContext& system = Model::context().system;
    Maybe::setVisible(_continueButton, !system.isReviewMode);
    Maybe::setVisible(_backupButton, !system.isReviewMode);
    // Needs three things at once: with SNS enabled outside review mode but no login token, the
    // community button stays hidden while the other two are allowed.
    Maybe::setVisible(_communityButton, system.isSnsEnabled && !system.isReviewMode && _viewModel->haveLoginToken());
}

void TopScene::onEnter()
{
    BaseScene::onEnter();
    // Paired with the removal in onExit, so the global events don't keep a scene that has left the
    // stage.
    Model::globalEvents().AddListener(this, AllFetchComplete);
    schedule(UpdateKey, 0, [this](float) { update(); });
    SoundController::getInstance()->ChangeBGMSheet("Opening");
    SoundController::getInstance()->PlayBGM(BGMList::Title);
}

void TopScene::update()
{
    // The scene is replaced from the frame update because finish runs inside download and fetch
    // callbacks, which would otherwise pull down the scene they are still working in.
    if (_done)
        engine::director().replaceScene(TutorialScene::createScene());
}

void TopScene::onExit()
{
    unschedule(UpdateKey);
    Model::globalEvents().RemoveListener(this, AllFetchComplete);
    BaseScene::onExit();
}

// Logging in

void TopScene::startButtonTap()
{
    loginRequest();
}

void TopScene::loginRequest()
{
    // The key also keeps Start from being pressed again while the first login is on its way.
    sendRequest([this](const RequestEnd& end) {
        // Shared by both ways in, with or without a token.
        const auto logIn = [this, end] {
            _viewModel->requestLogin(
                weakly(this, [this, end](bool ok, const Model::Dto::UserDto& user, const Result& result) {
                    if (end(ok, result))
                        onLoggedIn(user);
                }));
        };
        if (_viewModel->haveLoginToken())
            return logIn();
        // A successful registration doesn't call `end`, as the login that follows does so with its
        // own answer. A failed one ends the request here, since no login will come.
        _viewModel->requestRegister(weakly(this, [end, logIn](bool ok, const Result& result) {
            if (ok)
                logIn();
            else
                end(false, result);
        }));
    });
}

void TopScene::onLoggedIn(const Model::Dto::UserDto& user)
{
    startHeavyProcessLoading();
    // An id of 0 means that the account has no hunter yet.
    if (user.hunter_id != 0)
        sendtHunterGetRequest();
    else
        gotoAvatarMakingScene();
}

void TopScene::sendtHunterGetRequest()
{
    startShortLoading();
    _viewModel->requestHunterGet(weakly(this, &TopScene::gotoMyPageScene), Model::context().hunterId, this);
}

bool TopScene::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    // Null when the event carries no bool; such an event is passed over like one of another
    // category.
    const bool* fetched = System::payloadOf<bool>(event);
    if (event->GetCategoryId() != AllFetchComplete || !fetched)
        return true;
    if (!*fetched) {
        stopAllLoading();
        showMessageDialogOkOnly("通信エラー", "サーバーとの通信に失敗しました。\n[Code:0001]");
    } else if (!_downloadLayer) {
        // Reached only while no download layer is up, so a repeated fetch event during a download
        // doesn't start another.
        stopHeavyProcessLoading();
        gotoDownload();
    }
    return true;
}

// Downloading

void TopScene::gotoDownload()
{
    // Cleared for each attempt, so that the first failure of a retry is reported again.
    _downloadFailed = false;
    startShortLoading();
    if (!_avatarMakingNeeded)
        NewsManager::getInstance()->update(true, {});

    const auto done = weakly(this, &TopScene::onDownloaded);
    const auto failed = weakly(this, &TopScene::onDownloadFailed);
    // A true return brings up the download layer. On false the short loading indicator stays until
    // one of the two callbacks stops it.
    if (_avatarMakingNeeded ? _viewModel->avatarMakeAssetDownload({}, done, failed)
                            : _viewModel->assetDownload({}, done, failed))
        showDownloadLayer();
}

void TopScene::onDownloaded()
{
    // Replaces the "Opening" sheet chosen in onEnter, now that the download is through.
    SoundController::getInstance()->ChangeBGMSheet("ALL");
    // A player with a hunter waits for a fresh fetch of it before leaving; one without has nothing
    // to fetch.
    if (_avatarMakingNeeded)
        finish();
    else
        Model::HunterModel::getInstance()->ForceFetch(weakly(this, &TopScene::finish));
}

void TopScene::onDownloadFailed(bool corrupt)
{
    // Several files of one attempt may fail.
    if (std::exchange(_downloadFailed, true))
        return;
    stopShortLoading();
    showMessageDialogOkOnly("ダウンロード失敗",
                            corrupt ? "ダウンロードしたファイルの破損を検知しました。\nリトライを行います。"
                                    : "ダウンロードに失敗しました。\nリトライを行います。",
                            [this] {
                                // What is left of the failed attempt is cleared before
                                // gotoDownload queues its files again.
                                Model::Assets::AssetDownloadManager::getInstance()->ClearQueues();
                                gotoDownload();
                            });
}

void TopScene::showDownloadLayer()
{
    // The layer covers the buttons itself, and the indicator would keep the player from turning its pages.
    stopShortLoading();
    // A retry finds the layer still up and reuses it.
    if (!_downloadLayer)
        addChild(_downloadLayer = DownloadLayer::createDownloadLayer());
}

void TopScene::finish()
{
    stopShortLoading();
    _done = true;
}

// The other buttons

void TopScene::allDownloadButtonTap()
{
    addChild(View::BulkDownloadView::create());
}

void TopScene::cacheClearDialog()
{
    showMessageDialog("キャッシュクリア",
                      "キャッシュデータの削除を行いますか？\nファイルのダウンロードをもう一度行います。", {}, [this] {
                          // Confirming twice clears once. The flag isn't reset, since the scene is
                          // left right after.
                          if (std::exchange(_cacheClearing, true))
                              return;
                          // The cache goes before the restart, because the splash screen
                          // initializes the version data anew.
                          _viewModel->cacheClear();
                          Routes::leaveFor(Routes::splash());
                      });
}

void TopScene::restoreBackupButtonTap(BackupRestoreView::ViewTypes type)
{
    // The page opens only after a login has succeeded, registering first if need be; on failure
    // `end` returns false and the title stays as it is.
    sendRequest([this, type](const RequestEnd& end) {
        loginRegist(weakly(this, [this, type, end](bool ok, const Result& result) {
            if (!end(ok, result))
                return;
            if (BackupRestoreView* page = BackupRestoreView::create(type)) {
                page->setCloseCallback([page] { page->removeFromParent(); });
                addChild(page);
            }
        }));
    });
}

// Like loginRequest, but it uses requestLoginOnly and drops the user, so onLoggedIn doesn't run
// and the player stays on the title. `done` hears the login's answer, or false with the
// registration's result if that failed.
void TopScene::loginRegist(const ViewModel::TopViewModel::Done& done)
{
    const auto logIn = [this, done] {
        _viewModel->requestLoginOnly(
            [done](bool ok, const Model::Dto::UserDto&, const Result& result) { done(ok, result); });
    };
    if (_viewModel->haveLoginToken())
        return logIn();
    _viewModel->requestRegister(
        weakly(this, [logIn, done](bool ok, const Result& result) { ok ? logIn() : done(false, result); }));
}

void TopScene::openCommunity()
{
    startShortLoading();
    _viewModel->GetCommunityURL(weakly(this, [this](const std::string& url) {
        // Stopped before the outcome is examined, so the indicator goes away on success and
        // failure alike. An empty address stands for failure.
        stopShortLoading();
        if (url.empty())
            showMessageDialogOkOnly("通信エラー", "コミュニティーサイトへのログインに失敗しました");
        else
            Helper::Platform::openURL(url);
    }));
}

} // namespace QVN
