#include "platform/engine/core/Log.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/ListView.h"
#include "platform/engine/widgets/Panel.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace drive {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Journeys : testing::Test, support::Game {
    int clicks = 0;
    engine::Button* button = showNode(engine::Button::create("images/Common/button_ok.png"));

    Journeys()
    {
        button->setName("Ok");
        button->setPosition(320, 500);
        button->setClickListener([this](auto*) { ++clicks; });
        play("patience 2");
    }

    void expectFailure(const std::string& lines, const std::string& reason)
    {
        EXPECT_THAT([&] { play(lines); }, ThrowsMessage<Failure>(HasSubstr(reason))) << lines;
    }
};

TEST_F(Journeys, CannotPressWhatIsCoveredOrHidden)
{
    play("tap Ok");
    auto* cover = engine::Panel::create();
    cover->setName("Cover");
    cover->setContentSize({640, 1136});
    cover->setTouchEnabled(true);
    button->getParent()->addChild(cover);
    expectFailure("frames 1\ntap Ok", "line 2: tap Ok: it is covered by Cover");
    expectFailure("monkey 1 3000", "nothing has taken a touch");
    button->setVisible(false);
    expectFailure("tap Ok", "not on the screen");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Journeys, MonkeyPressesEveryButtonAndNamesTheScreensItReached)
{
    auto* screen = engine::Node::create();
    screen->setName("PlaygroundScene");
    button->getParent()->addChild(screen);
    button->setVisible(false);
    std::vector<int> presses(30);
    for (size_t index = 0; index < presses.size(); ++index) {
        auto* each = engine::Button::create("images/Common/button_ok.png");
        each->setPosition(float(110 + index % 3 * 210), float(100 + index / 3 * 100));
        each->setName("Button" + std::to_string(index));
        each->setScale(0.5f);
        each->setClickListener([&presses, index](auto*) { ++presses[index]; });
        screen->addChild(each);
    }
    testing::internal::CaptureStdout();
    play("monkey 3 1200");
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("reached 1 screens: PlaygroundScene"));
    EXPECT_THAT(presses, testing::Each(testing::Gt(0)));
}

// Rows alike but for their texts, most of them hidden further down a list: a player reads them and scrolls on.
TEST_F(Journeys, MonkeyScrollsAListAndPressesRowsThatDifferOnlyInWhatTheySay)
{
    auto* screen = engine::Node::create();
    screen->setName("ListScene");
    button->getParent()->addChild(screen);
    button->setVisible(false);
    auto* list = engine::ListView::create();
    list->setContentSize({400, 400});
    list->setPosition(120, 300);
    screen->addChild(list);
    std::vector<int> presses(30);
    for (size_t index = 0; index < presses.size(); ++index) {
        auto* row = engine::Widget::create();
        row->setContentSize({400, 90});
        row->setTouchEnabled(true);
        row->setClickListener([&presses, index](auto*) { ++presses[index]; });
        auto* title = engine::Text::create("row " + std::to_string(index));
        title->setPosition(200, 45);
        row->addChild(title);
        list->pushBackItem(row);
    }
    list->requestLayout();
    play("monkey 5 3000");
    EXPECT_THAT(presses, testing::Each(testing::Gt(0)));
}

// A dialog's guard hides the screen's buttons: the player answers the dialog first.
TEST_F(Journeys, MonkeyAnswersADialogBeforeWhatLiesBehindIt)
{
    for (int index = 0; index < 30; ++index) {
        auto* behind = engine::Button::create("images/Common/button_ok.png");
        behind->setPosition(float(110 + index % 3 * 210), float(100 + index / 3 * 100));
        behind->setScale(0.5f);
        button->getParent()->addChild(behind);
    }
    auto* guard = engine::Panel::create();
    guard->setContentSize({640, 1136});
    guard->setTouchEnabled(true);
    button->getParent()->addChild(guard);
    auto* answer = engine::Button::create("images/Common/button_ok.png");
    answer->setPosition(320, 568);
    int answers = 0;
    answer->setClickListener([&answers](auto*) { ++answers; });
    guard->addChild(answer);
    play("monkey 7 120");
    EXPECT_GT(answers, 0);
}

TEST_F(Journeys, TellWhatOverlapsAndWhatRunsOutOfItsFrame)
{
    auto* frame = engine::Panel::create();
    frame->setName("Frame");
    frame->setContentSize({200, 100});
    frame->setPosition(100, 100);
    button->getParent()->addChild(frame);
    auto* tag = engine::Panel::create();
    tag->setName("Tag");
    tag->setContentSize({40, 20});
    frame->addChild(tag);

    play("expect-inside Tag Frame\nexpect-apart Tag Ok");
    // Touching edges neither overlap nor leave the frame.
    tag->setPosition(160, 80);
    play("expect-inside Tag Frame");
    expectFailure("expect-inside Tag Frame 2", "is not inside Frame (100,100 200x100) by 2");
    tag->setPosition(158, 78);
    play("expect-inside Tag Frame 2");
    tag->setPosition(170, 50);
    expectFailure("expect-inside Tag Frame", "Tag (270,150 40x20) is not inside Frame (100,100 200x100)");
    expectFailure("expect-apart Frame Tag", "Frame (100,100 200x100) overlaps Tag");
    expectFailure("expect-apart Tag", "expected two paths");
    expectFailure("expect-inside Tag Frame wide", "expected two paths and a margin");
    expectFailure("expect-apart Tag Nowhere", "Nowhere is not on the screen");
}

TEST_F(Journeys, FailOnMissesAndOnWhatMakesNoSense)
{
    engine::loadLayout("Absent.csb");
    expectFailure("frames 1", "missing file Absent.csb");
    play("allow-miss file Abs*");
    engine::loadLayout("Absent.csb");
    play("frames 1");

    expectFailure("dance", "unknown command");
    expectFailure("tap-at 3", "expected 2 number");
    expectFailure("wait-text はい", "waited in vain");
    expectFailure("until text はい do tap Ok", "tried in vain");
    expectFailure("type あ", "no field has the focus");
    EXPECT_THROW(readScript("/nowhere/script.txt"), Failure);
}

} // namespace
} // namespace drive
