/*
 * Plays the strengthening gauge frame by frame and checks its labels, its level-up pauses and its
 * end. The view reports each level-up with a continuation and stands still until that is called;
 * the fixture stores the continuation so that a test decides when to go on. Counters record the
 * level-ups and ends. One test fills a view before it is shown, and the last runs the whole result
 * layer, where a tap first skips the gauge and only then reaches the screen.
 */
#include "game/features/equipment/strengthen/StrengthenResultContentLayer.h"
#include "game/features/equipment/strengthen/StrengthenStatusView.h"
#include "game/ui/items/BaseEquipListGridView.h"
#include "game/ui/widgets/UIProgressBar.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

namespace QVN::View {
namespace {

class StrengthenGauge : public testing::Test, public support::Game {
protected:
    // A fatal assertion here keeps GoogleTest from running the test body with a null view.
    void SetUp() override
    {
        view = showNode(StrengthenStatusView::create());
        ASSERT_NE(view, nullptr);
    }

    std::string text(const char* name) const
    {
        auto* label = childOf<engine::Text>(view, name);
        return label ? label->getString() : "";
    }

    /// From level 10 with 50 of 100 to level 13 with 30 of 130.
    static StrengthenStatusView::AnimationParam threeLevels()
    {
        StrengthenStatusView::AnimationParam run;
        run.param.levelBefore = 10;
        run.param.levelAfter = 13;
        // 50 to finish level 10, 110 and 120 for levels 11 and 12, and 30 into level 13 make 310.
        run.param.expGain = 310;
        run.expInLevelBefore = 50;
        run.expInLevelAfter = 30;
        run.equipNameBefore = "剣";
        run.equipNameAfter = "剣+";
        run.expToNextLevels = {100, 110, 120, 130};
        // The gain at which each level starts, counted from the moment before the run. Level 10
        // began 50 earlier, level 11 starts at 50, level 12 at 50 + 110 = 160. There is one entry
        // more than there are spans, so the last span has an end too: 280 + 130 = 410.
        run.gainAtLevelStarts = {-50, 50, 160, 280, 410};
        return run;
    }

    StrengthenStatusView* view = nullptr;
    int pops = 0, ends = 0;
    // Holds the continuation of the level-up being shown, and is empty when the gauge is not held.
    std::function<void()> waiting;
    // Keeps the continuation instead of calling it, so the gauge stays at the level-up until the
    // test lets it go.
    const StrengthenStatusView::OnLevelUp holdAtEachLevel = [this](StrengthenStatusView*, std::function<void()> goOn) {
        ++pops;
        waiting = std::move(goOn);
    };
    const StrengthenStatusView::OnEnd counted = [this](StrengthenStatusView*) { ++ends; };
};

TEST_F(StrengthenGauge, FillsOnceForEachLevelAndWaitsAtEachForItsPopUp)
{
    view->startLevelUpAnimation(threeLevels(), holdAtEachLevel, counted);
    EXPECT_EQ(text("@level_after"), "10");
    for (int level = 11; level <= 13; ++level) {
        ASSERT_TRUE(runUntil([this] { return bool(waiting); })) << "no level-up to " << level;
        // The new level and an empty remainder are already shown while the gauge is held.
        EXPECT_EQ(text("@level_after"), std::to_string(level));
        EXPECT_EQ(text("@exp_left"), "0");
        frames(30);
        EXPECT_EQ(ends, 0) << "the gauge went on during the pop-up";
        // The member is emptied before the call. Otherwise the next wait would pass at once on the
        // old continuation.
        std::exchange(waiting, {})();
    }
    ASSERT_TRUE(runUntil([this] { return ends == 1; }));
    EXPECT_EQ(pops, 3);
    // At the end 130 - 30 = 100 are left to the next level, and the name has changed to the later
    // one.
    EXPECT_EQ(std::tuple(text("@exp_gain"), text("@exp_left"), text("@equip_name")),
              std::tuple(std::string("310"), std::string("100"), std::string("剣+")));
}

TEST_F(StrengthenGauge, OneLevelIntoTheCapEndsWithoutATap)
{
    StrengthenStatusView::AnimationParam run;
    run.param.levelBefore = 9;
    run.param.levelAfter = 10;
    run.param.expGain = 45;
    run.expInLevelBefore = 45;
    // A span of 0 marks the cap. The 45 gained fill level 9 exactly (45 + 45 = 90), and level 10
    // starts and ends at the same gain of 45.
    run.expToNextLevels = {90, 0};
    run.gainAtLevelStarts = {-45, 45, 45};
    // Calls the continuation from inside the handler, so the gauge has to cope with being released
    // before the handler returns.
    view->startLevelUpAnimation(
        run, [this](StrengthenStatusView*, std::function<void()> goOn) { ++pops, goOn(); }, counted);
    ASSERT_TRUE(runUntil([this] { return ends == 1; }));
    EXPECT_EQ(pops, 1) << "the level-up into the cap is announced once";
    EXPECT_EQ(text("@level_after"), "10");
}

TEST_F(StrengthenGauge, ASkipShowsTheEndAtOnceAndEmptyLevelsEndAtOnce)
{
    view->startLevelUpAnimation(threeLevels(), holdAtEachLevel, counted);
    ASSERT_TRUE(runUntil([this] { return bool(waiting); }));
    // Ends the run while it is still held. The stored continuation is not called, and the end is
    // reported before this call returns.
    view->endLevelUpAnimation();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(text("@level_after"), "13");
    EXPECT_EQ(pops, 1) << "the level-ups not reached are not announced";

    // No levels gained and no spans given: the end comes from within the start call, with no frame
    // run in between.
    StrengthenStatusView::AnimationParam empty;
    empty.param.levelBefore = empty.param.levelAfter = 4;
    view->startLevelUpAnimation(empty, holdAtEachLevel, counted);
    EXPECT_EQ(ends, 2);
}

// Does without the fixture, whose SetUp shows the view before a test can fill it.
TEST(StrengthenPreviewGauge, AViewFilledBeforeItIsShownShowsItsGauges)
{
    support::Game game;
    auto* view = StrengthenStatusView::create();
    ASSERT_NE(view, nullptr);
    view->updateView({.gaugeRate = 0.5f, .previewGaugeRate = 0.75f});
    game.showNode(view);
    game.frames(30);
    auto* gauge = childOf<EquipStrengthenExpBar>(view, "+gauge");
    ASSERT_NE(gauge, nullptr);
    // The front bar carries the present rate and the back bar the preview, as whole percents.
    EXPECT_EQ(gauge->getFrontGauge()->getCurrentBarPercent(), 50);
    EXPECT_EQ(gauge->getBackGauge()->getCurrentBarPercent(), 75);
}

TEST_F(StrengthenGauge, ATapDuringAPopUpSkipsTheGaugeAndTheNextGoesToTheScreen)
{
    auto* layer = showNode(StrengthenResultContentLayer::create());
    ASSERT_NE(layer, nullptr);
    int taps = 0;
    layer->tapCallback = [&](StrengthenResultContentLayer*) { ++taps; };
    layer->startAnimation(threeLevels(), StrengthenResultContentLayer::SuccessType::Great);
    // The pop-up's visibility tells the test that the gauge is held at a level-up, which is when
    // the tap must come.
    engine::Node* popUp = childOf(layer, "content/status_container/+level_up");
    ASSERT_TRUE(runUntil([&] { return popUp->isVisible(); }));
    play("tap-at 320 200");
    EXPECT_FALSE(layer->isAnimating());
    EXPECT_EQ(taps, 0) << "the tap that skips goes nowhere else";
    // The pop-up ends and lets the finished gauge end again; the mascot still comes, and speaks.
    play("frames 90\nexpect-text 力の高まりを感じますっ！\ntap-at 320 200");
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace QVN::View
