#include "game/features/battle/view/hunters/AvatarGauge.h"
#include "game/features/battle/view/hunters/TargetIcon.h"
#include "platform/engine/widgets/Bars.h"

#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

using namespace QVN;

TEST(AvatarGauge, WarnsOfLowHealthAndMarksAFullBurstGauge)
{
    support::Game game;
    AvatarGauge* gauge = game.showNode(AvatarGauge::create("アルト"));
    gauge->setPosition(200, 500);
    gauge->setPlayerMark(2, 1, true);
    gauge->setStaminaGauge(2);
    game.play("expect-text アルト\nexpect-no-node Stamina_Gauge_Bar");

    struct Step {
        int hp, maxHp;
        bool bar, danger;
    };
    // A revival below the threshold does not warn again, and a maximum of 0 is an empty bar.
    for (const Step step : {Step{30, 100, true, false},
                            {25, 100, true, true},
                            {35, 100, true, false},
                            {20, 100, true, true},
                            {0, 100, false, false},
                            {10, 100, true, false},
                            {5, 0, false, false}}) {
        SCOPED_TRACE(step.hp);
        gauge->setHp(step.hp, step.maxHp);
        game.play(step.bar ? "expect-node Bar_Hp" : "expect-no-node Bar_Hp");
        game.play(step.danger ? "expect-node Bar_HpBack" : "expect-no-node Bar_HpBack");
    }

    gauge->setSpPercent(100);
    game.play("expect-node Sprite_BurstMark");
    gauge->setSpPercent(99.99f);
    game.play("expect-no-node Sprite_BurstMark\nexpect-node Bar_Sp");
    // Next to nothing is nothing: a sliver of bar must not stay behind for the next show.
    gauge->setSpPercent(0.0005f);
    game.play("expect-no-node Bar_Sp");
    EXPECT_EQ(gauge->getPlate()->getChildByName<engine::LoadingBar>("Bar_Sp")->getPercent(), 0);
}

TEST(TargetIcon, PlaysOneAnimationAtATimeAndStartsAfreshAfterAStop)
{
    support::Game game;
    TargetIcon* icon = game.showNode(TargetIcon::create());
    const auto glowHeight = [icon] { return icon->getChildren().front()->getScaleY(); };
    icon->playAnimation();
    game.frames(5);
    const float grown = glowHeight();
    icon->playAnimation();
    EXPECT_EQ(glowHeight(), grown);
    game.frames(30);
    EXPECT_TRUE(icon->getActionByTag(1));
    EXPECT_FALSE(icon->getActionByTag(0));

    icon->stopAnimation();
    EXPECT_FALSE(icon->getActionByTag(1));
    for (const engine::Node* sprite : icon->getChildren())
        EXPECT_FALSE(sprite->isVisible());
    icon->playAnimation();
    EXPECT_EQ(glowHeight(), 0);
    EXPECT_TRUE(icon->getActionByTag(0));
}

// A guest's plate is squashed and its texts stood upright again; squeezing a long text must keep both.
TEST(AvatarGauge, SqueezesALongNameAndLargeHitPointsInsideTheBar)
{
    support::Game game;
    AvatarGauge* gauge = game.showNode(AvatarGauge::create("あいうえおかきくけこ"));
    gauge->setPosition(200, 500);
    gauge->setPlayerMark(1, 1, true);
    gauge->setHp(39800, 39800);
    gauge->setSpPercent(100);
    game.frames();

    const auto rect = [](const std::string& path) { return drive::windowRectOf(*drive::findByPath(path).at(0)); };
    // What is drawn, which may be wider than the text's box.
    const auto drawnWidth = [](const std::string& path) {
        const auto* text = dynamic_cast<engine::Text*>(drive::findByPath(path).at(0));
        return text->getRenderedSize().width * text->getScaleX();
    };
    const engine::Rect bar = rect("Bar_Hp"), hp = rect("Text_Hp"), name = rect("Text_AvatarName");
    EXPECT_GE(hp.minX(), bar.minX());
    EXPECT_LE(hp.maxX(), bar.maxX());
    EXPECT_LE(drawnWidth("Text_Hp"), hp.size.width + 0.5f);
    EXPECT_GE(name.minX(), rect("Sprite_AvatarGauge").minX());
    EXPECT_LE(name.maxX(), rect("Sprite_BurstMark").minX());
    EXPECT_LE(drawnWidth("Text_AvatarName"), name.size.width + 0.5f);
    // Upright: as tall as the text of the own hunter's plate, which is not squashed.
    AvatarGauge* own = game.showNode(AvatarGauge::create("アルト"));
    own->setHp(9, 9);
    game.frames();
    EXPECT_NEAR(rect("Text_Hp").size.height, hp.size.height, 0.5f);
}
