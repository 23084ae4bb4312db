/*
 * Leads a new hunter through two steps that share one pattern: start a download, then record the
 * step and go back to the router. In the first the end of the opening decides and the download
 * merely runs behind it; in the second the end of the download decides. A failure in either clears
 * the queues and shows a dialog, whose OK starts another attempt.
 */
#include "game/features/title/story/FirstStoryScenes.h"

#include "game/features/title/story/OpeningScene.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/ui/Routes.h"
#include "game/ui/download/DownloadLayer.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::Assets::AssetDownloadManager;

void FirstAssetsScene::download(std::shared_ptr<ViewModel::BaseViewModel> viewModel, Callback done, Callback retry)
{
    const auto failed = [this, retry = std::move(retry)](bool corrupt) {
        // Without its view model the attempt reports no second failure.
        _viewModel.reset();
        AssetDownloadManager::getInstance()->ClearQueues();
        showMessageDialogOkOnly("エラー",
                                corrupt ? "ダウンロードしたファイルの破損を検知しました。\nリトライを行います。"
                                        : "ダウンロード中にエラーが発生しました。\nリトライを行います。",
                                retry);
    };
    _viewModel = std::move(viewModel);
    _viewModel->requiredAssetDownload({}, std::move(done), weakly(this, failed));
}

void FirstAssetsScene::finishStep(TutorialAchivementId::Enum step, const char* scheduleKey)
{
    // The step can end while init() is still running, for instance when the opening cannot be
    // created. The delay of 0 puts off the scene change until then. The step is recorded before
    // the router is made, so that the router already finds it achieved.
    scheduleOnce(scheduleKey, 0, [step] {
        TutorialAchievementManager::getInstance()->achieve(step);
        engine::director().replaceScene(Routes::tutorialRouter());
    });
}

bool FirstStoryScene::init()
{
    if (!BaseScene::init())
        return false;
    AssetDownloadManager::getInstance()->SetProgressVisible(false);
    assetDownload();
    if (OpeningLayer* opening = OpeningLayer::create(weakly(this, &FirstStoryScene::onOpeningEnded)))
        addChild(opening);
    else
        onOpeningEnded();
    return true;
}

void FirstStoryScene::assetDownload()
{
    // There is no `done`, since a finished download changes nothing on this screen. The retry
    // repeats only the download, and the opening plays on.
    download(std::make_shared<ViewModel::FirstStoryViewModel>(), {}, weakly(this, &FirstStoryScene::assetDownload));
}

void FirstStoryScene::onOpeningEnded()
{
    // Whatever is still queued is given up here, so the player never waits for it behind a
    // finished opening.
    AssetDownloadManager::getInstance()->ClearQueues();
    finishStep(TutorialAchivementId::FirstStory, "FirstStoryScene::init");
}

bool FirstDownloadScene::init()
{
    if (!BaseScene::init())
        return false;
    AssetDownloadManager::getInstance()->SetProgressVisible(true);
    // Here a retry replaces the whole scene, so init() runs again and starts with a fresh view
    // model and download layer.
    download(std::make_shared<ViewModel::FirstDownloadViewModel>(),
             weakly(this, [this] { finishStep(TutorialAchivementId::FirstDownload, "FirstDownloadScene::init"); }),
             [] { engine::director().replaceScene(createScene()); });
    addChild(DownloadLayer::createDownloadLayer());
    return true;
}

} // namespace QVN
