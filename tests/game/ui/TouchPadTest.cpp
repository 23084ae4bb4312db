#include "game/ui/touch/TouchPad.h"

#include "game/ui/buttons/ToggleButtonView.h"
#include "tests/support/platform/Stage.h"

#include <gtest/gtest.h>

namespace {

using namespace QVN::View;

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

} // namespace
