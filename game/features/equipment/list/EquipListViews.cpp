/*
 * Looks up the widgets of three layouts by path, fills them with texts and items made ready
 * elsewhere, and passes presses on to callbacks that the owner sets. The methods that use bound
 * widgets call lazyInit first, since the grid pointer is set only in bind. In the list layer the
 * items and the rest of the grid's parameter travel by separate ways: the items through the
 * layer's own member, the rest through the grid's updateView.
 */
#include "game/features/equipment/list/EquipListViews.h"

#include "game/ui/lists/UIListView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

/// A grid cell without a hold action. An inactive one ignores touches and keeps the button's grey, which the button
/// draws again every frame and so is the one tint that lasts.
class EquipListItemView : public BaseEquipItemView {
public:
    static EquipListItemView* create()
    {
        auto* cell = new EquipListItemView;
        if (!cell->init()) {
            delete cell;
            return nullptr;
        }
        cell->autorelease();
        return cell;
    }

    void updateView(const EquipListLayer::ItemParam& item)
    {
        // The values are matched to the fields by position, so their order must follow the base
        // view's parameter; the empty fourth one is the hold action.
        BaseEquipItemView::updateView({item.selectedOrder, item.thumbnail, item.onPress, {}, item.active});
        setActive(item.active);
    }
};

} // namespace

void EquipListLayer::bind()
{
    _grid = child<BaseEquipListGridView>("@base");
    if (!_grid)
        return;
    _grid->setViewType(BaseEquipListGridView::ViewType::List, true);
    _grid->showItems<EquipListItemView>(_items);
    // Keeps a pointer to the callback member and not its present value, so a callback set or
    // replaced after bind is the one that a press finds.
    const auto forward = [this](Callback EquipListLayer::*own) {
        return weakly(this, [this, own](BaseEquipListGridView*) { Maybe::call(this->*own, this); });
    };
    _grid->onPressChangeSell = forward(&EquipListLayer::onPressChangeSell);
    _grid->onPressChangeList = forward(&EquipListLayer::onPressChangeList);
    _grid->onPressSellButton = forward(&EquipListLayer::onPressSellButton);
    _grid->onPressResetButtonSell = forward(&EquipListLayer::onPressResetButtonSell);
}

BaseEquipListGridView* EquipListLayer::getGrid() const
{
    // The grid may be asked for before any update has bound it. The result is still null if the
    // layout has no such child.
    lazyInit();
    return _grid;
}

void EquipListLayer::updateView(const Param& param)
{
    lazyInit();
    // Param extends the grid's own Param, and the grid receives only that part in the call below.
    // The items reach it through this member, so they must be stored before the grid refreshes.
    _items = param.items;
    if (_grid)
        _grid->updateView(param);
}

void EquipListLayer::setSellMode(bool sell)
{
    lazyInit();
    if (_grid)
        _grid->setViewType(sell ? BaseEquipListGridView::ViewType::Sell : BaseEquipListGridView::ViewType::List, true);
}

void EquipSellDialogLayer::bind()
{
    onPress("panel/buttons/+cancel", this, &EquipSellDialogLayer::_onPressCancel);
    onPress("panel/buttons/+ok", this, &EquipSellDialogLayer::_onPressOk);
}

void EquipSellDialogLayer::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("panel/total/@price"), param.price);
    Maybe::setVisible(child("panel/+caution_myset"), param.cautionMyset);
    Maybe::setVisible(child("panel/+caution_rare3"), param.cautionRare3);
}

void EquipListFooterView::bind()
{
    const auto button = [this](const char* path, void (EquipListFooterView::*press)(),
                               void (EquipListFooterView::*hold)()) {
        // A button that the layout lacks is skipped, and the other one is still connected.
        if (auto* found = child<ButtonView>(path)) {
            found->pressAction = weakly(this, [this, press](ButtonView*) { (this->*press)(); });
            found->holdAction = weakly(this, [this, hold](ButtonView*) { (this->*hold)(); });
        }
    };
    button("+main/+button_sell", &EquipListFooterView::_onPressButtonSell, &EquipListFooterView::_onHoldButtonSell);
    button("+main/+button_reset", &EquipListFooterView::_onPressButtonReset, &EquipListFooterView::_onHoldButtonReset);
}

void EquipListFooterView::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("+main/@price_text"), param.priceText);
    Maybe::setString(child<engine::Text>("+main/@selected_num_text"), param.selectedNumText);
    Maybe::setString(child<engine::Text>("+main/+inventory/@inventory_num_text"), param.inventoryNumText);
}

} // namespace QVN::View
