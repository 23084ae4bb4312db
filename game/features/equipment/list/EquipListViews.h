// The equipment inventory's grid, in list mode (a tap opens a piece) or sell mode (taps pick up to ten pieces), and
// the dialog that confirms a sale, and a sell footer that stands alone.
#pragma once

#include "game/ui/items/BaseEquipListGridView.h"

namespace QVN::View {

class EquipListLayer : public LayoutView<EquipListLayer> {
public:
    static constexpr const char* Layout = "Equip/List/EquipListLayer.csb";

    struct ItemParam {
        uint32_t selectedOrder = 0; ///< 1-based badge; 0 is not picked.
        Common::EquipThumbnailViewParam thumbnail;
        std::function<void()> onPress; ///< May be empty.
        /// An inactive entry ignores touches and is tinted grey.
        bool active = true;
    };
    struct Param : BaseEquipListGridView::Param {
        std::vector<ItemParam> items; ///< In display order.
    };

    using Callback = std::function<void(EquipListLayer*)>;
    Callback onPressChangeSell, onPressChangeList, onPressSellButton, onPressResetButtonSell;

    void updateView(const Param& param);
    /// Slides the sell footer in or out; the same mode again changes nothing.
    void setSellMode(bool sell);
    BaseEquipListGridView* getGrid() const;

private:
    void bind() override;

    BaseEquipListGridView* _grid = nullptr;
    std::vector<ItemParam> _items;
};

class EquipSellDialogLayer : public LayoutView<EquipSellDialogLayer> {
public:
    static constexpr const char* Layout = "Equip/List/EquipSellDialogLayer.csb";

    struct Param {
        std::string price;
        bool cautionRare3 = false, cautionMyset = false;
    };

    std::function<void(EquipSellDialogLayer*)> onPressCancel, onPressOk;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressCancel() { Maybe::call(onPressCancel, this); }
    void _onPressOk() { Maybe::call(onPressOk, this); }
};

/// The grid's sell footer as a view of its own, with the same texts and buttons.
class EquipListFooterView : public LayoutView<EquipListFooterView> {
public:
    static constexpr const char* Layout = "Equip/List/EquipListFooterView.csb";

    struct Param {
        std::string priceText, selectedNumText, inventoryNumText;
    };

    using Callback = std::function<void(EquipListFooterView*)>;
    Callback onPressButtonSell, onHoldButtonSell, onPressButtonReset, onHoldButtonReset;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressButtonSell() { Maybe::call(onPressButtonSell, this); }
    void _onHoldButtonSell() { Maybe::call(onHoldButtonSell, this); }
    void _onPressButtonReset() { Maybe::call(onPressButtonReset, this); }
    void _onHoldButtonReset() { Maybe::call(onHoldButtonReset, this); }
};

} // namespace QVN::View
