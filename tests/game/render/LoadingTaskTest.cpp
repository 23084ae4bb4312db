/*
 * Checks that loading tasks run at once or wait in a queue, and that pictures are loaded in small
 * portions and kept while a task needs them. The first test uses a small counting task; the others
 * write real pictures, a sheet and a layout to a temporary save. They purge the caches at chosen
 * moments, and what survives shows what a task holds. Purges take sprite frames before textures,
 * because a cached sheet keeps its texture in use.
 */
#include "game/render/LoadingTask.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/layout/LayoutFile.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

using namespace QVN;

namespace {

/// Done after two updates.
struct Step : LoadingTask {
    void start() override { progress = 0; }
    void update(float) override { progress += 0.5f; }
    bool isDone() override { return progress >= 1; }
    float getProgress() override { return progress; }

    // Far below zero, so a task that is updated without having been started is not done after two
    // updates.
    float progress = -10;
};

TEST(LoadingTasks, RunAtOnceUnlessReservedAndThenOneAfterAnother)
{
    GlobalLoadingTask& global = *GlobalLoadingTask::getInstance();
    const auto direct = std::make_shared<Step>();
    // Without reserving, the task is started and updated to its end before the call returns.
    global.processTask(direct);
    EXPECT_TRUE(direct->isDone());
    // With nothing reserved the combined task is already done, so a caller need not treat this
    // case apart.
    EXPECT_TRUE(global.takeAllReservedTaskAsSingleTask()->isDone());

    global.reserving = true;
    auto first = std::make_shared<Step>();
    const std::weak_ptr<Step> watched = first;
    // Hands over the only strong reference, so the weak one tells when the queue lets the task go.
    global.processTask(std::exchange(first, nullptr));
    global.processTask(std::make_shared<Step>());
    const auto all = global.takeAllReservedTaskAsSingleTask();
    EXPECT_EQ(global.getTaskCount(), 0u);
    // Each of the two tasks weighs 1, and the progress of the whole runs up to this sum, not to 1.
    EXPECT_EQ(all->getWeight(), 2);

    all->start();
    // The first task takes two updates to reach 1 and is released at that moment, before the
    // second goes on to 2. The fifth update comes after the end and must change nothing.
    for (const float progress : {0.5f, 1.f, 1.5f, 2.f, 2.f}) {
        all->update(0);
        EXPECT_EQ(all->getProgress(), progress);
        EXPECT_EQ(watched.expired(), progress >= 1);
        EXPECT_EQ(all->isDone(), progress == 2);
    }
}

TEST(LoadingTasks, PicturesArriveAFewInEachFrameAndOutliveAPurgeWhileTheTaskLives)
{
    support::Stage stage;
    support::TempSave save;
    // Three pictures by name, one more behind the sheet and one that does not exist. The fifth
    // picture is reached only through the layout.
    std::vector<std::string> files{"a.png", "b.png", "c.png", "sheet.plist", "absent.png"};
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        save.write(name, support::pngOf(4, 4, engine::Color::Red));
    save.write("sheet.plist", "<plist><dict><key>texture</key><string>e.png</string><key>frames</key>"
                              "<dict><key>dot</key><string>0 0 2 2</string></dict></dict></plist>");
    engine::LayoutNode root;
    root.kind = engine::NodeKind::Sprite;
    root.own.image = engine::ImageSource{"d.png", ""};
    save.write("Screen.csb", engine::LayoutFile{root, {}}.encode());

    auto task = std::make_shared<PictureLoadingTask>(files, std::vector<std::string>{"Screen"});
    const auto cached = [&] {
        return std::ranges::count_if(std::array{"a.png", "b.png", "c.png", "d.png", "e.png"},
                                     [](const char* name) { return engine::textures().find(name) != nullptr; });
    };
    task->start();
    EXPECT_FALSE(task->isDone());
    // Compares the cache before and after each frame; more than two new pictures in one would mean
    // that loading is not spread out.
    for (long before = 0; !task->isDone(); before = cached()) {
        stage.frames();
        EXPECT_LE(cached() - before, 2);
    }
    EXPECT_EQ(cached(), 5);
    // The absent file counts as dealt with; otherwise the task would never be done.
    EXPECT_EQ(task->getProgress(), 1);
    EXPECT_THAT(engine::takeMisses(), testing::ElementsAre(engine::Miss{"file", "absent.png"}));

    engine::spriteFrames().removeUnused();
    engine::textures().removeUnused();
    // Only the task holds these pictures, since nothing on the stage shows them.
    EXPECT_EQ(cached(), 5);
    EXPECT_TRUE(engine::spriteFrames().contains("dot"));
    task.reset();
    engine::spriteFrames().removeUnused();
    engine::textures().removeUnused();
    EXPECT_EQ(cached(), 0);
}

TEST(LoadingTasks, PicturesCachedBeforeTheTaskOutliveThePurgeBeforeItStarts)
{
    support::Stage stage;
    support::TempSave save;
    save.write("kept.png", support::pngOf(4, 4, engine::Color::Red));
    save.write("other.png", support::pngOf(4, 4, engine::Color::Red));
    save.write("sheet.png", support::pngOf(4, 4, engine::Color::Red));
    save.write("sheet.plist", "<plist><dict><key>texture</key><string>sheet.png</string><key>frames</key>"
                              "<dict><key>dot</key><string>0 0 2 2</string></dict></dict></plist>");
    // Plain pointers, kept only for comparing later; they do not hold the textures.
    const engine::Texture* kept = engine::textures().load("kept.png");
    engine::textures().load("other.png");
    ASSERT_TRUE(engine::spriteFrames().addSheet("sheet.plist"));
    const engine::Texture* sheet = engine::spriteFrames().findSheet("sheet.plist");
    stage.frames();
    const auto purge = [] {
        engine::spriteFrames().removeUnused();
        engine::textures().removeUnused();
    };

    // Making the task is enough to hold what is already cached, though it has not been started.
    auto task = std::make_shared<PictureLoadingTask>(std::vector<std::string>{"kept.png", "sheet.plist"});
    purge();
    EXPECT_EQ(engine::textures().find("kept.png"), kept);
    EXPECT_EQ(engine::spriteFrames().findSheet("sheet.plist"), sheet);
    // Shows that the purge really removes what no task has asked for.
    EXPECT_EQ(engine::textures().find("other.png"), nullptr);
    // The same textures, not ones decoded again.
    task->start();
    // Everything was held since the task was made, so there is nothing to wait for.
    EXPECT_TRUE(task->isDone());
    EXPECT_EQ(engine::textures().find("kept.png"), kept);
    EXPECT_EQ(engine::spriteFrames().findSheet("sheet.plist"), sheet);

    task.reset();
    stage.frames();
    purge();
    // The hold ends with the task, and the next purge takes the pictures.
    EXPECT_EQ(engine::textures().find("kept.png"), nullptr);
    EXPECT_EQ(engine::spriteFrames().findSheet("sheet.plist"), nullptr);
}

} // namespace
