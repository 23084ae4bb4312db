/*
 * Drives a PvPAvatarGauge through its setters and reads the result back from the named widgets in
 * its node tree. The fixture starts a game and shows a fresh gauge on it for each test, so no hit
 * points carry over. The last test sets everything at once and takes a picture of the plate.
 */
#include "game/features/pvp/PvPAvatarGauge.h"
#include "game/base/NodeHelper.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

namespace {

using QVN::Helper::NodeHelper::getChildByName;
using QVN::PvP::PvPAvatarGauge;

class PvPGauge : public testing::Test {
protected:
    engine::Text* text(const char* name)
    {
        return getChildByName<engine::Text>(gauge->getChildren().front(), std::string("Plate/") + name);
    }
    engine::LoadingBar* bar(const char* name)
    {
        return getChildByName<engine::LoadingBar>(gauge->getChildren().front(), std::string("Plate/") + name);
    }

    // Declared before the gauge, whose initializer already calls showNode() on it.
    support::Game game;
    PvPAvatarGauge* gauge = game.showNode(PvPAvatarGauge::create("ハンター"));
};

TEST_F(PvPGauge, HitPointsFillTheBarAndThrobWhenLow)
{
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(text("Name")->getString(), "ハンター");
    EXPECT_EQ(text("TextHp")->getString(), "");

    gauge->setHp(500, 1000);
    EXPECT_EQ(text("TextHp")->getString(), "500 / 1000");
    EXPECT_FLOAT_EQ(bar("HPGauge")->getPercent(), 50);
    EXPECT_FALSE(bar("HPGaugeRed")->isVisible());

    gauge->setHp(200, 1000);
    EXPECT_TRUE(gauge->showsDanger());
    EXPECT_TRUE(bar("HPGaugeRed")->isVisible());

    // Zero counts as empty, not as low: the red bar and the danger state of the 200 / 1000 step
    // must both go.
    gauge->setHp(0, 1000);
    EXPECT_FALSE(bar("HPGauge")->isVisible());
    EXPECT_FALSE(bar("HPGaugeRed")->isVisible());
    EXPECT_FALSE(gauge->showsDanger());

    gauge->setHp(800, 1000);
    EXPECT_TRUE(bar("HPGauge")->isVisible());
    EXPECT_FLOAT_EQ(bar("HPGauge")->getPercent(), 80);
}

TEST_F(PvPGauge, AMaximumOfNoHitPointsIsAnEmptyBar)
{
    ASSERT_NE(gauge, nullptr);
    gauge->setHp(300, 1000);
    // The call with a maximum of 1000 comes first, so the empty bar is the work of this one.
    gauge->setHp(300, 0);
    EXPECT_EQ(text("TextHp")->getString(), "300 / 0");
    EXPECT_FALSE(bar("HPGauge")->isVisible());
}

TEST_F(PvPGauge, TheOwnHuntersPlateInABattle)
{
    ASSERT_NE(gauge, nullptr);
    gauge->setPosition(240, 560);
    gauge->setScale(2);
    gauge->setHp(640, 1000);
    gauge->setStaminaPercent(70);
    gauge->setBuffDebuffID({1, 101});
    gauge->setVisiblePlayerMark(true);
    gauge->playYouSpriteAnimation();
    game.play("frames 20\nexpect-text ハンター\nexpect-text 640 / 1000\nshot pvp-gauge.png");
}

} // namespace
