#include "game/ui/touch/TouchPad.h"

#include "game/ui/buttons/ToggleButtonView.h"
#include "tests/support/platform/Stage.h"

#include <gtest/gtest.h>

namespace {

using namespace QVN::View;
using engine::Node;

/// A pad over a toggle.
class Pad : public testing::Test, public support::Stage {
protected:
    Pad()
    {
        toggle->setTouchRect(pad->rect = {0, 0, 400, 400});
        const auto note = [this](char letter) { return [this, letter](auto*) { heard += letter; }; };
        pad->onTap = note('t');
        pad->onHold = note('h');
        pad->onHorizontalSlideBegan = note('(');
        pad->onHorizontalSlideMoved = note('-');
        pad->onHorizontalSlideEnded = note(')');
        pad->holdEnabled = pad->horizontalSlideEnabled = true;
    }

    ToggleButtonView* toggle = add(ToggleButtonView::createFromWidgetReader());
    TouchPad* pad = add(TouchPad::create());
    std::string heard;
};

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

TEST_F(Pad, ASlideTakesTheTouchFromWhatLiesBehind)
{
    drag({100, 100}, {140, 100}, 2);
    EXPECT_EQ(heard, "(--)");
    EXPECT_FALSE(toggle->isChecked());
}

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

TEST_F(Toggle, OneThatOnlySwitchesOnRefusesTouchesWhileChecked)
{
    toggle->setEnableSelectStateOn(true);
    tap({50, 50});
    tap({50, 50});
    EXPECT_EQ(heard, "1");
    EXPECT_TRUE(toggle->isChecked());
}

} // namespace
