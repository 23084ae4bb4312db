#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

#include <memory>

namespace engine {
class BitmapText;
class Button;
class LoadingBar;
} // namespace engine

namespace QVN::Model::Assets {
struct AssetEventObject;
}

namespace QVN::View {

/// A modal dialog that fetches every asset in one go. Its close button removes it.
class BulkDownloadView : public BaseLayer, public HoldsLayout<BulkDownloadView> {
public:
    static constexpr const char* Layout = "Common/BulkDownloadLayer.csb";
    static BulkDownloadView* create() { return engine::make<BulkDownloadView>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// `onComplete` runs only if no file has failed. `onError` hears whether the file was corrupt.
    void startDownload(std::function<void()> onComplete, std::function<void(float percent)> onProgress,
                       std::function<void(bool corrupt)> onError);
    /// The downloader is shared, so this also drops what other screens have queued.
    void stopDownload();
    void updateProgress(float percent);
    /// Unpacks a downloaded file of the current run and counts it; an archive that does not unpack counts as corrupt.
    void asyncUnzip(const Model::Assets::AssetEventObject& downloaded) { _install(_run, downloaded); }

private:
    struct Run;

    static void _onEvent(const std::weak_ptr<Run>& run, const Model::Assets::AssetEventObject& event);
    static void _install(const std::weak_ptr<Run>& run, const Model::Assets::AssetEventObject& downloaded);
    void _toggle();
    void _report(const std::string& title, const std::string& message);
    void _showButton();

    std::shared_ptr<Run> _run; ///< Null while idle.
    engine::Button* _downloadButton = nullptr;
    engine::LoadingBar* _progressBar = nullptr;
    engine::BitmapText* _progressLabel = nullptr;
};

} // namespace QVN::View
