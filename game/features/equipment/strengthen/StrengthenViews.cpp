/*
 * Binds the layouts of the strengthening screens to their callbacks and fills them from Param
 * structs. updateView() calls lazyInit() first, so the children that bind() looks up are there
 * before they are used. A press looks up its callback at that moment, so an owner can set or
 * replace callbacks after binding. The two list layers share bindGrid() and differ in the grid's
 * view type; the material list adds the decide and reset buttons.
 */
#include "game/features/equipment/strengthen/StrengthenViews.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

const engine::Color Grey{128, 128, 128};

} // namespace

void StrengthenResourceView::bind()
{
    for (unsigned index = 0; index < SlotCount; ++index) {
        // Layout names count from 1 and the arrays from 0, so "+resource_1" is index 0.
        const std::string name = "+resource_" + std::to_string(index + 1);
        _buttons[index] = onPress(name, this, [this, index] { _onPressResource(index); });
        _thumbnails[index] = child<Common::EquipThumbnailView>(name + "/_normal");
    }
    // Lets the tint that updateView() sets on this view reach the slots inside it.
    cascadeColorAndOpacity();
}

void StrengthenResourceView::updateView(const Param& param)
{
    lazyInit();
    if (auto* cost = child<engine::Text>("@zeny_cost")) {
        cost->setString(std::to_string(param.zenyCost));
        // The outline only shows the shortage; whether strengthening is possible comes separately,
        // through canStrengthen.
        cost->setOutline(param.hasEnoughZeny ? engine::Color::Black : engine::Color::Red, 2);
    }
    for (size_t index = 0; index < SlotCount; ++index) {
        if (_thumbnails[index])
            _thumbnails[index]->updateView(param.slots[index].thumbnail);
        // Stored even while the view is disabled; the button's active state is what holds presses
        // back.
        _onPress[index] = param.slots[index].onPress;
        if (_buttons[index])
            _buttons[index]->setActive(param.isEnabled);
    }
    setColor(param.isEnabled ? engine::Color::White : Grey);
}

void StrengthenResourceView::_onPressResource(unsigned index)
{
    if (index < SlotCount)
        Maybe::call(_onPress[index], this);
}

void StrengthenTopContentLayer::bind()
{
    LayoutLayer::bind();
    _status = child<StrengthenStatusView>("content/@status");
    _resource = child<StrengthenResourceView>("content/@resource");
    _strengthen = child<ButtonView>("content/+strengthen_button");
    if (_strengthen) {
        _strengthen->pressAction = weakly(this, [this](ButtonView*) { _onPressStrengthenButton(); });
        _strengthen->holdAction = weakly(this, [this](ButtonView*) { _onHoldStrengthenButton(); });
    }
    if (auto* select = child<ButtonView>("content/+base_select_button")) {
        select->pressAction = weakly(this, [this](ButtonView*) { _onPressBaseSelectButton(); });
        select->holdAction = weakly(this, [this](ButtonView*) { _onHoldBaseSelectButton(); });
    }
}

void StrengthenTopContentLayer::updateView(const Param& param)
{
    lazyInit();
    if (_status)
        _status->updateView(param.status);
    if (_resource)
        _resource->updateView(param.resource);
    if (_strengthen)
        _strengthen->setEnable(param.canStrengthen);
}

StrengthenStatusView* StrengthenTopContentLayer::getStatusView() const
{
    // The status view may be asked for before the first updateView(), when _status would still be
    // null.
    lazyInit();
    return _status;
}

template <class Self, BaseEquipListGridView::ViewType Type>
void StrengthenListLayer<Self, Type>::bindGrid()
{
    LayoutLayer::bind();
    _grid = this->template child<BaseEquipListGridView>("content/@base");
    if (!_grid)
        return;
    _grid->showItems<BaseEquipItemView>(_items);
    _grid->setViewType(Type, true);
}

// bindGrid() is defined in this source file alone, so a list layer that calls it from another one
// needs its own instantiation here to link.
template class StrengthenListLayer<StrengthenSelectContentLayer, BaseEquipListGridView::ViewType::Plain>;
template class StrengthenListLayer<StrengthenSelectResourceContentLayer, BaseEquipListGridView::ViewType::Strengthen>;

void StrengthenSelectContentLayer::bind()
{
    bindGrid();
}

void StrengthenSelectResourceContentLayer::bind()
{
    bindGrid();
    if (!_grid)
        return;
    _grid->onPressDecideButton = weakly(this, [this](BaseEquipListGridView*) { Maybe::call(decideCallback, this); });
    _grid->onPressResetButtonStrengthen =
        weakly(this, [this](BaseEquipListGridView*) { Maybe::call(resetCallback, this); });
}

void StrengthenConfirmDialogLayer::bind()
{
    onPress("panel/buttons/+cancel", this, &StrengthenConfirmDialogLayer::_onPressCancel);
    onPress("panel/buttons/+ok", this, &StrengthenConfirmDialogLayer::_onPressOk);
}

std::string StrengthenConfirmDialogLayer::clipFor(const Param& param)
{
    // One caution gives "l2" whichever it is; only the count matters to the clip.
    return "l" + std::to_string(1 + int(param.isMyset) + int(param.isRare));
}

void StrengthenConfirmDialogLayer::updateView(const Param& param)
{
    lazyInit();
    Maybe::setVisible(child("panel/+caution_rare3"), param.isRare);
    Maybe::setVisible(child("panel/+caution_myset"), param.isMyset);
    // Ends actions still running on the layer, so an earlier clip does not work against the new
    // one.
    stopAllActions();
    playClip(this, Layout, clipFor(param));
}

} // namespace QVN::View
