/*
 * Exercises file lookup and replacement, settings kept on disk, and work handed to other threads,
 * using real folders and threads. Tests that write files do so in a TempSave made at their start.
 * In the pool tests PendingWork::waitForAll only waits for the work, while completions run when
 * the main thread calls runMainThreadJobs or steps the scheduler, so a test can look at the state
 * in between.
 */
#include "platform/engine/core/MainThread.h"
#include "platform/engine/core/ProcessReset.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/io/Settings.h"
#include "platform/engine/io/TaskPool.h"
#include "platform/engine/scene/Scheduler.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

#include <csignal>
#include <future>

#include <sys/resource.h>

namespace engine {
namespace {

using namespace std::literals;

TEST(FileSystem, SearchesInOrderAndSeesLaterDownloads)
{
    const support::TempSave save;
    FileSystem system;
    system.setRoot(save.path() + "data");
    system.addSearchPath("");
    system.addSearchPath("res");
    system.addSearchPath(save.path() + "shipped");

    EXPECT_EQ(system.read("a/b.txt"), std::nullopt);
    // The folders are filled from the last searched to the first, so each new file must hide the
    // one before it. The failed read above must not be remembered either, or the first round would
    // still find nothing.
    for (const std::string folder : {"shipped/", "data/res/", "data/"}) {
        save.write(folder + "a/b.txt", folder);
        EXPECT_EQ(system.read("a/b.txt"), folder);
    }
    EXPECT_EQ(system.resolve("a/b.txt"), save.path() + "data/a/b.txt");
    EXPECT_EQ(system.read(save.path() + "shipped/a/b.txt"), "shipped/");
    EXPECT_FALSE(system.exists("a"));
    EXPECT_FALSE(system.exists(""));
}

TEST(FileSystem, TheEnginesOwnStartsANewGameOfTheProcessWithTheFoldersOfANewProcess)
{
    const std::string writable = files().writablePath();
    const support::TempSave save;
    save.write("earlier.txt", "the earlier game's");
    // The root now leads nowhere, so the file can be found only through a search path, which the
    // reset has to drop along with the root.
    files().setRoot(save.path() + "nowhere");
    ASSERT_TRUE(files().exists("earlier.txt"));
    ProcessReset::forgetTheGame();
    EXPECT_EQ(files().writablePath(), writable);
    EXPECT_FALSE(files().exists("earlier.txt")) << "an earlier game's search path outlived it";
}

TEST(FileSystem, AMappedFileHoldsItsBytesUntilLetGoEvenOnceReplaced)
{
    const support::TempSave save;
    FileSystem system;
    system.setRoot(save.path());
    system.addSearchPath("");
    save.write("font.otf", "glyphs");
    save.write("empty.otf", "");

    const auto mapped = system.map("font.otf");
    ASSERT_TRUE(mapped);
    // Writing must put a new file in the place of the old one: bytes written into the same file
    // could show through the mapping.
    EXPECT_TRUE(FileSystem::write(save.path() + "font.otf", "others"));
    EXPECT_EQ(mapped->bytes(), "glyphs");
    EXPECT_EQ(system.map("empty.otf")->bytes(), "");
    EXPECT_EQ(system.map("absent.otf"), nullptr);
}

TEST(FileSystem, AFailedWriteKeepsTheOldContentAndLeavesNoDraft)
{
    const support::TempSave save;
    save.write("file", "old");

    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again. Writing 5000 bytes then fails past 1000, and ignoring SIGXFSZ turns a signal that
    // would end the process into an error from the write.
    const rlimit fullDisk{1000, limit.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    const bool written = FileSystem::write(save.path() + "file", std::string(5000, 'x'));
    // The limit holds for the whole process, so it is lifted before anything else is written, such
    // as a test report.
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(written);
    EXPECT_EQ(files().read("file"), "old");
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(save.path())), 1);
    EXPECT_FALSE(FileSystem::write(save.path() + "file/below", "x"));
}

TEST(Settings, KeepTypesAndBytesAcrossARestart)
{
    const support::TempSave save;
    // The s suffix keeps the zero byte and what follows it; a plain literal would end at the zero.
    const std::string bytes = "a\0\xff\n"s;
    settings().set("bytes", bytes);
    settings().set("int", -35);
    settings().set("bool", false);
    settings().set("double", 0.1);
    settings().set("gone", 1.5f);
    settings().remove("gone");
    ASSERT_TRUE(settings().flush());

    // A second object reads the file itself, so the values that settings() holds in memory cannot
    // stand in for it.
    const Settings reloaded(settings().path());
    EXPECT_EQ(reloaded.get("bytes", ""s), bytes);
    EXPECT_EQ(reloaded.get("int", 0), -35);
    EXPECT_EQ(reloaded.get("int", 0.f), -35.f);
    EXPECT_EQ(reloaded.get("int", "none"s), "none");
    EXPECT_FALSE(reloaded.get("bool", true));
    EXPECT_EQ(reloaded.get("double", 0.0), 0.1);
    EXPECT_EQ(reloaded.get("gone", 7.f), 7.f);
}

TEST(Settings, AFileCutAnywhereGivesDefaultsAndIsKept)
{
    const support::TempSave save;
    settings().set("a", 1);
    settings().set("b", "text"s);
    settings().flush();
    const std::string whole = files().read(settings().path()).value();
    // Cuts run from no bytes to all but the last. Even a cut that still holds the whole entry for
    // a gives the default, so a damaged file is refused as a whole, and its bytes are kept under a
    // name ending in .damaged.
    for (size_t length = 0; length < whole.size(); ++length) {
        save.write("cut", whole.substr(0, length));
        EXPECT_EQ(Settings(save.path() + "cut").get("a", 0), 0) << length;
        EXPECT_EQ(files().read("cut.damaged"), whole.substr(0, length));
    }
}

TEST(TaskPool, QueuesAreSerialAndIndependentAndCompleteOnTheMainThread)
{
    TaskPool pool;
    std::promise<void> generalRan;
    std::vector<int> worked, completed;
    // Blocks the Io queue until the General job queued last has run, so the wait would time out if
    // the queues shared one thread.
    pool.enqueue(TaskPool::Queue::Io,
                 [&] { EXPECT_EQ(generalRan.get_future().wait_for(60s), std::future_status::ready); });
    for (int job : {1, 2, 3}) {
        const auto work = [&, job] {
            worked.push_back(job);
            // The exception ends only this job: its completion still runs, and so does job 3.
            if (job == 2)
                throw std::runtime_error("expected by the test");
        };
        pool.enqueue(TaskPool::Queue::Io, work, [&, job] { completed.push_back(job); });
    }
    std::thread::id destroyedOn;
    // A shared_ptr calls its deleter even for a null pointer, so this one records the thread that
    // drops the last copy. Moving it into the work leaves the pool as the only holder.
    std::shared_ptr<void> witness(nullptr, [&](void*) { destroyedOn = std::this_thread::get_id(); });
    pool.enqueue(TaskPool::Queue::General, [&, witness = std::move(witness)] { generalRan.set_value(); });

    ASSERT_TRUE(PendingWork::waitForAll(120s));
    EXPECT_THAT(completed, testing::IsEmpty());
    runMainThreadJobs();
    EXPECT_THAT(worked, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(completed, worked);
    EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}

// A driver that plays the same touches sees the same game: what ends work begun earlier runs first, however the other
// threads were scheduled, and so does what such work queues meanwhile.
TEST(TaskPool, CompletionsRunInTheOrderTheirWorkBegan)
{
    TaskPool pool;
    std::promise<void> laterDone;
    std::vector<std::string> ran;
    pool.enqueue(
        TaskPool::Queue::Io,
        [&] {
            EXPECT_EQ(laterDone.get_future().wait_for(60s), std::future_status::ready);
            runOnMainThread([&] { ran.push_back("queued by the first"); });
        },
        [&] { ran.push_back("first"); });
    pool.enqueue(
        TaskPool::Queue::General, [&] { laterDone.set_value(); }, [&] { ran.push_back("second"); });
    runOnMainThread([&] { ran.push_back("queued after both began"); });

    ASSERT_TRUE(PendingWork::waitForAll(120s));
    runMainThreadJobs();
    EXPECT_THAT(ran, testing::ElementsAre("queued by the first", "first", "second", "queued after both began"));
}

// ... and what ends work that a frame began runs in the next frame, also when the other thread was done before this
// frame's jobs ran, or the same touches would see it a frame sooner or later by how fast that thread happened to be.
TEST(TaskPool, WorkBegunInAFrameEndsInTheNextHoweverSoonItIsDone)
{
    TaskPool pool;
    std::vector<std::string> ran;
    const int target = 0;
    scheduler().scheduleOnce(&target, "begin", 0, [&] {
        pool.enqueue(
            TaskPool::Queue::Io, [] {}, [&] { ran.push_back("done"); });
        runOnMainThread([&] { ran.push_back("queued on the main thread"); });
        // The work is done by now, but this step's jobs are still to run, so its completion could
        // already be delivered and must wait all the same.
        EXPECT_TRUE(PendingWork::waitForAll(120s));
    });
    scheduler().step(0);
    EXPECT_THAT(ran, testing::ElementsAre("queued on the main thread"));
    scheduler().step(0);
    EXPECT_THAT(ran, testing::ElementsAre("queued on the main thread", "done"));
}

} // namespace
} // namespace engine
