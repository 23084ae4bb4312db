/*
 * Checks that the application's move to the background silences the music and pauses the front
 * screen, and that its return undoes both. A screen that writes down its calls stands in the scene
 * while samples are taken from the mixer. A second round puts another node in front: the music
 * still stops and starts, but the screen hears nothing more.
 */
#include "game/base/sound/ADXManagementView.h"
#include "game/base/sound/SoundController.h"
#include "game/ui/scenes/BaseScene.h"
#include "platform/engine/scene/Application.h"
#include "tests/support/game/Game.h"
#include "tests/support/platform/Sounds.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

struct WatchfulScreen : BaseScene {
    void onPause() override { heard += "pause "; }
    void onResume() override { heard += "resume "; }
    std::string heard;
};

TEST(GameApplication, HidingTheWindowPausesTheMusicAndTellsTheFrontScreen)
{
    // With no device pulling from the mixer, the test can.
    setenv("SDL_AUDIODRIVER", "none", 1);
    // The audio driver has to be chosen before the game is made.
    support::Game game;
    const auto* screen = game.showNode(engine::make<WatchfulScreen>());
    SoundController::getInstance()->ChangeBGMSheet("Opening");
    SoundController::getInstance()->PlayBGM(BGMList::Title);
    const auto isAudible = [] {
        // A single sample may fall on a quiet passage, so silence means ten samples in a row
        // without a level.
        for (int i = 0; i < 10; ++i)
            if (support::levelAfter(ADXManagementView::create()->mixer(), 0.2f) != 0)
                return true;
        return false;
    };
    ASSERT_TRUE(isAudible());

    game.application().onEnterBackground();
    EXPECT_FALSE(isAudible());
    game.application().onEnterForeground();
    EXPECT_TRUE(isAudible());
    EXPECT_EQ(screen->heard, "pause resume ");

    // Only the scene's last child is asked.
    screen->getParent()->addChild(engine::Node::create());
    game.application().onEnterBackground();
    EXPECT_FALSE(isAudible());
    game.application().onEnterForeground();
    EXPECT_TRUE(isAudible());
    EXPECT_EQ(screen->heard, "pause resume ");
}

} // namespace
} // namespace QVN
