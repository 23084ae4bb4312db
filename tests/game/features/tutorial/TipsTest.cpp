/*
 * Tests the layer that pages through tutorial pictures, both as a group of pages with arrows,
 * navigator and OK button, and reduced to a single tip. The group is set before the layer is
 * shown, and a single tip then replaces the group's pages. The pages are reached through
 * Panel_Touch, where the name of a page's node is the path of its picture.
 */
#include "game/features/tutorial/TutorialModalLayer.h"
#include "platform/engine/io/FileSystem.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

using namespace QVN::View;

namespace {

TutorialModalLayer* showTips(support::Game& game, TutorialModalViewGroup group)
{
    TutorialModalLayer* tips = TutorialModalLayer::create();
    tips->setModalViewGroup(group, true, true);
    return game.showNode(tips);
}

} // namespace

TEST(Tips, OkComesWithTheLastPageAndStays)
{
    support::Game game;
    int ends = 0;
    showTips(game, TutorialModalViewGroup::Equip)->setEndCallback([&] { ++ends; });
    // Equip has three pages: the right button leads to the second and the drag to the third, where
    // OK appears. Going back one page must not take it away again.
    game.play("expect-no-node Button_Left\n tap Button_Right\n frames 20\n expect-no-node Button_OK\n"
              "drag 500 600 100 600\n wait-node Button_OK\n expect-no-node Button_Right\n"
              "tap Button_Left\n frames 20\n tap Button_OK");
    EXPECT_EQ(ends, 1);
}

TEST(Tips, AGroupWithoutPagesCanBeClosed)
{
    support::Game game;
    // With no page to turn to, OK has to be there from the start, or the player could not leave.
    showTips(game, TutorialModalViewGroup::None);
    game.play("expect-no-node Button_Right\n tap Button_OK");
}

TEST(Tips, EveryGroupHasPicturesAndASingleTipHasNoButtons)
{
    support::Game game;
    // None ends the enumeration and serves as the count, so a group added before it is tested
    // automatically.
    for (int group = 0; group < int(TutorialModalViewGroup::None); ++group) {
        TutorialModalLayer* tips = showTips(game, TutorialModalViewGroup(group));
        tips->setSingleModalViewRandom(TutorialModalViewGroup(group));
        game.play("expect-no-node Button_OK\n expect-no-node Button_Right\n expect-no-node Navigator");
        const auto& pages = tips->getChildByName("Panel_Touch")->getChildren().front()->getChildren();
        // Stops the test when there is no page, as front() on an empty list is undefined.
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(engine::files().exists(pages.front()->getName())) << group;
    }
}

TEST(Tips, ATipDrawnAheadNamesThePictureItsPageShows)
{
    support::Game game;
    // The tip is drawn before any layer exists, so its picture can be known ahead and must match
    // the page shown later.
    const TutorialModalViewType tip = TutorialModalLayer::randomTipOf(TutorialModalViewGroup::QuestLoading);
    const std::string picture = TutorialModalLayer::pictureOf(tip);
    EXPECT_TRUE(engine::files().exists(picture)) << picture;
    TutorialModalLayer* tips = showTips(game, TutorialModalViewGroup::QuestLoading);
    tips->setSingleModalView(tip);
    const auto& pages = tips->getChildByName("Panel_Touch")->getChildren().front()->getChildren();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front()->getName(), picture);

    // An index beyond the group's tips gives an empty path, as does a default tip.
    EXPECT_EQ(TutorialModalLayer::pictureOf({TutorialModalViewGroup::QuestLoading, 999}), "");
    EXPECT_EQ(TutorialModalLayer::pictureOf({}), "");
}

TEST(Tips, TheNavigatorJumpsToAnyPage)
{
    support::Game game;
    showTips(game, TutorialModalViewGroup::Equip);
    // The jump to index 2, the last page, brings up OK, which remains after the jump back to the
    // first.
    game.play("tap Navigator/ButtonView[2]\n frames 20\n expect-no-node Button_Right\n expect-node Button_OK\n"
              "tap Navigator/ButtonView[0]\n frames 20\n expect-no-node Button_Left\n expect-node Button_OK");
}
