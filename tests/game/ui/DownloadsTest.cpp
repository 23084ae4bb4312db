/*
 * Exercises downloads and loading against the local server, from the view model's request and its
 * callbacks up to the views that show them. The fixture cuts the file index down to one archive
 * and one picture, so a full run fetches two files. Outcomes are appended as words to one string,
 * which lets a test check both their number and their order.
 */
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/tables/FileAssetModel.h"
#include "game/records/ErrorCodeDto.h"
#include "game/render/LoadingTask.h"
#include "game/ui/download/BulkDownloadView.h"
#include "game/ui/download/DownloadScene.h"
#include "game/ui/download/LoadingScene.h"
#include "game/ui/viewmodel/BaseViewModel.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/widgets/Widget.h"
#include "server/local/LocalServer.h"
#include "tests/support/game/Device.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace {

using namespace QVN;
using Model::Assets::AssetDownloadManager;
using ViewModel::BaseViewModel;

const std::string Archive = "res/Debug.zip";
const std::string Unpacked = "res/Debug/DebugLayer.csb";
const std::string Picture = "banners/b_1.png";

class Downloads : public testing::Test, public support::Game {
protected:
    /// Leaves one archive and one plain file in the index.
    Downloads()
    {
        playAs();
        bool isNewest = false;
        std::string withdrawn;
        for (const auto& [path, asset] : Model::FileAssetModel::getInstance()->GetFileAssets(isNewest)) {
            if (path == Archive || path == Picture)
                files.push_back(asset);
            else
                withdrawn += (withdrawn.empty() ? "" : ",") + std::to_string(asset.id);
        }
        // The unwanted ids go in as a JSON array: ids 3 and 5 become "[3,5]", and no ids at all
        // still give a valid "[]".
        support::Device::apply(Model::TableId::FileAssets, UINT32_MAX, "[]", "[" + withdrawn + "]");
    }

    bool request()
    {
        // The result tells whether a download began. It is false when both files are already
        // there, and "done" is then heard before the call returns.
        return viewModel->assetDownload(
            files,
            [this](int done, int total) {
                progress = {done, total};
            },
            [this] { heard += "done "; }, [this](bool corrupt) { heard += corrupt ? "corrupt " : "failed "; });
    }

    static bool onDevice(const std::string& path)
    {
        return engine::files().exists(Model::context().system.dataFolder + path);
    }

    std::vector<Model::Dto::FileAssetDto> files;
    std::shared_ptr<BaseViewModel> viewModel = std::make_shared<BaseViewModel>();
    std::pair<int, int> progress;
    std::string heard;
};

TEST_F(Downloads, AFailedRequestNeverCompletesAndItsRetryCompletesOnce)
{
    // The fault is spent on the first attempt, so the same request succeeds the second time.
    server().addFault({.path = Archive, .status = 500});
    EXPECT_TRUE(request());
    frames(60);
    EXPECT_EQ(heard, "failed ");

    EXPECT_TRUE(request());
    frames(60);
    EXPECT_EQ(heard, "failed done ");
    EXPECT_EQ(progress, std::pair(2, 2));
    EXPECT_TRUE(onDevice(Unpacked) && onDevice(Picture) && !onDevice(Archive));

    EXPECT_FALSE(request());
    EXPECT_EQ(heard, "failed done done ");
}

TEST_F(Downloads, AnArchiveIsUnpackedSilentlyOnceItsViewModelIsGone)
{
    request();
    // Dropping the view model in mid-download silences its callbacks, yet the unpacking still has
    // to run.
    viewModel.reset();
    frames(60);
    EXPECT_EQ(heard, "");
    EXPECT_TRUE(onDevice(Unpacked));
}

TEST_F(Downloads, AnArchiveThatNobodyUnpackedIsNotTakenForPresent)
{
    AssetDownloadManager::getInstance()->AddDownloadQueues({Archive, Picture}, {}, false);
    frames(60);
    // The server holds no fault here, so a corrupt report can only come from this overwritten
    // file.
    engine::FileSystem::write(Model::context().system.dataFolder + Archive, "damaged");
    request();
    frames(60);
    EXPECT_EQ(heard, "corrupt ");
    request();
    frames(60);
    EXPECT_EQ(heard, "corrupt done ");
    EXPECT_TRUE(onDevice(Unpacked));
}

TEST_F(Downloads, BulkDownloadAbortsReportsACorruptFileAndCompletes)
{
    showNode(View::BulkDownloadView::create());
    // With updates off nothing can finish between the two taps, so the second one meets a running
    // download and aborts it.
    AssetDownloadManager::SetUpdatesScheduled(false);
    play("tap DownloadButton\n tap DownloadButton");
    AssetDownloadManager::SetUpdatesScheduled(true);
    frames(60);
    EXPECT_FALSE(onDevice(Unpacked) || onDevice(Picture));

    // Status 200 lets the transfer itself succeed, so the damage shows only at unpacking.
    server().addFault({.path = Archive, .status = 200, .body = "damaged"});
    play("tap DownloadButton\n wait-text 破損を検知\n frames 60\n expect-no-text 完了\n tap "
         "SimpleDialogLayer/ButtonView");
    play("tap DownloadButton\n wait-text 一括ダウンロードが完了しました。\n expect-text 100");
    EXPECT_TRUE(onDevice(Unpacked) && onDevice(Picture));
    play("tap SimpleDialogLayer/ButtonView\n tap CloseButton\n expect-no-node BulkDownloadView");
}

TEST(DownloadScreen, PagesFollowTheButtonsAndTheArrowsWrap)
{
    support::Game game;
    game.playAs();
    game.show(DownloadScene::createScene());
    game.play("expect-text 闇の龍\n tap Button_2\n frames 15\n expect-no-text 闇の龍");
    // The first tap returns to the opening page; the second wraps round to the page of Button_6,
    // whose button is disabled while its page shows.
    game.play("tap LeftButton\n frames 15\n expect-text 闇の龍\n tap LeftButton\n frames 15");
    EXPECT_FALSE(dynamic_cast<engine::Widget&>(*drive::findByPath("Button_6").at(0)).isEnabled());
}

// Counts down one step per update. Only exactly zero is done, so an update past the end would make
// the task unfinished again.
struct Steps : LoadingTask {
    explicit Steps(int count) : left(count) {}
    void update(float) override { --left; }
    bool isDone() override { return left == 0; }
    int left;
};

TEST(LoadingScreen, ReportsOneEnd)
{
    support::Game game;
    std::string heard;
    const auto load = [&](const std::shared_ptr<Steps>& task, std::optional<double> limit) {
        auto* screen = game.showNode(LoadingScene::createLayer());
        screen->setLoadingTask(
            task, [&](auto*) { heard += "done "; }, limit, [&](auto*) { heard += "late "; });
        // This task is done from the start, but the screen keeps to its first one, so "second"
        // must not be heard.
        screen->setLoadingTask(std::make_shared<Steps>(0), [&](auto*) { heard += "second "; });
        game.frames(10);
        return screen;
    };
    const auto quick = std::make_shared<Steps>(3), slow = std::make_shared<Steps>(3);
    load(quick, {});
    // A limit of -1 has passed before loading begins, so the slow task is given up with its 3
    // steps left.
    LoadingScene* screen = load(slow, -1);
    EXPECT_EQ(quick->left, 0);
    EXPECT_EQ(slow->left, 3);

    int hooked = 0;
    screen->updateHook = [&](float) { ++hooked; };
    game.frames(2);
    // Keeps the screen alive while it has no parent.
    const engine::Ref<LoadingScene> kept = screen;
    engine::Node* scene = screen->getParent();
    screen->removeFromParent(false);
    scene->addChild(screen);
    game.frames(2);
    // Leaving the scene clears the hook, so the two frames after the return add nothing to the
    // first two.
    EXPECT_TRUE(hooked == 2 && !screen->updateHook);
    EXPECT_EQ(heard, "done late ");
}

} // namespace
