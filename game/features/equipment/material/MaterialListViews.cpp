/*
 * Shows the material grid and the sale's confirmation from parameters made ready elsewhere, and
 * hands presses to callbacks without deciding anything itself. The layer keeps the items, and the
 * grid has each cell filled from one of them. A cell can be filled again with another item, so
 * filling sets the frame, badge, press action and enabled state whether or not the item uses them.
 */
#include "game/features/equipment/material/MaterialListViews.h"

#include "game/ui/lists/UIListView.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

using ViewType = BaseEquipListGridView::ViewType;
constexpr engine::Vec2 CellCentre{51, 51};

/// A material in the grid: its thumbnail with the stack's quantity, and the frame and number of a pick.
class ItemView : public ButtonView {
public:
    static ItemView* create() { return engine::make<ItemView>(); }

    bool init() override
    {
        if (!ButtonView::init())
            return false;
        setContentSize(BaseEquipItemView::CellSize);
        cancelOnDrag = true;
        // Touches are also passed on to what lies behind the cell, so a drag that begins on a cell
        // can still reach the list.
        setSwallowsTouch(false);
        _thumbnail = Common::MaterialThumbnailView::create();
        if (_thumbnail) {
            _thumbnail->setViewSize(BaseEquipItemView::CellSize);
            _thumbnail->updateView({.ownedCount = 0});
            setNormalView(_thumbnail);
        }
        _frame = engine::Sprite::create("images/Equip/selected_frame.png");
        _frame->setVisible(false);
        // Beneath the stack's quantity, which the frame's corner would otherwise hide.
        if (_thumbnail) {
            _thumbnail->addBeneathQuantity(_frame);
        } else {
            // Without a thumbnail the frame hangs on the cell itself, at order 1 so that it stays
            // under the badge at 2.
            _frame->setPosition(CellCentre);
            addChild(_frame, 1);
        }
        // Has no image yet; filling the cell picks one by the number of the pick.
        _badge = engine::Sprite::create();
        _badge->setPosition(CellCentre);
        _badge->setVisible(false);
        addChild(_badge, 2);
        return true;
    }

    void fill(const MaterialListLayer::ItemParam& param)
    {
        // The name comes from the material id alone, so two stacks of one material have cells of
        // the same name.
        setName(Common::materialCellName(param.thumbnail.materialId));
        if (_thumbnail)
            _thumbnail->updateView(param.thumbnail);
        _frame->setVisible(param.badgeNumber != 0);
        // The number appears only if its image exists and loads. Otherwise the badge is hidden, so
        // no number from an earlier fill remains, and the frame alone marks the pick.
        bool badgeShown = false;
        if (param.badgeNumber != 0) {
            const std::string path = BaseEquipItemView::badgePath(param.badgeNumber);
            badgeShown = engine::files().exists(path) && _badge->setImage(path);
        }
        _badge->setVisible(badgeShown);
        // An empty onPress must give an empty action, since a lambda around it would throw when
        // called. The function is copied, so the cell does not depend on the item staying alive.
        pressAction = param.onPress ? [onPress = param.onPress](ButtonView*) { onPress(); } : decltype(pressAction)();
        setEnable(param.isActive);
    }

private:
    Common::MaterialThumbnailView* _thumbnail = nullptr;
    engine::Sprite* _frame = nullptr;
    engine::Sprite* _badge = nullptr;
};

} // namespace

void MaterialListLayer::bind()
{
    _grid = child<BaseEquipListGridView>("@base");
    if (!_grid)
        return;
    _grid->showItems<ItemView>(_items, [](ItemView& cell, const ItemParam& item) { cell.fill(item); });
    const auto forward = [this](Callback MaterialListLayer::*callback) {
        // The member is read at the press, so callbacks set after bind still work.
        return [this, callback](BaseEquipListGridView*) { Maybe::call(this->*callback, this); };
    };
    _grid->onPressChangeSell = forward(&MaterialListLayer::changeSellCallback);
    _grid->onPressChangeList = forward(&MaterialListLayer::changeListCallback);
    _grid->onPressSellButton = forward(&MaterialListLayer::sellCallback);
    _grid->onPressResetButtonSell = forward(&MaterialListLayer::resetSellCallback);
    _grid->setViewType(ViewType::List, true);
}

void MaterialListLayer::setSellMode(bool sell)
{
    lazyInit();
    if (_grid)
        _grid->setViewType(sell ? ViewType::Sell : ViewType::List, true);
}

void MaterialListLayer::updateView(const Param& param)
{
    lazyInit();
    // Stored first, because the grid's own parameter below carries no items.
    _items = param.items;
    if (_grid)
        _grid->updateView(param.grid);
}

void MaterialSellDialogLayer::bind()
{
    onPress("+cancel", this, &MaterialSellDialogLayer::_onPressCancel);
    onPress("+ok", this, &MaterialSellDialogLayer::_onPressOk);
}

void MaterialSellDialogLayer::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("@price"), param.price);
    Maybe::setVisible(child("+caution_rare3"), param.showRareCaution);
}

} // namespace QVN::View
