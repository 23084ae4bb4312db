#include "game/render/LoadingTask.h"

#include <gtest/gtest.h>

using namespace QVN;

namespace {

/// Done after two updates.
struct Step : LoadingTask {
    void start() override { progress = 0; }
    void update(float) override { progress += 0.5f; }
    bool isDone() override { return progress >= 1; }
    float getProgress() override { return progress; }

    float progress = -10;
};

TEST(LoadingTasks, RunAtOnceUnlessReservedAndThenOneAfterAnother)
{
    GlobalLoadingTask& global = *GlobalLoadingTask::getInstance();
    const auto direct = std::make_shared<Step>();
    global.processTask(direct);
    EXPECT_TRUE(direct->isDone());
    EXPECT_TRUE(global.takeAllReservedTaskAsSingleTask()->isDone());

    global.reserving = true;
    auto first = std::make_shared<Step>();
    const std::weak_ptr<Step> watched = first;
    global.processTask(std::exchange(first, nullptr));
    global.processTask(std::make_shared<Step>());
    const auto all = global.takeAllReservedTaskAsSingleTask();
    EXPECT_EQ(global.getTaskCount(), 0u);
    EXPECT_EQ(all->getWeight(), 2);

    all->start();
    for (const float progress : {0.5f, 1.f, 1.5f, 2.f, 2.f}) {
        all->update(0);
        EXPECT_EQ(all->getProgress(), progress);
        EXPECT_EQ(watched.expired(), progress >= 1);
        EXPECT_EQ(all->isDone(), progress == 2);
    }
}

} // namespace
