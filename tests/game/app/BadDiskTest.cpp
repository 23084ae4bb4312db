// A save folder that takes no more gives an error, and the road goes on once it does again.
// Permissions do not bind root, so a disk is filled by a limit on file sizes, and a path is blocked by a file in a
// folder's place or the other way round.

#include "game/base/QVNUserDefault.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/Routes.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/io/TaskPool.h"
#include "platform/engine/scene/Director.h"
#include "tests/game/app/SearchesLogs.h"
#include "tests/game/app/Traveller.h"
#include "tests/support/server/ApiClient.h"
#include "tools/drive/Sight.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FileSystem;

// While one of these lives, the process may not write a byte to a regular file, so every store in
// the test fails as on a full disk. The limit holds for the whole process, including a server that
// runs inside it.
class FullDisk {
public:
    FullDisk()
    {
        // Passing the limit raises SIGXFSZ, whose default action ends the process. With the signal
        // ignored, the write fails with an error that the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_before);
        // Only the soft limit falls to zero. A process without privileges cannot raise its hard
        // limit again, so lowering that one too would make the destructor's restore fail.
        const rlimit nothing{0, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &nothing);
    }
    // A copy's destructor would lift the limit while the first object still stands for a full
    // disk.
    FullDisk(const FullDisk&) = delete;
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &_before); }

private:
    rlimit _before{};
};

// The tests block a path or fill the disk, expect the refusal, clear the obstacle and let the same
// traveller go on.
class BadDisk : public SearchesLogs {
protected:
    /// Even a player who accepts the error and tries again gets no further.
    static void expectRefusal(Traveller& traveller, const std::string& scene, const std::string& text)
    {
        // The first dialog is waited for before the count is read. If the count is then 1, the
        // walk goes on until it is at least 3 with a dialog in front, so the error has come back
        // after being accepted.
        traveller.walkTo("SimpleDialogLayer");
        const int before = traveller.dialogs();
        traveller.walkUntil([&] { return traveller.dialogs() > before + 1 && Traveller::sees("SimpleDialogLayer"); });
        EXPECT_TRUE(Traveller::sees(scene));
        EXPECT_FALSE(drive::findByText(text).empty()) << text;
    }

    // Hides the base's member of the same name with its path as a string. File names are appended
    // to it without a separator.
    const std::string folder = SearchesLogs::folder.path();
};

TEST_F(BadDisk, AFolderThatCannotBeMadeStopsTheStart)
{
    // A plain file stands where the parent folder of "save" would have to be, which stops root as
    // well.
    FileSystem::write(folder + "file", "");
    EXPECT_THROW(Traveller(folder + "file/save"), std::runtime_error);
}

TEST_F(BadDisk, NobodyPlaysOnAnAccountThatCannotBeStored)
{
    // A plain file takes the name, so no folder can be made there until it is removed below.
    FileSystem::write(folder + "host", "");
    Traveller traveller(folder);
    expectRefusal(traveller, "SplashScene", "ハンター情報の取得に失敗しました");
    FileSystem::remove(folder + "host");

    // The file has to go first, since a folder cannot be made under a name that is taken. No file
    // can then be written or renamed over that folder.
    FileSystem::remove(folder + "settings.dat");
    FileSystem::createFolder(folder + "settings.dat");
    traveller.walkTo("TopScene");
    expectRefusal(traveller, "TopScene", "データの保存に失敗しました");
    EXPECT_EQ(QVN::Helper::AccountHelper::getInstance()->getLoginToken(), "");
    FileSystem::remove(folder + "settings.dat");

    // The same traveller gets on without a restart, once the name is free again.
    traveller.walkTo("AvatarMakingScene");
}

TEST_F(BadDisk, TheTitleHoldsUntilEverythingIsStored)
{
    Traveller traveller(folder, "veteran");
    traveller.player().run("wait-scene TopScene\ntap-at 320 700\ntap-text ゲームスタート");
    // The disk fills only after a third archive has been asked for, so the failure falls among the
    // downloads and not before them.
    ASSERT_TRUE(traveller.player().runUntil([&] { return traveller.server().requestCount(".zip") > 2; }));
    {
        const FullDisk full;
        expectRefusal(traveller, "TopScene", "ダウンロード");
    }

    // This archive arrives, but one of its entries has no place.
    const std::string entry = folder + "qvn_data/res/Top/TopScene.csb";
    // A folder under the entry's own name keeps the unpacked file from being written.
    FileSystem::createFolder(entry);
    traveller.walkUntil([&] { return traveller.server().requestCount("res/Top.zip") > 0; });
    expectRefusal(traveller, "TopScene", "ダウンロード");
    FileSystem::remove(entry);

    traveller.walkHome();
    traveller.expectConverged();
}

TEST_F(BadDisk, TheDraftsOfAKilledGameAreClearedAtTheNextStart)
{
    // The child ends at once, which yields the id of a process that is certainly over.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its id and would look alive to a check by
    // process id.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const auto draftOf = [&](const std::string& file, pid_t writer) {
        // A draft's name carries its writer: for process 4242, "settings.dat" becomes
        // "settings.dat.4242-3.tmp".
        const std::string draft = folder + file + "." + std::to_string(writer) + "-3.tmp";
        FileSystem::write(draft, "half");
        return draft;
    };
    const std::string killed = draftOf("qvn_data/res/Top.zip", ended);
    const std::string killedAtTheTop = draftOf("settings.dat", ended);
    // This process is still running, so its draft may be in use and has to stay.
    const std::string running = draftOf("qvn_data/res/Home.zip", getpid());
    // Has the numbers and ".tmp" of a draft but does not end there, so it must be left alone.
    const std::string notADraft = folder + "notes.1-2.tmp.txt";
    FileSystem::write(notADraft, "mine");

    Traveller traveller(folder);
    traveller.walkTo("TopScene");
    // Lets the work handed to the task pool end, so that the checks do not run ahead of it.
    engine::tasks().finishWork();
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_FALSE(std::filesystem::exists(killedAtTheTop));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(notADraft));
}

TEST_F(BadDisk, ASettingOrATableThatCannotBeStoredIsReported)
{
    constexpr const char* Failed = "データの保存に失敗しました";
    Traveller traveller(folder, "veteran");
    traveller.walkHome();
    ASSERT_TRUE(drive::findByText(Failed).empty());

    // The home stores a setting as it opens. A full disk fails one write after another, under one dialog.
    FileSystem::remove(folder + "settings.dat");
    FileSystem::createFolder(folder + "settings.dat");
    engine::director().replaceScene(QVN::Routes::home());
    traveller.player().run(std::string("wait-text ") + Failed);
    // A second write fails while the first one's dialog is still open. It must not add another,
    // hence the count of exactly one below.
    QVN::Helper::QVNUserDefault::SaveData(QVN::Helper::QVNUserDefault::AutoBattle, true);
    traveller.player().run("frames 5");
    EXPECT_EQ(drive::findByText(Failed).size(), 1u);
    traveller.player().run("tap SimpleDialogLayer/BtnOk\nframes 5");
    EXPECT_TRUE(drive::findByText(Failed).empty());
    FileSystem::remove(folder + "settings.dat");

    // Rows that reach memory but not their file.
    QVN::Model::HunterModel::getInstance()->ForceFetch();
    {
        // The limit spans the whole fetch, up to the moment when the model calls its rows the
        // newest, and is lifted before the dialog is answered.
        const FullDisk full;
        ASSERT_TRUE(traveller.player().runUntil([] { return QVN::Model::HunterModel::getInstance()->isNewest(); }));
    }
    traveller.player().run(std::string("wait-text ") + Failed + "\ntap SimpleDialogLayer/BtnOk");
    traveller.walkHome();
    traveller.expectConverged();
}

TEST_F(BadDisk, TheServerAcknowledgesNothingThatItCannotStore)
{
    support::TestServer server;
    auto client = support::ApiClient::seeded(server);
    const auto greet = [&] { return client.post("/hunters/{h}/home"); };
    {
        const FullDisk full;
        // The request must fail as a whole. Had it used up the greeting, the second call would
        // find no news.
        EXPECT_FALSE(greet().ok());
    }
    EXPECT_EQ(greet().get<uint32_t>("news"), 1u) << "the day's greeting is still due";
}

} // namespace
