/*
 * Measures list, grid, layout and page containers by comparing world positions, mostly with items
 * of 100 by 100 in a view of 400 by 400. Heights count upwards, so the first row of such a view
 * has its corner at y 300. The fixture binds rows to a vector of numbers: a test changes the
 * vector, asks for an update and reads the tags and corners.
 */
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/containers/CustomPageView.h"
#include "game/ui/containers/LayoutLayer.h"
#include "game/ui/lists/UIListView.h"
#include "tests/support/platform/Stage.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

using namespace engine;
using namespace QVN::View;
using testing::ElementsAre;
using zadurodi::GridLayoutView;

Node* box(Size size, const std::string& name = {})
{
    Node* node = Node::create();
    node->setContentSize(size);
    node->setName(name);
    return node;
}

// The settings travel as the name of the only child, which is where the containers find their
// JSON.
Node* placeholder(const std::string& name, const std::string& json)
{
    Node* node = box({}, name);
    node->addChild(box({}, json));
    return node;
}

Vec2 cornerOf(const Node* node)
{
    return node->convertToWorldSpace({0, 0});
}

// Counts its creations, so a test can tell reused nodes from new ones.
struct Row : Node {
    static Row* create()
    {
        ++made;
        return make<Row>();
    }
    static inline int made = 0;
};

class Lists : public testing::Test, public support::Stage {
protected:
    // Each test counts the rows that its own lists make.
    Lists() { Row::made = 0; }

    /// A 400 x 400 view of 100 x 100 items, each tagged with its value.
    template <class List>
    List* show(const std::string& json, size_t count)
    {
        values.resize(count);
        std::iota(values.begin(), values.end(), 0);
        List* list = add(List::createFromWidgetReader());
        list->addChild(box({400, 400}, "_viewsize"));
        list->addChild(placeholder("_param", json));
        list->addChild(box({}, "nodata"));
        // Reads the vector at each binding, so a changed number shows after the next update. The
        // row map keeps the latest node for each index.
        list->template reuseItems<Row>({100, 100}, values, [this](Row* row, unsigned index) {
            row->setTag(values[index]);
            rows[index] = row;
        });
        list->setOnTap([this](unsigned index) { taps.push_back(index); });
        list->updateView(true);
        frames();
        return list;
    }

    std::vector<int> values;
    std::map<unsigned, Row*> rows;
    std::vector<unsigned> taps;
};

TEST_F(Lists, GridFillsRowsAndOnlyTheOuterOnesCarryTheMargins)
{
    // Three columns with gaps of 10 across and 20 down; of the margins after them, 1 is left, 2
    // top and 4 bottom.
    auto* grid = add(GridLayoutView::create(GridLayoutView::VerticalParameters{{3, 10, 20, 1, 2, 3, 4}}));
    grid->setAnchorPoint({0, 0});
    grid->setContentSize({400, 200});
    for (int count = 0; count < 7; ++count)
        grid->pushBackItem(box({100, 100}));

    // Seven items make three rows: 300 for the items, two gaps of 20 and the margins 2 and 4 give
    // 346.
    EXPECT_EQ(grid->getInnerContainer()->getContentSize().height, 2 + 300 + 40 + 4);
    EXPECT_EQ(cornerOf(grid->getItem(0)), Vec2(1, 98));
    EXPECT_EQ(cornerOf(grid->getItem(4)), Vec2(111, -22));
    // The end is exclusive: the first two rows reach into the view, so items 0 to 5 give {0, 6}.
    EXPECT_EQ(grid->getVisibleItemInterval(), (GridLayoutView::Interval{0, 6}));
    // The point is a fraction of the view, here 396 across and 20 up, which is nearest to item 5.
    EXPECT_EQ(grid->getIndexClosestItemToPositionInCurrentView({0.99f, 0.1f}), 5u);

    grid->jumpToItem(6);
    EXPECT_EQ(cornerOf(grid->getItem(6)), Vec2(1, 4));
    EXPECT_EQ(grid->getVisibleItemInterval(), (GridLayoutView::Interval{3, 7}));

    Node* second = grid->getItem(1);
    // Six items need only two rows, and the former second item moves to the first column. The
    // insertion below sends it back to 1 + 100 + 10.
    grid->removeItem(0);
    EXPECT_EQ(grid->getRowCount(), 2u);
    EXPECT_EQ(cornerOf(second).x, 1);
    grid->insertItem(box({100, 100}), 0);
    EXPECT_EQ(cornerOf(second).x, 111);

    grid->setOpacity(0);
    grid->setColor({255, 0, 0});
    EXPECT_EQ(second->getDisplayedOpacity(), 0);
    EXPECT_EQ(second->getDisplayedColor(), engine::Color(255, 0, 0));
}

TEST_F(Lists, ALongListKeepsAFewNodesAndShowsTheRightData)
{
    auto* list = show<UIListView>("{}", 1000);
    for (int swipe = 0; swipe < 5; ++swipe)
        drag({50, 20}, {50, 380});
    list->jumpToItem(500);
    frames();

    EXPECT_LE(Row::made, 6);
    EXPECT_EQ(rows[500]->getTag(), 500);
    // The jump centres the item: (400 - 100) / 2 is 150.
    EXPECT_EQ(cornerOf(rows[500]), Vec2(0, 150));
    EXPECT_TRUE(taps.empty());

    values[500] = -5;
    list->requestUpdate();
    frames();
    EXPECT_EQ(rows[500]->getTag(), -5);

    values.resize(2);
    list->updateView(true);
    EXPECT_EQ(cornerOf(rows[1]), Vec2(0, 200));
    EXPECT_FALSE(list->getChildByName("nodata")->isVisible());
    values.clear();
    list->updateView(true);
    EXPECT_TRUE(list->getChildByName("nodata")->isVisible());
}

TEST_F(Lists, AnItemThatGrowsMovesTheOthersAndKeepsEveryNode)
{
    auto* list = show<UIListView>("{}", 3);
    float first = 100;
    // Captures the height by reference, so item 0 can grow later. At 150 it puts the next corner
    // at 400 - 150 - 100.
    list->getItemSize = [&](auto*, unsigned index) { return Size(100, index == 0 ? first : 100); };
    const int made = Row::made;
    Row* second = rows[1];
    first = 150;
    list->updateView(true);
    EXPECT_EQ(cornerOf(second), Vec2(0, 150));
    EXPECT_EQ(rows[1], second);
    EXPECT_EQ(Row::made, made);
}

TEST_F(Lists, AFullRefreshPoolsTheNodesInOrderAndTakesTheLastFirst)
{
    auto* list = show<UIListView>("{}", 3);
    // A copy, because the refresh overwrites the map. Nodes enter the pool as 0, 1, 2 and leave
    // from the end, so item 0 gets the node of item 2 and the middle one keeps its own.
    const std::map<unsigned, Row*> before = rows;
    list->updateView(true);
    EXPECT_EQ(rows[0], before.at(2));
    EXPECT_EQ(rows[1], before.at(1));
    EXPECT_EQ(rows[2], before.at(0));
    EXPECT_EQ(rows[0]->getTag(), 0);
}

TEST_F(Lists, WithoutReuseANodeIsMadeOnceAndSurvivesANewCount)
{
    auto* list = show<UIListView>("{}", 2);
    std::vector<unsigned> created;
    list->setEnableReuse(false);
    list->createItem = [&](auto*, unsigned index) { return rows[created.emplace_back(index)] = Row::create(); };
    list->updateView(true);
    values.push_back(2);
    list->updateView(true);
    list->resetItem(1);
    list->updateView(true);
    // The first update makes 0 and 1, the longer vector adds only 2, and the reset item is made
    // again.
    EXPECT_THAT(created, ElementsAre(0, 1, 2, 1));
    EXPECT_TRUE(rows[0]->isRunning());
}

TEST_F(Lists, ATapNamesTheItemAndNotItsRow)
{
    show<UIGridLayoutView>(R"({"tuple": "3", "space_h": 20, "margin": 5, "margin_l": "7"})", 5);
    // Item 4 sits in the second column and row, at 7 + 100 + 20 across and 400 - 5 - 200 up. The
    // separate left margin wins over the general one.
    EXPECT_EQ(cornerOf(rows[4]), Vec2(127, 195));
    // The points hit item 2, item 4, the gap from 107 to 127 and the empty sixth place, so two
    // taps count.
    for (const Vec2 point : {Vec2(300, 350), Vec2(150, 250), Vec2(117, 250), Vec2(300, 250)})
        tap(point);
    EXPECT_THAT(taps, ElementsAre(2, 4));
}

TEST_F(Lists, DraggingFromARowsButtonScrollsWithoutPressing)
{
    auto* list = show<UIListView>("{}", 20);
    int presses = 0;
    auto* button = ButtonView::createFromWidgetReader();
    button->setNormalView(box({100, 100}));
    button->setEnableTapSE(false);
    // Without this the drag below could end as a second press.
    button->cancelOnDrag = true;
    button->pressAction = [&](auto*) { ++presses; };
    rows[3]->addChild(button);

    tap({50, 50});
    EXPECT_EQ(presses, 1);
    const Vec2 before = list->getScrollPosition();
    drag({50, 50}, {50, 200});
    EXPECT_GT(list->getScrollPosition().y, before.y + 100);
    EXPECT_EQ(presses, 1);
}

TEST_F(Lists, OddPlaceholderValuesFallBack)
{
    // The string "12.5" is cut to 12 and the integer 12 is taken as it is, while 12.0 gives no
    // space at all. Unusable values leave a vertical list without gaps.
    const std::pair<const char*, Vec2> secondItem[] = {
        {R"({"dir": "h", "space": "12.5"})", {112, 0}},
        {R"({"dir": 1, "space": 12.0})", {0, 200}},
        {R"({"space": 12, "margin": true})", {0, 188}},
        {"[not json", {0, 200}},
    };
    for (const auto& [json, corner] : secondItem) {
        show<UIListView>(json, 2);
        EXPECT_EQ(cornerOf(rows[1]), corner) << json;
    }
    show<UIGridLayoutView>(R"({"tuple": -1})", 2);
    EXPECT_EQ(cornerOf(rows[1]), Vec2(0, 200));
}

TEST_F(Lists, LayoutLayerScalesAndPinsItsChildren)
{
    // The 100 by 50 child grows by 4 to match the width or by 8 to match the height. Margins come
    // from strings: "10" puts the fixed child at 400 - 10 - 100, while the number 30 yields a
    // bottom margin of 0.
    const std::pair<const char*, Rect> cases[] = {
        {"{}", {0, 100, 400, 200}},
        {R"({"size": "fixed", "margin_r": "10", "margin_b": 30})", {290, 0, 100, 50}},
        {R"({"size": "match_parent_height", "margin_l": "10"})", {10, 0, 800, 400}},
        {R"({"size": "match_parent_width", "margin": "5", "margin_b": "auto"})", {0, 195, 400, 200}},
        {R"({"size": "fill_parent"})", {0, 0, 400, 400}},
    };
    auto* layer = add(LayoutLayer::createFromWidgetReader());
    for (const auto& [json, expected] : cases) {
        Node* child = box({100, 50}, json);
        child->addChild(placeholder("$layoutparam", json));
        layer->addChild(child);
    }
    // A different size comes first, so a layout that scaled its previous result instead of the
    // child's own size would miss the expected values.
    layer->setContentSize({200, 900});
    frames();
    layer->setContentSize({400, 400});
    frames();
    for (const auto& [json, expected] : cases)
        EXPECT_EQ(layer->getChildByName(json)->getBoundingBox(), expected) << json;
}

TEST_F(Lists, PagesWrapAndTurnByThemselvesUnlessTouched)
{
    auto* pages = add(CustomPageView::create({400, 400}));
    for (int count = 0; count < 3; ++count)
        pages->addPage(Panel::create());
    pages->scrollToPrev();
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);

    pages->setAutoScroll(true, 1);
    frames(20);
    press({200, 200});
    // Held frames do not count towards the turn. The 20 before and 20 after the press are too few;
    // 20 more complete it, wrapping from page 2 to page 0.
    frames(60);
    lift();
    frames(20);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    frames(20);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

} // namespace
