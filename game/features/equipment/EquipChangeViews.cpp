/*
 * Fills the list of pieces and the comparison dialog of an equipment change, and plays the sort
 * button's entrance. Each layer looks up named children of its layout, forwards its button presses
 * to public callbacks and takes its content through updateView. The list layer keeps its own copy
 * of the items, and the grid's reused cells draw from that copy by index. A press on a cell runs
 * the function in that cell's item and does not pass through the layer.
 */
#include "game/features/equipment/EquipChangeViews.h"

#include "game/ui/icons/FixedText.h"
#include "game/ui/icons/TypeIcons.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

constexpr engine::Size CellSize{102, 102};

/// The dialog's parts lie on its panel.
std::string part(std::string_view name)
{
    // For example, +ok_button becomes Panel/+ok_button.
    return "Panel/" + std::string(name);
}

} // namespace

EquipChangeLayerItemView* EquipChangeLayerItemView::create()
{
    // Until autorelease the item belongs to this method, so a failed init deletes it here.
    // Afterwards the pool holds it, and a caller that wants to keep it must add it to a parent or
    // retain it.
    auto* item = new EquipChangeLayerItemView;
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool EquipChangeLayerItemView::init()
{
    if (!ButtonView::init())
        return false;
    setContentSize(CellSize);
    setAnchorPoint({0, 0});
    // A drag cancels the press and touches are not swallowed, so a finger that lands on a cell can
    // still scroll the list behind it.
    cancelOnDrag = true;
    setSwallowsTouch(false);
    _thumbnail = Common::EquipThumbnailView::create();
    if (!_thumbnail)
        return false;
    _thumbnail->setAnchorPoint({0, 0});
    setNormalView(_thumbnail);
    return true;
}

void EquipChangeLayerItemView::updateView(const Param& param)
{
    setName(Common::pieceCellName(param.thumbnail.hunterEquipId));
    setEnable(param.enabled);
    _thumbnail->updateView(param.thumbnail);
    _thumbnail->setViewSize(CellSize);
    // Cells are reused, so an item without a function must clear the action left by the item shown
    // before. Wrapping an empty function instead would throw when the cell is pressed.
    pressAction =
        param.onPress ? [press = param.onPress](ButtonView*) { press(); } : std::function<void(ButtonView*)>();
    holdAction = param.onHold ? [hold = param.onHold](ButtonView*) { hold(); } : std::function<void(ButtonView*)>();
}

void EquipChangeLayer::bind()
{
    _grid = child<UIGridLayoutView>("@grid");
    _inventory = child<engine::Text>("@inventory");
    if (auto* sort = child<ButtonView>("+button_sort")) {
        // The callback is looked up at the press, not here, so an owner may set it after the
        // binding.
        sort->pressAction = weakly(this, [this] { Maybe::call(onPressButtonSort, this); });
        sort->holdAction = weakly(this, [this] { Maybe::call(onHoldButtonSort, this); });
    }
    if (_grid)
        _grid->reuseItems<EquipChangeLayerItemView>(
            CellSize, _items,
            [this](EquipChangeLayerItemView* item, unsigned index) { item->updateView(_items[index]); });
}

void EquipChangeLayer::updateView(const Param& param)
{
    lazyInit();
    // The grid's filler reads _items by index, so the new items must be in place before the update
    // is requested.
    _items = param.items;
    if (_grid)
        _grid->requestUpdate();
    Maybe::setString(_inventory, param.countText);
}

void EquipChangeDialogLayer::bind()
{
    // The dialog's screen plays each button's own sound.
    if (auto* cancel = child<ButtonView>(part("+cancel_button"))) {
        cancel->setEnableTapSE(false);
        cancel->pressAction = weakly(this, [this] { Maybe::call(onPressCancel, this); });
        cancel->holdAction = weakly(this, [this] { Maybe::call(onHoldCancel, this); });
    }
    if (auto* ok = child<ButtonView>(part("+ok_button"))) {
        ok->setEnableTapSE(false);
        ok->pressAction = weakly(this, [this] { Maybe::call(onPressOk, this); });
        ok->holdAction = weakly(this, [this] { Maybe::call(onHoldOk, this); });
    }
}

void EquipChangeDialogLayer::updateView(const Param& param, int)
{
    lazyInit();
    if (auto* rarity = child<RarityStarView>(part("@rarity")))
        rarity->updateView(param.rarity);
    Maybe::setString(child<FixedText>(part("@name")), param.name);
    if (auto* icon = child<Common::EquipThumbnailView>(part("@icon")))
        icon->updateView(param.thumbnail);
    // The first entry spells out std::pair, which turns names of different lengths into const
    // char* and gives the other braces their type. The pointers avoid copying the strings.
    for (const auto& [name, text] : {std::pair("@luck_before", &param.luckBefore),
                                     {"@def_before", &param.defBefore},
                                     {"@atk_before", &param.atkBefore},
                                     {"@hp_before", &param.hpBefore}})
        Maybe::setString(child<engine::BitmapText>(part(name)), *text);
    Maybe::setString(child<engine::Text>(part("@lv")), param.levelText);
    Maybe::setString(child<FixedText>(part("@skill_before")), param.skillBefore);
    Maybe::setString(child<FixedText>(part("@skill_after")), param.skillAfter);
    for (const auto& [name, style] :
         {std::pair("@style_before", &param.styleBefore), {"@style_after", &param.styleAfter}}) {
        auto* view = child<BattleStyleStringView>(part(name));
        if (!view)
            continue;
        // A piece without a style leaves the previous one set but hides the view. A later update
        // with a style sets it before showing the view again.
        if (*style)
            view->setBattleStyle(**style, {});
        view->setVisible(style->has_value());
    }
    for (const auto& [name, label] : {std::pair("@hp_after", &param.hpAfter),
                                      {"@atk_after", &param.atkAfter},
                                      {"@def_after", &param.defAfter},
                                      {"@luck_after", &param.luckAfter}}) {
        if (auto* view = child<VisualLabel>(part(name)))
            view->updateView(*label);
    }
}

void ChangeSortFilterButtonView::onEnter()
{
    ButtonView::onEnter();
    // The first entry reads true and leaves false behind, so later entries stop here. The flag is
    // spent even when no timeline can be created.
    if (!std::exchange(_entranceToPlay, false))
        return;
    if (engine::Timeline* timeline = engine::Timeline::create(Layout)) {
        runAction(timeline);
        timeline->play("in", false);
    }
}

} // namespace QVN::View
