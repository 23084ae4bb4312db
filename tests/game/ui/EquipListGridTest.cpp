/*
 * Checks the equipment grid from outside: which strip and footer each view type shows, how much
 * room they leave the rows, and how parameters and cell data reach the screen. The fixture feeds
 * the grid from a vector that a test fills or changes, followed by updateView to bind the cells
 * again. Presses are counted by name and cell nodes are remembered by index, so a test acts
 * through scripts and reads the result from these records.
 */
#include "game/ui/items/BaseEquipListGridView.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/widgets/UIProgressBar.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Script.h"

#include <gtest/gtest.h>

namespace QVN::View {
namespace {

using engine::Node;
using Type = BaseEquipListGridView::ViewType;

class EquipListGrid : public testing::Test, public support::Game {
protected:
    // This is done in SetUp because ASSERT_NE returns from its function without a value, which a
    // constructor does not allow.
    void SetUp() override
    {
        playAs();
        grid = showNode(BaseEquipListGridView::create());
        ASSERT_NE(grid, nullptr);
        grid->getItemNum = [this](UIGridLayoutView*) { return unsigned(cells.size()); };
        grid->createReusableItem = [](UIGridLayoutView*) { return BaseEquipItemView::create(); };
        // Records the node under the index it was bound to. Nodes can be reused, so an entry holds
        // good only while its index is on display.
        grid->updateReusableItem = [this](Node* item, unsigned index) {
            static_cast<BaseEquipItemView*>(item)->updateView(cells[index]);
            shown[index] = static_cast<BaseEquipItemView*>(item);
        };
        // Makes a handler that counts under its name. A name enters the map at its first press, so
        // comparing the whole map also proves that no other handler ran.
        const auto count = [this](const char* name) { return [this, name](auto*) { ++presses[name]; }; };
        grid->onPressChangeSell = count("changeSell");
        grid->onPressChangeList = count("changeList");
        grid->onPressSellButton = count("sell");
        grid->onPressResetButtonSell = count("resetSell");
        grid->onPressDecideButton = count("decide");
        grid->onPressRepairSelectDicide = count("repair");
    }

    Node* bar(const char* path) const { return childOf(grid, path); }
    bool shows(const char* path) const { return bar(path)->isVisible(); }
    float heightOf(const char* path) const { return bar(path)->convertToWorldSpace({0, 0}).y; }
    std::string text(const char* path) const { return childOf<engine::Text>(grid, path)->getString(); }

    BaseEquipListGridView* grid = nullptr;
    std::vector<BaseEquipItemParam> cells;
    std::map<unsigned, BaseEquipItemView*> shown;
    std::map<std::string, int> presses;
};

TEST_F(EquipListGrid, EachTypeShowsItsBarsAndOnlyTheFourPairsSlide)
{
    constexpr const char* Sell = "footer/sell_footer";
    constexpr const char* Strengthen = "footer/strengthen_footer";
    grid->setViewType(Type::List, true);
    frames(2);
    EXPECT_TRUE(shows("navigation/+change_sell"));
    EXPECT_FALSE(shows("navigation/+change_list"));
    EXPECT_FALSE(shows(Sell));
    EXPECT_EQ(grid->getGrid()->getViewRect().minY(), 80) << "the rows end at the strip's top";
    EXPECT_EQ(grid->getGrid()->getMarginBottom(), 0);
    // The sell footer rests on the strip, so its lower edge is at 80. It is 150 tall and ends at
    // the 230 checked below.
    const float sellAtRest = 80;

    grid->setViewType(Type::Sell, true);
    frames(1);
    EXPECT_TRUE(shows(Sell));
    // After one frame the footer must still be more than 20 units short of its rest, that is below
    // 60.
    EXPECT_LT(heightOf(Sell), sellAtRest - 20) << "list to sell slides the footer in";
    frames(10);
    EXPECT_EQ(heightOf(Sell), sellAtRest);
    EXPECT_TRUE(shows("navigation/+change_list"));
    EXPECT_EQ(grid->getGrid()->getViewRect().minY(), 230) << "the rows end at the footer's top";
    EXPECT_EQ(grid->getGrid()->getMarginBottom(), 0);

    // The same type again replays nothing, so a footer hidden meanwhile stays hidden.
    bar(Sell)->setVisible(false);
    grid->setViewType(Type::Sell, true);
    frames(3);
    EXPECT_FALSE(shows(Sell));

    grid->setViewType(Type::List, true);
    frames(1);
    EXPECT_TRUE(shows(Sell)) << "it slides out before it goes";
    frames(10);
    EXPECT_FALSE(shows(Sell));
    EXPECT_TRUE(shows("navigation/+change_sell"));

    // No transition from plain to sell: its state is posed at once.
    grid->setViewType(Type::Plain, true);
    frames(2);
    EXPECT_FALSE(shows("navigation"));
    grid->setViewType(Type::Sell, true);
    frames(1);
    EXPECT_EQ(heightOf(Sell), sellAtRest);

    grid->setViewType(Type::Plain, false);
    grid->setViewType(Type::Strengthen, true);
    frames(1);
    EXPECT_LT(heightOf(Strengthen), -20) << "plain to strengthen slides";
    frames(10);
    // Without the strip this footer rests on the lower edge of the view, at 0 and not at 80.
    EXPECT_EQ(heightOf(Strengthen), 0);
    EXPECT_FALSE(shows("navigation"));
    grid->setViewType(Type::Repair, true);
    frames(1);
    EXPECT_TRUE(shows("footer/repair_footer"));
    // Strengthen to repair is not a sliding pair, so the old footer is gone after one frame
    // instead of sliding out.
    EXPECT_FALSE(shows(Strengthen));
    EXPECT_EQ(grid->getGrid()->getViewRect().minY(), 230);
    grid->setViewType(Type::List, false);
    // Of the 840 units of height the strip takes 80, which leaves 760. No frame runs before the
    // check, so the rectangle has to change within the call.
    EXPECT_EQ(grid->getGrid()->getViewRect(), engine::Rect(0, 80, 640, 760));
    grid->setViewType(Type::Plain, false);
    EXPECT_EQ(grid->getGrid()->getViewRect(), engine::Rect(0, 0, 640, 840)) << "no bar shows";
    // Plain lets the view reach the very bottom and adds the 80 units as a margin, where list and
    // sell shorten the view and keep the margin at 0.
    EXPECT_EQ(grid->getGrid()->getMarginBottom(), 80);
}

// Wherever the grid comes to rest, no row lies in part under the strip's or a footer's opaque panel, which would cut
// its labels.
TEST_F(EquipListGrid, RowsRestAboveTheBarsWhereverTheGridStops)
{
    // There must be enough cells to overfill the view, since a grid that cannot scroll would prove
    // nothing.
    for (int i = 0; i < 60; ++i)
        cells.push_back({.thumbnail = {.equipId = 1, .gender = 1, .level = 1}});
    for (const Type type : {Type::List, Type::Sell, Type::Strengthen, Type::Repair}) {
        grid->setViewType(type, false);
        grid->updateView({});
        frames(3);
        const engine::Vec2 top = grid->getGrid()->getScrollPosition();
        // Eight stops from 15 to 120 units bring the row edges to different heights against the
        // bars. Multiples of 15 are exact in a float, so the last stop is reached.
        for (float down = 15; down <= 120; down += 15) {
            grid->getGrid()->setScrollPosition(top + engine::Vec2(0, down));
            frames(2);
            // A failed script throws. Catching it here reports the type and the offset and lets
            // the remaining stops run.
            EXPECT_NO_THROW(play("expect-texts-apart")) << int(type) << " scrolled " << down;
        }
        // Put back so that the next type does not take a scrolled position for its top.
        grid->getGrid()->setScrollPosition(top);
    }
}

TEST_F(EquipListGrid, TheParamFillsTheTextsGaugesAndButtonsAndTheButtonsReport)
{
    grid->setViewType(Type::Sell, false);
    BaseEquipListGridView::Param param{.inventoryCount = 12,
                                       .inventoryMax = 300,
                                       .selectedCount = 9,
                                       .selectedMax = 10,
                                       .priceText = "1,200",
                                       .expFrontRatio = 0.25f,
                                       .expBackRatio = 0.5f,
                                       .levelBeforeText = "3",
                                       .levelAfterText = "5",
                                       .sellEnabled = true,
                                       .resetEnabled = true};
    grid->updateView(param);
    frames(40);
    EXPECT_EQ(text("navigation/@inventory_num_text"), "12/300");
    EXPECT_EQ(text("footer/sell_footer/@selected_num_text"), "9/10");
    EXPECT_EQ(text("footer/sell_footer/@price_text"), "1,200");
    EXPECT_EQ(text("footer/repair_footer/@repairLevelAfter_text"), "5");
    EXPECT_EQ(text("footer/strengthen_footer/@level_after_text"), "5");
    // Looks the text up on each call, since the colour is compared before and after an update.
    // Green alone tells the two apart: white has 255 and red has 0.
    const auto colour = [&] {
        return childOf<engine::Text>(grid, "footer/sell_footer/@selected_num_text")->getTextColor();
    };
    EXPECT_EQ(colour().g, 255) << "white below the limit";
    auto* gauge = childOf<EquipStrengthenExpBar>(grid, "footer/strengthen_footer/@exp_gauge");
    // Ratios from 0 to 1 arrive as percentages, so 0.25 becomes 25.
    EXPECT_FLOAT_EQ(gauge->getFrontGauge()->getCurrentBarPercent(), 25);
    EXPECT_FLOAT_EQ(gauge->getBackGauge()->getCurrentBarPercent(), 50);

    play("tap +sell_button\n tap +reset_button_sell\n tap +change_list");
    EXPECT_EQ(presses, (std::map<std::string, int>{{"changeList", 1}, {"resetSell", 1}, {"sell", 1}}));

    param.selectedCount = 10;
    param.sellEnabled = param.resetEnabled = false;
    grid->updateView(param);
    EXPECT_EQ(colour().g, 0) << "red at the limit";
    EXPECT_FALSE(childOf<ButtonView>(grid, "footer/sell_footer/+sell_button")->isEnabled());
    // The reset flag reaches the strengthen footer as well, although the grid is showing the sell
    // type.
    EXPECT_FALSE(childOf<ButtonView>(grid, "footer/strengthen_footer/+reset_button_strengthen")->isEnabled());
    EXPECT_TRUE(childOf<ButtonView>(grid, "footer/strengthen_footer/+decide_button")->isEnabled())
        << "the owner alone enables decide";
    // The script has to give up on the disabled button, and the count left at 1 shows that no
    // press slipped through.
    EXPECT_THROW(play("patience 1\n tap +sell_button"), drive::Failure);
    EXPECT_EQ(presses["sell"], 1);
}

TEST_F(EquipListGrid, CellsShowTheirSelectionAndRunTheirOwnActions)
{
    std::vector<unsigned> taps;
    for (unsigned i = 0; i < 8; ++i)
        cells.push_back({.thumbnail = {.equipId = 1, .gender = 1, .level = int(i + 1)},
                         .onPress = [&taps, i] { taps.push_back(i); }});
    cells[1].selectedOrder = 3;
    cells[2].selectedOrder = 12;
    // Calling an empty std::function would throw, so a cell without an action must not try to run
    // it.
    cells[3].onPress = {};
    cells[4].enabled = false;
    grid->setViewType(Type::List, false);
    grid->updateView({});
    frames(3);
    // Ends the test if a cell is missing, because shown[i] would otherwise insert a null pointer
    // for the lines below to follow.
    ASSERT_EQ(shown.size(), 8u);

    EXPECT_FALSE(shown[0]->getSelectedFrame()->isVisible());
    EXPECT_FALSE(shown[0]->getBadge()->isVisible());
    EXPECT_TRUE(shown[1]->getSelectedFrame()->isVisible());
    EXPECT_TRUE(shown[1]->getBadge()->isVisible());
    EXPECT_EQ(shown[1]->getBadge()->getTexture(), engine::textures().load("images/Equip/select_badge_3.png"));
    EXPECT_TRUE(shown[2]->getSelectedFrame()->isVisible()) << "no picture for 12: the frame alone";
    EXPECT_FALSE(shown[2]->getBadge()->isVisible());

    // Cells 0 and 5 are ordinary, 3 has no action and 4 is disabled, so four taps leave two
    // entries.
    for (const unsigned cell : {0u, 3u, 4u, 5u}) {
        const engine::Vec2 centre = shown[cell]->convertToWorldSpace({51, 51});
        play("tap-at " + std::to_string(int(centre.x)) + " " + std::to_string(int(centre.y)));
    }
    EXPECT_EQ(taps, (std::vector<unsigned>{0, 5})) << "silent without an action, deaf while disabled";
    EXPECT_EQ(shown[4]->getNormalView()->getColor(), engine::Color::Gray);
    EXPECT_TRUE(shown[4]->getShade()->isVisible()) << "an inactive cell is shaded as well";
    EXPECT_FALSE(shown[0]->getShade()->isVisible());

    // A recycled cell keeps nothing of what it showed before.
    cells[1].selectedOrder = 0;
    cells[4].enabled = true;
    grid->updateView({});
    frames(2);
    EXPECT_FALSE(shown[1]->getSelectedFrame()->isVisible());
    EXPECT_FALSE(shown[1]->getBadge()->isVisible());
    EXPECT_FALSE(shown[4]->getShade()->isVisible());
}

} // namespace
} // namespace QVN::View
