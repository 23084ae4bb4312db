/*
 * Puts the battle widgets on a test stage, changes their state and judges them by what a player
 * would see: which child sprites are visible, the sheet frame they show, colours read at points of
 * the stage, and the touch events reported. The fixture first makes the unpacked resources
 * findable and loads the battle sheet, from which expected frames are looked up by name. Animated
 * widgets are then advanced by stage frames or direct updates before they are read again.
 */
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/BuffDebuffIconViews.h"
#include "game/ui/battle/CustomBar.h"
#include "game/ui/battle/CustomButton.h"
#include "game/ui/battle/NumberFontPool.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/support/platform/Stage.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace QVN;

namespace {

class BattleWidgets : public testing::Test, public support::Stage {
protected:
    BattleWidgets()
    {
        files().addSearchPath(FileSystem::contentFolder() + "unpacked/res");
        BattleSprites::loadSheet();
    }
    // A recorded miss fails the test here even when its own assertions held.
    void TearDown() override { EXPECT_TRUE(takeMisses().empty()); }

    // Two sprites count as showing the same picture when their texture rectangles match. A hidden
    // node is answered before the cast, which would throw for a visible node that is not a sprite.
    static bool shows(const Node* node, const std::string& frame)
    {
        return node->isVisible() && dynamic_cast<const Sprite&>(*node).getTextureRect() ==
                                        spriteFrames().get(BattleSprites::path(frame))->rect;
    }
    // Counts direct children on one z-order. Digits sit on the default 0, so effects placed behind
    // or in front of them, at -1 and 1, can be counted apart.
    static long visibleChildren(const Node* node, int zOrder = 0)
    {
        return std::ranges::count_if(node->getChildren(), [&](const Node* child) {
            return child->isVisible() && child->getLocalZOrder() == zOrder;
        });
    }
    // Reads the three front slots in order and returns the candidates they show. An icon whose
    // horizontal scale is not positive is turned away and is skipped, so an empty result means
    // that no candidate faces the viewer.
    static std::vector<int> frontRow(Node* row, const std::vector<int>& candidates)
    {
        std::vector<int> ids;
        for (const char* slot : {"0", "1", "2"}) {
            const Node* icon = childOf(row->getChildren()[0], std::string("Sprite_BuffDebuff_") + slot + "_Front");
            for (const int id : candidates) {
                if (shows(icon, "buff_debuff_" + std::to_string(id) + ".png") && icon->getScaleX() > 0)
                    ids.push_back(id);
            }
        }
        return ids;
    }

    const std::string font = BattleSprites::path("damage_given");
};

TEST_F(BattleWidgets, ALabelKeepsItsSpritesAndFitsItsText)
{
    auto* label = CustomStringBMFont::create(font, "12345", -1);
    // This pointer is kept across the content change below, so the frame check on it also proves
    // that the label reuses its sprite.
    const Node* first = label->getChildren()[0];
    const float width = first->getContentSize().width;
    label->setColorBlend(Color::Green, BlendFunc::Additive);

    label->setContent("92");
    ASSERT_EQ(label->getChildren().size(), 2u);
    EXPECT_TRUE(shows(first, "damage_given_9_f.png"));
    // Two digits have one gap between them, and the spacing given at creation is -1.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 2 * width - 1);
    // The third digit comes back after the label had shrunk to two, and must still carry the
    // colour set earlier.
    label->setContent("921");
    EXPECT_EQ(label->getChildren()[2]->getColor(), Color::Green);
    label->setContent("");
    EXPECT_EQ(label->getContentSize(), Size());
}

TEST_F(BattleWidgets, ACounterShowsOnlyWhatFitsItsPlaces)
{
    auto* counter = CustomNumberBMFont::create(font, 3, 120, 0);
    // Four digits meet three places. Child 2 stands leftmost and shows 1, so the leading digits
    // are kept; the last three would have put a 0 there.
    counter->setNum(1000);
    EXPECT_TRUE(shows(counter->getChildren()[2], "damage_given_1_f.png"));
    EXPECT_LT(counter->getChildren()[2]->getPositionX(), counter->getChildren()[1]->getPositionX());
    counter->setNum(7);
    EXPECT_TRUE(shows(counter->getChildren()[0], "damage_given_7_f.png"));
    EXPECT_EQ(visibleChildren(counter), 1);
}

TEST_F(BattleWidgets, DamageGrowsWithItsValueAndDropsInDigitByDigit)
{
    NumberFontPool<DamageNumberFont> pool(scene(), 0, font, 2);
    // Asking for the idle font just before a pop tells which one that pop will use.
    DamageNumberFont* small = pool.findIdleFont();
    pool.popNum(50, {160, 600}, 7, 0, 1.f);
    DamageNumberFont* large = pool.findIdleFont();
    pool.popNum(12000, {400, 600}, 1, 1, 1.f);
    // Both fonts of the pool are busy by now, so this third number is dropped and the joined
    // contents below hold no trace of it.
    pool.popNum(3, {0, 0}, 0, 0, 1.f);
    EXPECT_EQ(small->getContent() + large->getContent(), "5012000");
    EXPECT_FLOAT_EQ(small->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(large->getScale(), 2);
    EXPECT_EQ(visibleChildren(small, -1) + visibleChildren(small, 1), 0) << "no burst for seat 7, and not critical";
    EXPECT_EQ(visibleChildren(large, -1) + visibleChildren(large, 1), 2);

    // Collects how many digits were visible at each look. Finding all counts from 0 to 5 shows
    // that the digits of 12000 arrive singly.
    std::set<long> digitCounts;
    ASSERT_TRUE(runUntil([&] {
        digitCounts.insert(visibleChildren(large));
        return !large->isPlaying();
    }));
    EXPECT_EQ(digitCounts, (std::set<long>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(large->isVisible());
}

TEST_F(BattleWidgets, AFloatingNumberFadesAndIsWholeAgainWhenReused)
{
    NumberFontPool<NumberFont> pool(scene(), 0, BattleSprites::path("damage_green"), 1);
    NumberFont* number = pool.findIdleFont();
    pool.popNum(8, {320, 500});
    ASSERT_TRUE(runUntil([&] { return !number->isPlaying(); }));
    EXPECT_EQ(number->getChildren()[0]->getDisplayedOpacity(), 0);

    // A number popped while the pool is hidden stays unseen but still plays, so it appears once
    // the pool is shown. With a pool of one it must be the faded number again, now back at full
    // opacity.
    pool.setVisible(false);
    pool.popNum(9, {320, 500});
    EXPECT_FALSE(number->isVisible());
    pool.setVisible(true);
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getChildren()[0]->getDisplayedOpacity(), 255);
}

TEST_F(BattleWidgets, AButtonIsPressedAndReleasedByASlidingFinger)
{
    using Type = CustomButton::TouchType;
    const std::string frame = BattleSprites::path("button_attack.png");
    CustomButton* button = add(CustomButton::createWithSpriteFrameName(frame, frame, frame), {300, 300});
    button->setButtonScale(1.2f);
    button->setGlossEnabled(true);
    std::vector<Type> heard;
    button->setTouchCallback([&](CustomButton*, Type type) { heard.push_back(type); });
    // The two touches lie one unit within and one unit beyond the button's radius.
    const Touch inside(0, {300 + button->getTouchRadius() - 1, 300}), outside(0, {301 + button->getTouchRadius(), 300});

    EXPECT_FALSE(button->onTouchBegan(outside));
    button->onTouchMoved(inside);
    // While pressed the button is 1.05 times its set scale: 1.2 becomes 1.26.
    EXPECT_FLOAT_EQ(button->getScale(), 1.26f);
    button->onTouchMoved(inside);
    button->onTouchMoved(outside);
    button->onTouchEnded(outside);
    // Sliding in begins the press, moving within it reports a move, and leaving followed by
    // lifting outside gives a single end.
    EXPECT_EQ(heard, (std::vector{Type::Began, Type::Moved, Type::Ended}));

    button->changeStateDisable(true);
    EXPECT_FALSE(button->onTouchBegan(inside));
    // Disabling and unreceptiveness refuse touches independently, so the first is undone before
    // the second is tried.
    button->changeStateDisable(false);
    button->setReceptive(false);
    EXPECT_FALSE(button->onTouchBegan(inside));
    button->setReceptive(true);
    EXPECT_TRUE(button->onTouchBegan(inside));
}

TEST_F(BattleWidgets, ABarIsFilledToItsRatio)
{
    // Centred on x 300, the bar spans 200 to 400. A quarter of it ends at 250, between the two
    // sampled points.
    add(CustomBar::create(200, 20, Color::Red, Color::Blue, 0.25f, false), {300, 300});
    EXPECT_EQ(colorAt({240, 300}), Color::Red);
    EXPECT_EQ(colorAt({260, 300}), Color::Blue);
}

TEST_F(BattleWidgets, SevenBuffsTurnThreeThreeOne)
{
    const std::vector ids{1, 2, 101, 110, 1005, 2003, 3002};
    auto* row = add(BuffDebuffIconListView::create(3));
    row->setBuffDebuffID(ids);
    // Half of the 90-frame step used below, which places the looks between turns. The fourth look
    // finds the first page again.
    frames(45);
    for (const auto& page : {std::vector{1, 2, 101}, {110, 1005, 2003}, {3002}, {1, 2, 101}}) {
        EXPECT_EQ(frontRow(row, ids), page);
        frames(90);
    }
    row->reset();
    EXPECT_TRUE(frontRow(row, ids).empty());
    // New ids show without a frame passing, and in the order given.
    row->setBuffDebuffID({2, 1});
    EXPECT_EQ(frontRow(row, ids), (std::vector{2, 1}));
}

TEST_F(BattleWidgets, GainedBuffsPopUpInTurnAndAnUnknownOneShowsNothing)
{
    auto* view = add(BuffDebuffIconEffectView::create());
    view->addAnimationBuffDebuffID({50, 1, 2005});
    // Two updates of 0.2 make up one turn. Id 50 has no icon but still uses up its turn, hence 0
    // before 1 and 2.
    for (const long expected : {0, 1, 2}) {
        view->update(0.2f);
        view->update(0.2f);
        EXPECT_EQ(visibleChildren(view), expected);
    }
    EXPECT_TRUE(runUntil([&] { return visibleChildren(view) == 0; }));
}

} // namespace
