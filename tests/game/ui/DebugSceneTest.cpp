/*
 * Drives the debug scene with tap scripts and checks what they change outside it: the scheduled
 * download update, the statistics flag, the requests the local server receives and the leave
 * callback.
 */
#include "game/ui/debug/DebugScene.h"

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"
#include "server/local/LocalServer.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

TEST(DebugScreen, SwitchesTheDownloaderAndTheStatisticsAndSetsTheClock)
{
    support::Game game;
    bool left = false;
    game.show(QVN::DebugScene::createScene([&] { left = true; }));
    const auto downloading = [] {
        return engine::scheduler().isScheduled(&engine::director(), "AssetManager::update");
    };
    EXPECT_TRUE(downloading());
    game.play("tap-text Asset On\n expect-text Asset Off\n tap-text Display Stats\n tap-text Set UNIX_TIME");
    EXPECT_FALSE(downloading());
    EXPECT_TRUE(engine::director().isDisplayStats());

    // Taken before the tap, so the check finds exactly one new request whatever the server saw
    // earlier.
    const size_t requests = game.server().requestCount("/test/");
    game.play("tap TextField\n type 1900000000\n enter\n tap-at 320 600\n frames 30\n tap Button_Back");
    EXPECT_EQ(game.server().requestCount("/test/"), requests + 1);
    EXPECT_TRUE(left);
}
