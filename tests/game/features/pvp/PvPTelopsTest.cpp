/*
 * Plays the duel's banners and skill gauge in a running game, checking when touches pass through
 * the banners and which bar length and digit the gauge shows.
 */
#include "game/features/pvp/PvPTelops.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

class PvPTelops : public testing::Test, public support::Game {
protected:
    PvPTelops()
    {
        layer = showNode(engine::Node::create());
        // Stands for the battle's buttons, behind the banners.
        auto* buttons = engine::TouchListener::create();
        // Counts the touch and, as the count is then above zero, returns true to claim it.
        buttons->onBegan = [this](engine::Touch&) { return ++touches > 0; };
        engine::events().add(buttons, layer);
    }

    engine::Node* layer = nullptr;
    int touches = 0;
};

TEST_F(PvPTelops, EachBannerPlaysOnceOverTheFightAndKeepsItsTouchesAndEndsByItself)
{
    PvPTelopController telops(layer);
    // All three banners are attached from the start, and each goes once it has played, so the
    // child count tells how many are left: 3, then 2, then 0.
    ASSERT_EQ(layer->getChildren().size(), 3u);
    play("tap-at 320 568");
    EXPECT_EQ(touches, 1) << "resting banners let touches through";

    std::vector<std::string> ended;
    telops.showBattleStartTelop([&] { ended.push_back("start"); });
    play("frames 20\nshot pvp-telop-start.png\nframes 40");
    EXPECT_THAT(ended, testing::ElementsAre("start"));
    // A banner that has already played calls back at once, without waiting for frames.
    telops.showBattleStartTelop([&] { ended.push_back("again"); });
    EXPECT_THAT(ended, testing::ElementsAre("start", "again")) << "each plays once a duel";
    EXPECT_EQ(layer->getChildren().size(), 2u);

    telops.showCountDownTelop([&] { ended.push_back("count-down"); });
    play("frames 60\nshot pvp-telop-count-down.png\ntap-at 320 568");
    EXPECT_EQ(touches, 1) << "nothing behind a playing banner is touched";
    play("frames 30\nshot pvp-telop-fight.png\nframes 60");
    EXPECT_EQ(ended.back(), "count-down");

    telops.showFinishTelop();
    play("frames 20\nshot pvp-telop-finish.png\nframes 60");
    EXPECT_EQ(layer->getChildren().size(), 0u);
    play("tap-at 320 568");
    EXPECT_EQ(touches, 2);
}

TEST_F(PvPTelops, TheSkillGaugeFillsByPercentAndShowsOneLevelFromZeroToTen)
{
    PvPSkillGauge* gauge = showNode(PvPSkillGauge::create());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getBarScale(), 0);
    gauge->setPercent(50);
    // The scale is 0.4 for each percent: 50 gives 20 and 100 gives 40.
    EXPECT_FLOAT_EQ(gauge->getBarScale(), 20);
    gauge->setPercent(100);
    EXPECT_FLOAT_EQ(gauge->getBarScale(), 40);

    // No digit is lit until the first setCount, not even the zero.
    EXPECT_FALSE(gauge->isDigitShown(0));
    gauge->setCount(0);
    EXPECT_TRUE(gauge->isDigitShown(0));
    // Both values lie just outside the range, and the gauge stays at the 0 it already showed.
    for (const int outside : {11, -1}) {
        gauge->setCount(outside);
        EXPECT_EQ(gauge->getCount(), 0);
        EXPECT_TRUE(gauge->isDigitShown(0));
    }
    gauge->setCount(7);
    EXPECT_FALSE(gauge->isDigitShown(0));
    EXPECT_TRUE(gauge->isDigitShown(7));
}

} // namespace
} // namespace QVN::PvP
