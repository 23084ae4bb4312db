/*
 * Shows equipment in a grid of reused cells, with a footer that depends on the view type, and also
 * builds the cell and the two-layer experience bar. On first use bind collects the widgets and
 * connects the grid and buttons to the view's own callback members, which are read only when they
 * are called, so an owner may set or replace them later. setViewType plays the change of layout
 * and resizes the grid, while updateView writes texts, gauges and button states. Widgets that the
 * layout lacks are skipped.
 */
#include "game/ui/items/BaseEquipListGridView.h"

#include "game/ui/lists/UIListView.h"
#include "game/ui/widgets/UIProgressBar.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

#include <array>

namespace QVN::View {
namespace {

using ViewType = BaseEquipListGridView::ViewType;

constexpr const char* SelectedFramePath = "images/Equip/selected_frame.png";
constexpr engine::Vec2 CellCentre{51, 51};
/// Over an inactive cell: the button's grey alone is lost on a dark picture.
constexpr engine::Rgba InactiveShade{0, 0, 0, 150};

void setText(engine::Text* text, const std::string& value)
{
    if (text)
        text->setString(value);
}

std::string fraction(uint32_t count, uint32_t limit)
{
    return std::to_string(count) + "/" + std::to_string(limit);
}

// Takes a share, not a percentage: 0.25 becomes 25.
void restartGauge(UIProgressBar* gauge, float ratio)
{
    if (gauge)
        gauge->percent(ratio * 100)->restart();
}

} // namespace

// The cell.

bool BaseEquipItemView::init()
{
    if (!ButtonView::init())
        return false;
    setContentSize(CellSize);
    // A drag that begins on a cell has to scroll the grid, so the cell drops its press and lets
    // the touch through.
    cancelOnDrag = true;
    setSwallowsTouch(false);

    _thumbnail = Common::EquipThumbnailView::create();
    if (_thumbnail) {
        _thumbnail->setViewSize(CellSize);
        setNormalView(_thumbnail);
    }
    _selectedFrame = engine::Sprite::create(SelectedFramePath);
    _selectedFrame->setVisible(false);
    // Beneath the stack's quantity, which the frame's corner would otherwise hide.
    if (_thumbnail) {
        _thumbnail->addBeneathQuantity(_selectedFrame);
    } else {
        // Without a thumbnail the cell holds the frame itself, at order 1, so that the badge at 2
        // and the shade at 3 still lie above it.
        _selectedFrame->setPosition(CellCentre);
        addChild(_selectedFrame, 1);
    }
    _badge = engine::Sprite::create();
    _badge->setPosition(CellCentre);
    _badge->setVisible(false);
    addChild(_badge, 2);
    _shade = engine::ColorLayer::create(InactiveShade, CellSize);
    _shade->setVisible(false);
    addChild(_shade, 3);
    return true;
}

std::string BaseEquipItemView::badgePath(uint32_t selectedOrder)
{
    return "images/Equip/select_badge_" + std::to_string(selectedOrder) + ".png";
}

// Cells are reused for other pieces, so every state is either set or cleared here. A part that was
// updated only in some cases would keep showing the previous piece.
void BaseEquipItemView::updateView(const BaseEquipItemParam& param)
{
    setName(Common::pieceCellName(param.thumbnail.hunterEquipId));
    if (_thumbnail)
        _thumbnail->updateView(param.thumbnail);

    // Orders count from 1; 0 means that the piece is not selected.
    const bool selected = param.selectedOrder != 0;
    _selectedFrame->setVisible(selected);
    bool badgeShown = false;
    if (selected) {
        // A number beyond the pictures that the content has shows the frame alone.
        const std::string path = badgePath(param.selectedOrder);
        // The file is checked before it is loaded. If either step fails the badge is hidden, so
        // the picture of the cell's previous order cannot remain.
        badgeShown = engine::files().exists(path) && _badge->setImage(path);
    }
    _badge->setVisible(badgeShown);

    // The function is copied into the wrapper because `param` may be gone by the time of the
    // press. An empty one clears the action instead of being wrapped, since calling an empty
    // std::function throws.
    pressAction = param.onPress ? [onPress = param.onPress](ButtonView*) { onPress(); } : decltype(pressAction)();
    holdAction = param.onHold ? [onHold = param.onHold](ButtonView*) { onHold(); } : decltype(holdAction)();
    setEnable(param.enabled);
    // The shade follows the same flag as the button, so the two cannot disagree.
    _shade->setVisible(!param.enabled);
}

// The experience bar.

void EquipStrengthenExpBar::bind()
{
    _back = child<UIProgressBar>("gauge_back");
    _front = child<UIProgressBar>("gauge_front");
}

UIProgressBar* EquipStrengthenExpBar::getBackGauge() const
{
    // The getters may be called before anything has bound the bar, so they bind it first.
    lazyInit();
    return _back;
}

UIProgressBar* EquipStrengthenExpBar::getFrontGauge() const
{
    lazyInit();
    return _front;
}

// The grid.

std::string BaseEquipListGridView::timelineName(ViewType from, ViewType to, bool animate)
{
    struct Transition {
        ViewType from, to;
        const char* name;
    };
    // Only these four changes have a moving timeline. An animated List to Sell gives "a12", while
    // an animated Plain to Sell finds no entry and falls through to the still "a2".
    constexpr std::array Transitions{Transition{ViewType::Plain, ViewType::Strengthen, "a03"},
                                     Transition{ViewType::Strengthen, ViewType::Plain, "a30"},
                                     Transition{ViewType::List, ViewType::Sell, "a12"},
                                     Transition{ViewType::Sell, ViewType::List, "a21"}};
    if (animate) {
        for (const Transition& transition : Transitions) {
            if (transition.from == from && transition.to == to)
                return transition.name;
        }
    }
    // The still timelines depend on the target alone. A type without one gives an empty name, and
    // setViewType then plays nothing.
    switch (to) {
    case ViewType::Plain: return "a0";
    case ViewType::Sell: return "a2";
    case ViewType::List: return "a1";
    case ViewType::Strengthen: return "a3";
    case ViewType::Repair: return "a4";
    default: return {};
    }
}

// Takes pointers to the callback members rather than the callbacks themselves, so a press finds
// whatever the owner has set by then. A null `onHold` leaves the button without a hold action.
ButtonView* BaseEquipListGridView::_bindButton(const char* path, Callback BaseEquipListGridView::*onPress,
                                               Callback BaseEquipListGridView::*onHold)
{
    auto* button = child<ButtonView>(path);
    if (!button)
        return nullptr;
    button->pressAction = weakly(this, [this, onPress](ButtonView*) { Maybe::call(this->*onPress, this); });
    if (onHold)
        button->holdAction = weakly(this, [this, onHold](ButtonView*) { Maybe::call(this->*onHold, this); });
    // Unlike the cells, these buttons keep their touches, so a press does not also reach what lies
    // beneath.
    button->setSwallowsTouch(true);
    return button;
}

void BaseEquipListGridView::bind()
{
    using Self = BaseEquipListGridView;
    // The set is filled aside and stored only at the end, so children() cannot hand out a
    // half-filled one.
    auto bound = std::make_unique<Children>();
    Children& c = *bound;
    c.grid = child<UIGridLayoutView>("@grid");
    if (c.grid) {
        c.grid->setEnableReuse(true);
        // The grid gets forwarders in place of the owner's functions, as those may not be set yet.
        // Until getItemNum is set, the grid counts 0 items.
        c.grid->getItemNum = [this](UIGridLayoutView* grid) { return getItemNum ? getItemNum(grid) : 0u; };
        c.grid->getItemSize = [](UIGridLayoutView*, unsigned) { return BaseEquipItemView::CellSize; };
        c.grid->createReusableItem = [this](UIGridLayoutView* grid) {
            return createReusableItem ? createReusableItem(grid) : nullptr;
        };
        c.grid->updateReusableItem = [this](UIGridLayoutView*, engine::Node* item, unsigned index) {
            Maybe::call(updateReusableItem, item, index);
        };
    }
    const auto text = [this](const char* path) { return child<engine::Text>(path); };
    c.inventoryNum = text("navigation/@inventory_num_text");
    c.price = text("footer/sell_footer/@price_text");
    c.selectedNum = child<engine::Text>("footer/sell_footer/@selected_num_text");
    c.cost = text("footer/strengthen_footer/@cost_text");
    c.expGain = text("footer/strengthen_footer/@exp_gain_text");
    c.expLeft = text("footer/strengthen_footer/@exp_left_text");
    c.levelBefore = text("footer/strengthen_footer/@level_before_text");
    c.levelAfter = text("footer/strengthen_footer/@level_after_text");
    c.expGauge = child<EquipStrengthenExpBar>("footer/strengthen_footer/@exp_gauge");
    c.repairTime = text("footer/repair_footer/@repairTime_text");
    c.repairPrice = text("footer/repair_footer/@repairPrice_text");
    c.repairLevelBefore = text("footer/repair_footer/@repairLevelBefore_text");
    c.repairLevelAfter = text("footer/repair_footer/@repairLevelAfter_text");

    c.changeSell = _bindButton("navigation/+change_sell", &Self::onPressChangeSell, &Self::onHoldChangeSell);
    c.changeList = _bindButton("navigation/+change_list", &Self::onPressChangeList, &Self::onHoldChangeList);
    c.sell = _bindButton("footer/sell_footer/+sell_button", &Self::onPressSellButton, &Self::onHoldSellButton);
    c.resetSell = _bindButton("footer/sell_footer/+reset_button_sell", &Self::onPressResetButtonSell,
                              &Self::onHoldResetButtonSell);
    c.decide =
        _bindButton("footer/strengthen_footer/+decide_button", &Self::onPressDecideButton, &Self::onHoldDecideButton);
    c.resetStrengthen = _bindButton("footer/strengthen_footer/+reset_button_strengthen",
                                    &Self::onPressResetButtonStrengthen, &Self::onHoldResetButtonStrengthen);
    // The repair button is the only one here without a hold callback.
    c.decideRepair = _bindButton("footer/repair_footer/+decide_repair_select", &Self::onPressRepairSelectDicide, {});
    _children = std::move(bound);
}

const BaseEquipListGridView::Children& BaseEquipListGridView::children() const
{
    lazyInit();
    // Callers get a set without widgets when none is stored, so they need to check only the single
    // widgets and not the set.
    static const Children none;
    return _children ? *_children : none;
}

UIGridLayoutView* BaseEquipListGridView::getGrid() const
{
    return children().grid;
}

void BaseEquipListGridView::setViewType(ViewType type, bool animate)
{
    const Children& c = children();
    // Asking for the current type again neither replays its timeline nor touches the grid.
    if (type == _viewType)
        return;
    // Needs the old type, so `_viewType` may change only at the end of this method.
    const std::string timeline = timelineName(_viewType, type, animate);
    const bool footer = type == ViewType::Sell || type == ViewType::Strengthen || type == ViewType::Repair;
    if (c.grid) {
        // Above a footer or the strip the rows end at its top, rather than scroll on beneath the opaque panel, which
        // would cut the labels of a row that stops in part under it.
        const engine::Rect whole = _wholeGrid ? *_wholeGrid : *(_wholeGrid = c.grid->getViewRect());
        // The inset is measured from the full rectangle kept at the first change. Taken from the
        // current one, it would add up: List and then Sell would cut off the strip and the footer
        // together.
        const float foot = footer ? FooterHeight : type == ViewType::List ? StripHeight : 0;
        // A grid 800 high from y 0 with an inset of 100 becomes 700 high from y 100, so its top
        // edge stays at 800.
        c.grid->setViewRect({whole.minX(), whole.minY() + foot, whole.size.width, whole.size.height - foot});
        c.grid->setMarginBottom(foot > 0 ? 0 : NarrowBottomMargin);
    }
    if (!timeline.empty()) {
        // A change may come while the last one is still moving; its actions end first, so that the
        // two do not pull at the same nodes.
        stopAllActions();
        playClip(this, Layout, timeline);
    }
    _viewType = type;
}

void BaseEquipListGridView::updateView(const Param& param)
{
    const Children& c = children();
    // Cells are not filled from `param`: the grid asks the owner for them through
    // updateReusableItem, so the owner's data must be up to date as well.
    if (c.grid)
        c.grid->requestUpdate();
    setText(c.inventoryNum, fraction(param.inventoryCount, param.inventoryMax));
    setText(c.selectedNum, fraction(param.selectedCount, param.selectedMax));
    setText(c.price, param.priceText);
    setText(c.cost, param.costText);
    setText(c.expGain, param.expGainText);
    setText(c.expLeft, param.expLeftText);
    setText(c.levelBefore, param.levelBeforeText);
    setText(c.levelAfter, param.levelAfterText);
    // The strengthen and repair footers share the same two level texts.
    setText(c.repairLevelBefore, param.levelBeforeText);
    setText(c.repairLevelAfter, param.levelAfterText);
    setText(c.repairTime, param.repairTimeText);
    setText(c.repairPrice, param.repairPriceText);
    if (c.expGauge) {
        // Both gauges restart on every update, even when their ratios have not changed.
        restartGauge(c.expGauge->getFrontGauge(), param.expFrontRatio);
        restartGauge(c.expGauge->getBackGauge(), param.expBackRatio);
    }
    // The count turns red once the limit is reached, not only beyond it: 9 of 10 is white, 10 of
    // 10 is red, and so is 0 of 0.
    if (c.selectedNum)
        c.selectedNum->setTextColor(param.selectedCount < param.selectedMax ? engine::Color::White
                                                                            : engine::Color::Red);
    const auto enable = [](ButtonView* button, bool enabled) {
        if (button)
            button->setEnable(enabled);
    };
    enable(c.sell, param.sellEnabled);
    // One flag drives the reset buttons of both the sell and the strengthen footer.
    enable(c.resetSell, param.resetEnabled);
    enable(c.resetStrengthen, param.resetEnabled);
    enable(c.decideRepair, param.repairDecideEnabled);
}

} // namespace QVN::View
