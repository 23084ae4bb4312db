#include "game/features/battle/view/hunters/AvatarGauge.h"

#include "tests/support/game/Game.h"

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
    game.play("expect-no-node Sprite_BurstMark");
}
