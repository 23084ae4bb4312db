/*
 * Checks buttons, lists, page views, bars and panels by simulated touches at stage coordinates.
 * The fixture is itself a stage, and it collects clicks and list selections for the tests to
 * compare. The expected scroll positions follow from the geometry: a container's position is
 * negative while content lies below the view, and reaches 0 at the bottom.
 */
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/ListView.h"
#include "platform/engine/widgets/PageView.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

template <class T>
T* sized(Size size)
{
    T* widget = make<T>();
    widget->setContentSize(size);
    return widget;
}

class WidgetsTest : public testing::Test, public support::Stage {
protected:
    /// A view of 200 x 300 at (100, 100), with ten red rows 100 high.
    ListView* addList(bool swallows = true)
    {
        ListView* list = add(sized<ListView>({200, 300}), {100, 100});
        for (int i = 0; i < 10; ++i) {
            Panel* row = sized<Panel>({200, 100});
            row->setBackgroundColor(Color::Red);
            row->setTouchEnabled(true);
            row->setSwallowTouches(swallows);
            row->setClickListener([this](Widget*) { ++clicks; });
            list->pushBackItem(row);
        }
        // Notes the row with the event, so a selection that starts and never ends stays visible as
        // a start without its end.
        list->setSelectionListener([this](ListView* view, ListEvent event) {
            selections.push_back((event == ListEvent::SelectionStarted ? "start " : "end ") +
                                 std::to_string(view->getSelectedIndex()));
        });
        frames();
        return list;
    }

    int clicks = 0;
    std::vector<std::string> selections;
};

TEST_F(WidgetsTest, ButtonClicksOnlyWhenReleasedOnIt)
{
    Panel* holder = add(sized<Panel>({300, 300}));
    Button* button = sized<Button>({100, 100});
    button->setPosition(300, 100);
    holder->addChild(button);
    std::vector<TouchPhase> phases;
    button->setTouchListener([&](Widget*, TouchPhase phase) { phases.push_back(phase); });
    button->setClickListener([&](Widget*) { ++clicks; });
    const auto clicksAt = [&](Vec2 location) {
        tap(location);
        // Resets the counter as it reads it. A click wrongly made by the drag below would still be
        // counted and fail the first check.
        return std::exchange(clicks, 0) == 1;
    };

    drag({300, 100}, {300, 400}, 1);
    EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled));
    EXPECT_TRUE(clicksAt({320, 100}));
    holder->setClippingEnabled(true);
    // The button reaches from x = 250 to 350 but its holder ends at 300, so with clipping on, x =
    // 320 no longer hits it.
    EXPECT_FALSE(clicksAt({320, 100}));

    // The rectangle is in the button's own coordinates, from its lower left corner at (250, 50).
    // It covers x = 150 to 250 on stage and replaces the drawn area for touches.
    button->setTouchRect(Rect(-100, 0, 100, 100));
    EXPECT_FALSE(clicksAt({280, 100}));
    EXPECT_TRUE(clicksAt({200, 100}));
    button->setEnabled(false);
    EXPECT_FALSE(clicksAt({200, 100}));
    button->setEnabled(true);
    holder->setVisible(false);
    EXPECT_FALSE(clicksAt({200, 100}));
}

TEST_F(WidgetsTest, ButtonMayRemoveItself)
{
    frames();
    const size_t before = Object::liveCount();
    Button* button = add(sized<Button>({100, 100}), {100, 100});
    button->setClickListener([this](Widget* self) {
        self->removeFromParent();
        ++clicks;
    });
    tap({100, 100});
    // The button is gone by now, so this second tap must not click.
    tap({100, 100});
    frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(WidgetsTest, ListScrollsWithoutPressingItsRows)
{
    // Scrolling has to work the same whether or not the rows swallow the touches that begin on
    // them.
    for (const bool swallows : {true, false}) {
        selections.clear();
        clicks = 0;
        ListView* list = addList(swallows);
        // Ten rows make 1000 in a view of 300, so at the top the container sits at 300 - 1000 =
        // -700.
        ASSERT_EQ(list->getInnerContainerPosition(), Vec2(0, -700));

        tap({200, 250});
        // Starts on row 2 and moves up by 200, which takes the container to -500. The touch has
        // become a scroll, so row 2 gets neither an end nor a click.
        press({200, 110});
        moveTo({200, 210});
        moveTo({200, 310});
        EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -500));
        lift();
        EXPECT_THAT(selections, ElementsAre("start 1", "end 1", "start 2"));
        EXPECT_EQ(clicks, 1);
        list->removeFromParent();
    }
}

TEST_F(WidgetsTest, ListClipsAndReportsEveryMove)
{
    ListView* list = addList();
    EXPECT_EQ(colorAt({200, 105}), Color::Red);
    EXPECT_NE(colorAt({200, 95}), Color::Red);
    // Rows go on below the view, but where they are clipped a touch must not select them.
    tap({200, 50});
    EXPECT_TRUE(selections.empty());

    std::vector<float> positions;
    list->setScrollListener(
        [&](ScrollView* view, ScrollEvent) { positions.push_back(view->getInnerContainerPosition().y); });
    list->jumpToBottom();
    // The fifth row spans 500 to 600 in the container. Centring it in the view, whose middle is
    // 150, gives 150 - 550 = -400.
    list->jumpToItem(4);
    // Far out of range, so the position is held at the end, 0.
    list->setInnerContainerPosition({50, 9999});
    // Reports no move. Nine rows remain, which puts the top at 300 - 900 = -600.
    list->getItem(0)->removeFromParent();
    list->jumpToTop();
    EXPECT_THAT(positions, ElementsAre(0, -400, 0, -600));
}

TEST_F(WidgetsTest, FlingCoastsAndBounceSettlesAtTheEnd)
{
    ListView* list = addList();
    list->setBounceEnabled(true);
    drag({200, 110}, {200, 210}, 5);
    frames(90);
    // The drag alone ends at -600, so anything above -550 was covered by coasting after the
    // release.
    EXPECT_GT(list->getInnerContainerPosition().y, -550);

    list->jumpToTop();
    press({200, 390});
    // Pulls the list 200 down while it is already at its top, so with bouncing on it goes beyond
    // -700.
    moveTo({200, 190});
    EXPECT_LT(list->getInnerContainerPosition().y, -700);
    static_cast<Widget*>(list->getItem(0))->setTouchEnabled(false); // No end of the touch will reach the list now.
    frames(60);
    EXPECT_EQ(list->getInnerContainerPosition().y, -700);
}

TEST_F(WidgetsTest, PageViewTurnsBeyondItsThresholdAndReportsEveryScroll)
{
    PageView* view = add(sized<PageView>({400, 300}), {0, 0});
    view->setScrollThreshold(100);
    for (int i = 0; i < 3; ++i)
        view->addPage(Panel::create());
    std::vector<int> pages;
    view->setPageListener([&](PageView* sender) { pages.push_back(sender->getCurrentPageIndex()); });

    view->scrollToPage(0);
    frames(15);
    // A drag of 90 stays under the threshold and falls back to page 0, while 110 turns a page. The
    // third turn forward finds no further page and reports 2 again. The tap afterwards scrolls
    // nothing and adds no entry.
    for (const float distance : {-90, -110, -110, -110, 110}) {
        drag({200, 100}, {200 + distance, 100});
        frames(15);
    }
    tap({200, 100});
    frames(15);
    EXPECT_THAT(pages, ElementsAre(0, 0, 1, 2, 2, 1));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-400, 0));
}

TEST_F(WidgetsTest, BarsShowAndReportTheirPercentage)
{
    const support::TempSave save;
    Image white(100, 10);
    std::fill_n(white.getData(), 100 * 10 * 4, 255);
    save.write("bar.png", white.encode());

    LoadingBar* bar = add(LoadingBar::create("bar.png", 33.3f), {150, 100});
    EXPECT_EQ(bar->getPercent(), 33.3f);
    // The bar spans x = 100 to 200, so 33.3 percent ends at about 133, between the two points
    // looked at.
    EXPECT_EQ(colorAt({130, 100}), Color::White);
    EXPECT_NE(colorAt({136, 100}), Color::White);
    bar->setPercent(NAN);
    EXPECT_EQ(bar->getPercent(), 0);
    bar->setPercent(120);
    EXPECT_EQ(bar->getPercent(), 100);

    Slider* slider = add(sized<Slider>({200, 40}), {200, 300});
    std::vector<int> percents;
    slider->setPercentListener([&](Slider* sender) { percents.push_back(sender->getPercent()); });
    // Set by code, so it is not reported. The drag begins a quarter of the way along the slider,
    // which spans 100 to 300, and ends far past it, where the value stops at 100.
    slider->setPercent(80);
    drag({150, 300}, {500, 300}, 1);
    EXPECT_THAT(percents, ElementsAre(25, 100));
}

TEST_F(WidgetsTest, PanelKeepsAChildCentred)
{
    Panel* outer = sized<Panel>({10, 10});
    Panel* inner = sized<Panel>({100, 50});
    outer->addChild(inner);
    outer->keepCentered(inner);
    // The child was centred in a panel smaller than itself; the new size has to move it without a
    // further call.
    outer->setContentSize({640, 1136});
    EXPECT_EQ(inner->getBoundingBox().center(), Vec2(320, 568));
}

} // namespace
} // namespace engine
