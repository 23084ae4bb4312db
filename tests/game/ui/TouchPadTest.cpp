/*
 * Checks how touches are told apart and shared out between a touch pad, a toggle and a row of
 * tabs, on a bare stage without the game. Touches are simulated at stage coordinates, and the
 * callbacks append to a member called heard. One comparison therefore shows which callbacks ran,
 * how often and in what order.
 */
#include "game/ui/touch/TouchPad.h"

#include "game/ui/buttons/StringTabView.h"
#include "game/ui/buttons/ToggleButtonView.h"
#include "tests/support/platform/Stage.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::View;
using engine::Node;

/// A pad over a toggle.
class Pad : public testing::Test, public support::Stage {
protected:
    // The widgets are already on the stage here, because the member initialisers run before this
    // body.
    Pad()
    {
        // Pad and toggle cover the same area, so each touch on one is also a touch on the other.
        toggle->setTouchRect(pad->rect = {0, 0, 400, 400});
        // Makes one callback per letter. The letter is captured by value, since it has to outlive
        // this call.
        const auto note = [this](char letter) { return [this, letter](auto*) { heard += letter; }; };
        pad->onTap = note('t');
        pad->onHold = note('h');
        pad->onHorizontalSlideBegan = note('(');
        pad->onHorizontalSlideMoved = note('-');
        pad->onHorizontalSlideEnded = note(')');
        pad->holdEnabled = pad->horizontalSlideEnabled = true;
    }

    // The order of declaration matters: the toggle is added first, so the pad comes to lie over
    // it.
    ToggleButtonView* toggle = add(ToggleButtonView::createFromWidgetReader());
    TouchPad* pad = add(TouchPad::create());
    std::string heard;
};

// Without swallowing, the toggle behind gets every touch as well. A tap, a hold and a vertical
// drag flip it three times, from off to on, off and on again, while the pad hears only the tap and
// the hold.
TEST_F(Pad, TellsATapFromAHoldAndIgnoresASlideThatIsOff)
{
    tap({100, 100});
    press({100, 100});
    frames(20);
    lift();
    drag({100, 100}, {100, 200});
    EXPECT_EQ(heard, "th");
    EXPECT_TRUE(toggle->isChecked()) << "all three flip it";
}

// The drag takes two steps, hence two moves between start and end. Once the slide begins, the
// toggle loses the touch and doesn't flip.
TEST_F(Pad, ASlideTakesTheTouchFromWhatLiesBehind)
{
    drag({100, 100}, {140, 100}, 2);
    EXPECT_EQ(heard, "(--)");
    EXPECT_FALSE(toggle->isChecked());
}

// The first tap is swallowed and reaches the pad alone. After hiding, the second reaches the
// toggle alone, so the pad has still heard a single tap.
TEST_F(Pad, AHiddenPadSwallowsNothing)
{
    pad->setSwallowsTouch(true);
    tap({100, 100});
    EXPECT_FALSE(toggle->isChecked());
    pad->setVisible(false);
    tap({100, 100});
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(heard, "t");
}

/// A toggle of 100 x 100 at the origin, with all four looks.
class Toggle : public testing::Test, public support::Stage {
protected:
    Toggle()
    {
        // Fills the four members through their addresses. They have no value before this loop.
        for (Node** look : {&normalOn, &normalOff, &selectedOn, &selectedOff}) {
            *look = Node::create();
            (*look)->setContentSize({100, 100});
        }
        toggle->setNormalOnView(normalOn);
        toggle->setNormalOffView(normalOff);
        toggle->setSelectedOnView(selectedOn);
        toggle->setSelectedOffView(selectedOff);
        toggle->pressAction = [this](auto*, bool checked) { heard += checked ? '1' : '0'; };
        toggle->holdAction = [this](auto*) { heard += 'h'; };
    }

    // One sign per look in the order normal on, normal off, selected on, selected off; a plus
    // means visible. "--+-" thus stands for pressed while checked.
    std::string shown() const
    {
        std::string looks;
        for (const Node* look : {normalOn, normalOff, selectedOn, selectedOff})
            looks += look->isVisible() ? '+' : '-';
        return looks;
    }

    ToggleButtonView* toggle = add(ToggleButtonView::createFromWidgetReader());
    Node *normalOn, *normalOff, *selectedOn, *selectedOff;
    std::string heard;
};

// The first tap checks it. The next touch slides off before it ends, so it changes the look for a
// moment but reports nothing. The last is held, which reports the hold first and the flip on
// release, giving "1h0".
TEST_F(Toggle, FlipsOnlyWhenTheTouchEndsOnItAndHoldsFirst)
{
    tap({50, 50});
    press({50, 50});
    EXPECT_EQ(shown(), "--+-") << "pressed while checked";
    moveTo({300, 300});
    EXPECT_EQ(shown(), "+---");
    lift();
    press({50, 50});
    frames(21);
    lift();
    EXPECT_EQ(heard, "1h0");
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(shown(), "-+--");

    toggle->setChecked(true);
    EXPECT_EQ(shown(), "+---");
    EXPECT_EQ(heard, "1h0") << "setting reports nothing";
}

// With this setting a checked toggle can't be switched off by touch, so the second tap neither
// reports nor changes anything.
TEST_F(Toggle, OneThatOnlySwitchesOnRefusesTouchesWhileChecked)
{
    toggle->setEnableSelectStateOn(true);
    tap({50, 50});
    tap({50, 50});
    EXPECT_EQ(heard, "1");
    EXPECT_TRUE(toggle->isChecked());
}

class Tabs : public testing::Test, public support::Stage {
protected:
    /// Tabs of 100 x 50 side by side, with "_on" and "_off" looks for the given names.
    StringTabView* show(const std::vector<std::string>& names)
    {
        auto* tabs = add(StringTabView::createFromWidgetReader());
        for (size_t index = 0; index < names.size(); ++index) {
            Node* look = Node::create();
            look->setName(names[index]);
            look->setContentSize({100, 50});
            // Integer division puts both halves of a pair in the same place: indices 0 and 1 at 0,
            // indices 2 and 3 at 100.
            look->setPosition(float(index / 2 * 100), 0);
            tabs->addChild(look);
        }
        tabs->onTabSelected = [this](unsigned index) { heard.push_back(index); };
        // Has to follow the loop, as the tabs are found among the children added there.
        tabs->updatePosition();
        return tabs;
    }

    std::vector<unsigned> heard;
};

// Eleven pairs are offered and ten are taken, so the width is 10 x 100 = 1000.
TEST_F(Tabs, TakeUpToTenPairsAndReportOnlyAChange)
{
    std::vector<std::string> names;
    for (int index = 0; index < 11; ++index)
        names.insert(names.end(), {"item" + std::to_string(index) + "_on", "item" + std::to_string(index) + "_off"});
    StringTabView* tabs = show(names);
    EXPECT_EQ(tabs->getContentSize().width, 1000);
    EXPECT_NE(tabs->getChildByName("item10_on"), nullptr) << "the eleventh stays where it was";

    tabs->selectTab(0);
    // Tab 2 spans 200 to 300, so the touch at 250 selects it. Selecting 0 at the start and 2 again
    // afterwards changes nothing and goes unreported.
    tap({250, 25});
    tabs->selectTab(2);
    tabs->selectTab(0);
    EXPECT_THAT(heard, testing::ElementsAre(2, 0));
}

// The second pair has no "_off" look, so the row ends after the first pair and is 100 wide.
TEST_F(Tabs, StopAtTheFirstPairThatLacksAHalf)
{
    EXPECT_EQ(show({"item0_on", "item0_off", "item1_on"})->getContentSize().width, 100);
}

} // namespace
