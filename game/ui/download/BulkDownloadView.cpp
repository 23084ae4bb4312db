/*
 * Downloads the listed asset files through the shared download manager and shows the progress,
 * with one button that both starts and aborts. A download is a Run object owned by the view; the
 * manager's events carry a weak reference to it, so dropping _run keeps late events from being
 * counted. An event goes through _onEvent(), and through _install() if the file needs installing,
 * to Run::finish(), which calls the progress, error or completion callback. For a download started
 * by the button, completion and failure both end in _report(), which stops the run and shows a
 * dialog.
 */
#include "game/ui/download/BulkDownloadView.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/base/sound/SoundController.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetInstallation.h"
#include "game/model/tables/FileAssetModel.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/dialogs/SimpleDialogLayer.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Button.h"

namespace QVN::View {

using Model::Assets::AssetDownloadManager;
using Model::Assets::AssetEventObject;
using Code = AssetEventObject::EventCode;

struct BulkDownloadView::Run {
    /// Counts a file for a run that may have ended.
    static void finish(const std::weak_ptr<Run>& run, Code code)
    {
        // The lock keeps the run alive until finish() returns, even when a callback stops the
        // download and clears _run; otherwise the callback would be destroyed while it runs.
        if (const auto alive = run.lock())
            alive->finish(code);
    }

    std::function<void()> onComplete;
    std::function<void(float)> onProgress;
    std::function<void(bool)> onError;
    size_t total = 0, finished = 0;
    bool failed = false;

    void finish(Code code)
    {
        // Failed files count here as well. With 200 files the third one gives 100 * 3 / 200 = 1.5,
        // which the view's label cuts to 1.
        Maybe::call(onProgress, 100.f * ++finished / total);
        if (code == Code::Failed || code == Code::HashMismatch) {
            // Stays set, so the remaining files can bring finished up to total without onComplete
            // being called.
            failed = true;
            Maybe::call(onError, code == Code::HashMismatch);
        } else if (finished == total && !failed) {
            Maybe::call(onComplete);
        }
    }
};

bool BulkDownloadView::init()
{
    if (!BaseLayer::init())
        return false;
    blockTouchesBehind(this);
    engine::Node* layout = createLayout();
    addChild(layout);

    engine::Node* frame = childOf(layout, "basePanel/download_frame_1");
    _downloadButton =
        dynamic_cast<engine::Button*>(onClick(frame, "DownloadButton", weakly(this, &BulkDownloadView::_toggle)));
    onClick(frame, "CloseButton", weakly(this, [this] {
                stopDownload();
                removeFromParent();
            }));
    _progressBar = childOf<engine::LoadingBar>(frame, "ProgressNode/LoadingBar");
    _progressLabel = childOf<engine::BitmapText>(frame, "ProgressNode/BitmapFontLabel");
    updateProgress(0);
    return true;
}

void BulkDownloadView::onEnter()
{
    BaseLayer::onEnter();
    // Hides the manager's own progress display while this view is on screen; onExit() turns it
    // back on.
    AssetDownloadManager::getInstance()->SetProgressVisible(false);
}

void BulkDownloadView::onExit()
{
    AssetDownloadManager::getInstance()->SetProgressVisible(true);
    BaseLayer::onExit();
}

void BulkDownloadView::updateProgress(float percent)
{
    if (_progressBar)
        _progressBar->setPercent(percent);
    Maybe::setString(_progressLabel, std::to_string(int(percent)));
}

void BulkDownloadView::startDownload(std::function<void()> onComplete, std::function<void(float)> onProgress,
                                     std::function<void(bool)> onError)
{
    bool isNewest = false;
    std::vector<std::string> paths;
    for (const auto& [path, asset] : Model::FileAssetModel::getInstance()->GetFileAssets(isNewest))
        paths.push_back(path);

    if (_run)
        stopDownload();
    // The total is fixed here. The manager gets only a weak reference, so its queue does not keep
    // a stopped run alive.
    _run = std::make_shared<Run>(Run{std::move(onComplete), std::move(onProgress), std::move(onError), paths.size()});
    AssetDownloadManager::getInstance()->AddDownloadQueues(paths, std::bind_front(&_onEvent, std::weak_ptr(_run)),
                                                           false);
    _showButton();
}

void BulkDownloadView::stopDownload()
{
    // Comes before _showButton(), which picks the picture by whether there is a run.
    _run = nullptr;
    AssetDownloadManager::getInstance()->ClearQueues();
    _showButton();
}

void BulkDownloadView::_onEvent(const std::weak_ptr<Run>& run, const AssetEventObject& event)
{
    if (run.expired())
        AssetDownloadManager::getInstance()->ClearQueues();
    // A file that needs installing is counted when the installation ends, not when the download
    // does. Started and Progress are left out because they do not mark the end of a file.
    if (Model::Assets::needsInstalling(event))
        _install(run, event);
    else if (event.code != Code::Started && event.code != Code::Progress)
        Run::finish(run, event.code);
}

void BulkDownloadView::_install(const std::weak_ptr<Run>& run, const AssetEventObject& downloaded)
{
    // A failed installation is passed on as HashMismatch, so onError receives true.
    Model::Assets::installAsset(downloaded,
                                [run](bool ok) { Run::finish(run, ok ? Code::Downloaded : Code::HashMismatch); });
}

void BulkDownloadView::_toggle()
{
    SoundController::ButtonSE();
    if (_run)
        return stopDownload();
    updateProgress(0);
    // The callbacks hold a plain this; they are stored in the run, which the view owns.
    startDownload([this] { _report("完了", "一括ダウンロードが完了しました。"); },
                  [this](float percent) { updateProgress(percent); },
                  [this](bool corrupt) {
                      _report("ダウンロードエラー", corrupt ? "ダウンロードしたファイルの破損を検知しました。"
                                                            : "ファイルのダウンロードに失敗しました。");
                  });
}

void BulkDownloadView::_report(const std::string& title, const std::string& message)
{
    // At once, so that a second failure does not stack a second dialog.
    stopDownload();
    // The downloader suspends itself after a failure.
    AssetDownloadManager::getInstance()->DownloadResume();
    if (auto* dialog = SimpleDialogLayer::create(SimpleDialogLayer::TypeOk, title, message)) {
        dialog->setCloseCallback([dialog](SimpleDialogLayer::DialogButtonType) { dialog->removeFromParent(); });
        addChild(dialog);
    }
}

void BulkDownloadView::_showButton()
{
    if (_downloadButton)
        _downloadButton->loadTextureNormal(_run ? "images/Common/Download/download_abort.png"
                                                : "images/Common/Download/download_start.png");
}

} // namespace QVN::View
