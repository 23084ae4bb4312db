/*
 * Checks that mirroring a battle view is a state and not a toggle, by reading the scale of the
 * node that holds its animation player.
 */
#include "game/features/battle/view/QuestBaseEntityView.h"
#include "game/render/avatar/AvatarTextureParam.h"

#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

using namespace QVN;

TEST(EntityView, MirrorsOnceHoweverOftenItIsToldAndKeepsTheMirrorThroughAScale)
{
    support::Game game;
    auto* view = engine::makeWithInit<QuestBaseEntityView>(getAvatarMotionFile(Model::Dto::WeaponType::Sword));
    ASSERT_TRUE(view);
    game.showNode(view);
    const engine::Node& gazer = *view->getSSPlayer()->getParent();

    view->setFlippedX(true);
    view->setFlippedX(true);
    EXPECT_TRUE(view->isFlippedX());
    EXPECT_EQ(gazer.getScaleX(), -1);
    // The sign carries the mirror and the size carries the scale, so -1 becomes -2 while the
    // vertical scale stays positive.
    view->setSSScale(2);
    EXPECT_EQ(gazer.getScaleX(), -2);
    EXPECT_EQ(gazer.getScaleY(), 2);
    view->setFlippedX(false);
    EXPECT_EQ(gazer.getScaleX(), 2);
}
