/*
 * Drives the download queue, the zip expansion and the index of downloaded files against a test
 * server. A test puts bytes in the server's content folder, lists them in the FileAssets table
 * with a version and an MD5, and runs frames until the callbacks have reported. expand() follows
 * one archive from request to unpacked files, while recorder() notes how each queued file ended.
 * The index is a shared instance backed by a file in the data folder, and the task pool's Io queue
 * can hold its disk work back.
 */
#include "game/base/NodeHelper.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetHelper.h"
#include "game/model/assets/AssetInstallation.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/records/FileAssetDto.h"
#include "game/records/Json.h"
#include "platform/engine/io/TaskPool.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"
#include "tests/game/model/Archives.h"
#include "tests/support/game/Client.h"
#include "tests/support/platform/Stage.h"

#include <future>

namespace {

using namespace QVN::Model;
using namespace QVN::Model::Assets;
using namespace testing;
using engine::files;
using enum AssetEventObject::EventCode;

// OwnAssets comes before Client among the bases because options() uses its content folder, which
// must exist before the Client is constructed.
class Downloads : public Test, OwnAssets, public support::Client {
protected:
    Downloads() : Client(options()) {}

    static AssetDownloadManager& manager() { return *AssetDownloadManager::getInstance(); }

    // The counter serves as both row id and table revision: the first call gives row 1 at revision
    // 1, the next row 2 at revision 2. Listing a path again therefore adds a newer row beside the
    // old one.
    void list(const std::string& path, uint32_t version, const std::string& md5sum)
    {
        const Dto::FileAssetDto row{.id = ++_revision, .path = path, .updated_at = version, .md5sum = md5sum};
        apply(TableId::FileAssets, _revision, '[' + Dto::ToJson(row) + ']');
    }

    void offer(const std::string& path, const std::string& bytes, uint32_t version = 1)
    {
        engine::FileSystem::write(content.path() + "assets/" + path, bytes);
        list(path, version, QVN::Helper::CryptoHelper::MD5(bytes));
    }

    /// "done", or the error's code.
    std::string expand(const std::string& path)
    {
        // Outcomes are appended, so a second callback would show up, as in donedone. The lambdas
        // refer to these locals, which is why the closing callback is awaited before returning.
        std::string outcome;
        bool ended = false;
        AssetHelper::expandZip(
            path, dataFolder(), [&](const std::string&) { outcome += "done"; },
            [&](QVN::ErrorCategoryCodeId code) { outcome += QVN::getErrorCategoryCode(code); }, [&] { ended = true; });
        EXPECT_TRUE(runUntil([&] { return ended; }));
        return outcome;
    }

    AssetDownloadManager::Callback recorder()
    {
        return [this](const AssetEventObject& event) {
            if (event.code != Started)
                endings.push_back(event.code);
        };
    }

    std::vector<AssetEventObject::EventCode> endings;

private:
    uint32_t _revision = 0;
};

TEST_F(Downloads, AnArchiveIsFetchedOnceForEachVersion)
{
    offer("res/pack.zip", archiveOf({{"res/a.txt", "one"}}));
    EXPECT_EQ(expand("res/pack.zip"), "done");
    EXPECT_EQ(files().read(dataFolder() + "res/a.txt"), "one");
    EXPECT_FALSE(files().exists(dataFolder() + "res/pack.zip"));

    // Clear drops what is held in memory. The version is found again afterwards, so the second
    // expansion makes no request.
    Repository::DownloadedFileAssetRepository::getInstance()->Clear();
    EXPECT_EQ(expand("res/pack.zip"), "done");
    EXPECT_EQ(server().requestCount("pack.zip"), 1u);

    offer("res/pack.zip", archiveOf({{"res/a.txt", "two"}}), 2);
    EXPECT_EQ(expand("res/pack.zip"), "done");
    EXPECT_EQ(files().read(dataFolder() + "res/a.txt"), "two");
}

TEST_F(Downloads, TheIndexKeepsEveryRowThroughAClear)
{
    auto& index = *Repository::DownloadedFileAssetRepository::getInstance();
    // Holds the pool's disk queue back, as a slow disk would.
    std::promise<void> disk;
    engine::tasks().enqueue(engine::TaskPool::Queue::Io, [done = disk.get_future().share()] { done.wait(); });
    index.AddAssetData("res/kept.zip", 3);
    index.AddAssetData("p", 9);
    EXPECT_EQ(index.GetAssetTime("res/kept.zip"), 3u);
    // With the disk held back, the rows may not be written yet. Clear must not lose them, and both
    // are expected once the queue runs.
    index.Clear();
    disk.set_value();
    EXPECT_EQ(index.GetAssetTime("p"), 9u);
    EXPECT_EQ(index.GetAssetTime("res/kept.zip"), 3u);

    // The cache clear removes the file, and nothing brings a row back.
    engine::FileSystem::remove(dataFolder() + "downloaded_assets.data");
    index.Clear();
    engine::tasks().finishWork();
    // The queued work is done by now, so if an earlier write had brought the file back, the
    // lookups after this second Clear would find it. A path without a row has time 0.
    index.Clear();
    EXPECT_EQ(index.GetAssetTime("p"), 0u);
    EXPECT_EQ(index.GetAssetTime("res/kept.zip"), 0u);
}

TEST_F(Downloads, APlainFileCountsAsPresentOnlyOnceTheExtractorHasSeenIt)
{
    auto& index = *Repository::DownloadedFileAssetRepository::getInstance();
    const std::string file = dataFolder() + "res/plain.txt";
    engine::FileSystem::write(file, "plain");
    std::optional<bool> installed;
    installAsset({Downloaded, "res/plain.txt", file, 7}, [&](bool ok) { installed = ok; });
    // Straight after the call the time is still 0 and installed has no value: neither the index
    // nor the callback moves until frames run.
    EXPECT_EQ(index.GetAssetTime("res/plain.txt"), 0u);
    EXPECT_FALSE(installed);

    EXPECT_TRUE(runUntil([&] { return installed.has_value(); }));
    EXPECT_TRUE(installed.value_or(false));
    EXPECT_EQ(index.GetAssetTime("res/plain.txt"), 7u);
    EXPECT_EQ(files().read(file), "plain");
}

TEST_F(Downloads, ProgressShowsAboveTheSceneWhileFilesArrive)
{
    using QVN::Helper::NodeHelper::getChildByName;
    const support::Stage stage;
    engine::Node* overlay = engine::make<engine::Node>();
    engine::director().setNotificationNode(overlay);
    files().addSearchPath("assets/init_data/res");

    const std::vector<std::string> paths = {"a", "b", "c", "d"};
    for (const std::string& path : paths)
        offer(path, path);
    manager().AddDownloadQueues(paths, recorder(), false);
    // Keyed by the text, so the many frames that show the same count leave one entry. Each of the
    // four files adds 25 percent, and 4/4 is not expected because the layer is hidden by the time
    // the last file has ended.
    std::map<std::string, float> shown;
    EXPECT_TRUE(runUntil([&] {
        for (engine::Node* layer : overlay->getChildren()) {
            if (layer->isVisible())
                shown[getChildByName<engine::Text>(layer, "Progress/ProgressText")->getString()] =
                    getChildByName<engine::LoadingBar>(layer, "Progress/LoadingBar")->getPercent();
        }
        return endings.size() == paths.size();
    }));
    EXPECT_THAT(shown, ElementsAre(Pair("0/4", 0), Pair("1/4", 25), Pair("2/4", 50), Pair("3/4", 75)));
    EXPECT_FALSE(overlay->getChildren().front()->isVisible());
}

TEST_F(Downloads, WhatIsWrongIsRefused)
{
    offer("corrupt.zip", "not an archive");
    offer("climbs.zip", archiveOf({{"../escaped", "x"}}));
    offer("altered.zip", archiveOf({{"a", "x"}}));
    // Lists the archive again with a checksum that is not that of its bytes, which gives 1008.
    list("altered.zip", 1, std::string(32, '0'));
    list("absent.zip", 1, "");
    list("../outside.zip", 1, "");
    offer("blocked/a.zip", archiveOf({{"a", "x"}}));
    // A file of that name keeps the folder from being created, so the archive cannot be stored.
    engine::FileSystem::write(dataFolder() + "blocked", "a file where the folder should be");

    const std::map<std::string, std::string> Codes = {{"corrupt.zip", "1005"},    {"climbs.zip", "1005"},
                                                      {"altered.zip", "1008"},    {"absent.zip", "1004"},
                                                      {"../outside.zip", "1004"}, {"blocked/a.zip", "1004"}};
    for (const auto& [path, code] : Codes) {
        EXPECT_EQ(expand(path), code) << path;
        // Code 1005 comes from unpacking, after the archive was fetched and matched its checksum,
        // so such a file counts as downloaded. The other codes arise before that point.
        EXPECT_EQ(manager().IsDownloaded(path), code == "1005") << path;
    }
    EXPECT_EQ(server().requestCount("outside.zip"), 0u);
    EXPECT_FALSE(files().exists(dataFolder() + "../escaped"));
    EXPECT_FALSE(files().exists(dataFolder() + "a"));
    EXPECT_FALSE(files().exists(dataFolder() + "altered.zip")) << "it would shadow a packaged file";
}

TEST_F(Downloads, AFailureSuspendsTheQueueUntilItIsResumed)
{
    offer("a.png", "a");
    offer("b.png", "b");
    server().addFault({.path = ".png", .status = 500});
    manager().AddDownloadQueues({"a.png", "b.png"}, recorder(), false);
    frames(30);
    // The fault matches both names, yet a single failure is reported: b.png waits for the resume.
    // The failed file is not tried again, as the resume adds just one ending.
    EXPECT_THAT(endings, ElementsAre(Failed));

    manager().DownloadResume();
    frames(30);
    EXPECT_THAT(endings, ElementsAre(Failed, Downloaded));
}

TEST_F(Downloads, ARowThatVanishesDoesNotStallTheQueue)
{
    offer("gone.png", "a");
    offer("next.png", "b");
    manager().AddDownloadQueue("gone.png", recorder(), false, true);
    // Revision 9 deletes row 1, gone.png, after it was queued and before a frame has run. The file
    // ends as NotListed and the queue goes on.
    apply(TableId::FileAssets, 9, "[]", "[1]");
    frames(30);
    manager().AddDownloadQueues({"next.png", "next.png"}, recorder(), false);
    frames(30);
    EXPECT_THAT(endings, ElementsAre(NotListed, Downloaded, Downloaded));
    // Both requests for next.png are answered by one transfer, and gone.png is not asked for at
    // all.
    EXPECT_EQ(server().requestCount(".png"), 1u);
}

} // namespace
