// The material inventory: the shared grid in browsing or selling mode, and the confirmation of a sale.
#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/items/BaseEquipListGridView.h"

namespace QVN::View {

// The mode and the contents are set apart: setSellMode does not touch the items, and updateView
// does not switch the mode, so a change of both takes two calls.
class MaterialListLayer : public LayoutView<MaterialListLayer> {
public:
    static constexpr const char* Layout = "Equip/List/MaterialListLayer.csb";
    struct ItemParam {
        // Counts the picks from 1; 0 hides both the frame and the number.
        uint32_t badgeNumber = 0;
        Common::MaterialThumbnailViewParam thumbnail;
        // May be empty, and the cell then has no press action.
        std::function<void()> onPress;
        bool isActive = true;
    };
    struct Param {
        BaseEquipListGridView::Param grid;
        // Copied by updateView, so the caller may change its own list afterwards.
        std::vector<ItemParam> items;
    };
    using Callback = std::function<void(MaterialListLayer*)>;
    Callback changeSellCallback, changeListCallback, sellCallback, resetSellCallback;

    void updateView(const Param& param);
    void setSellMode(bool sell);
    const std::vector<ItemParam>& getItems() const { return _items; }

private:
    void bind() override;

    // Null before bind, and also after it if the layout has no grid, so it is tested before use.
    BaseEquipListGridView* _grid = nullptr;
    std::vector<ItemParam> _items;
};

class MaterialSellDialogLayer : public LayoutView<MaterialSellDialogLayer> {
public:
    static constexpr const char* Layout = "Equip/List/MaterialSellDialogLayer.csb";
    struct Param {
        // Shown as it is, so the caller does the formatting.
        std::string price;
        bool showRareCaution = false;
    };
    std::function<void(MaterialSellDialogLayer*)> cancelCallback, okCallback;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressCancel() { Maybe::call(cancelCallback, this); }
    void _onPressOk() { Maybe::call(okCallback, this); }
};

} // namespace QVN::View
