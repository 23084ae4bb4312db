// The views of strengthening: the top layer with the piece's status, the ten material slots, the cost and the two
// buttons; the lists that choose the piece and its materials; and the question before the materials are used up.
#pragma once

#include "game/features/equipment/strengthen/StrengthenStatusView.h"
#include "game/ui/containers/LayoutLayer.h"
#include "game/ui/items/BaseEquipListGridView.h"

#include <array>

namespace QVN::View {

class StrengthenResourceView : public LayoutView<StrengthenResourceView> {
public:
    static constexpr const char* Layout = "Equip/Strengthen/StrengthenResourceView.csb";
    static constexpr size_t SlotCount = 10;

    struct Slot {
        Common::EquipThumbnailViewParam thumbnail;
        std::function<void(StrengthenResourceView*)> onPress; ///< May be empty.
    };
    struct Param {
        bool hasEnoughZeny = true;
        int zenyCost = 0;
        std::array<Slot, SlotCount> slots;
        /// A grey view takes no touch, whatever its slots hold.
        bool isEnabled = false;
    };

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressResource(unsigned index);

    std::array<ButtonView*, SlotCount> _buttons{};
    std::array<Common::EquipThumbnailView*, SlotCount> _thumbnails{};
    std::array<std::function<void(StrengthenResourceView*)>, SlotCount> _onPress;
};

class StrengthenTopContentLayer : public LayoutView<StrengthenTopContentLayer, LayoutLayer> {
public:
    static constexpr const char* Layout = "Equip/Strengthen/StrengthenTopContentLayer.csb";
    using Callback = std::function<void(StrengthenTopContentLayer*)>;

    struct Param {
        StrengthenStatusView::Param status;
        StrengthenResourceView::Param resource;
        bool canStrengthen = false;
    };

    Callback strengthenPressCallback, strengthenHoldCallback, baseSelectPressCallback, baseSelectHoldCallback;

    void updateView(const Param& param);
    StrengthenStatusView* getStatusView() const;

private:
    void bind() override;
    void _onPressStrengthenButton() { Maybe::call(strengthenPressCallback, this); }
    void _onHoldStrengthenButton() { Maybe::call(strengthenHoldCallback, this); }
    void _onPressBaseSelectButton() { Maybe::call(baseSelectPressCallback, this); }
    void _onHoldBaseSelectButton() { Maybe::call(baseSelectHoldCallback, this); }

    StrengthenStatusView* _status = nullptr;
    StrengthenResourceView* _resource = nullptr;
    ButtonView* _strengthen = nullptr;
};

/// The shared grid with its items, in the look of the piece's choice or of the materials' choice.
template <class Self, BaseEquipListGridView::ViewType Type>
class StrengthenListLayer : public LayoutView<Self, LayoutLayer> {
public:
    struct Param {
        BaseEquipListGridView::Param grid;
        std::vector<BaseEquipItemParam> items;
    };

    void updateView(const Param& param)
    {
        this->lazyInit();
        _items = param.items;
        if (_grid)
            _grid->updateView(param.grid);
    }
    BaseEquipListGridView* getGrid() const
    {
        this->lazyInit();
        return _grid;
    }

protected:
    void bindGrid();
    BaseEquipListGridView* _grid = nullptr;

private:
    std::vector<BaseEquipItemParam> _items;
};

class StrengthenSelectContentLayer
    : public StrengthenListLayer<StrengthenSelectContentLayer, BaseEquipListGridView::ViewType::Plain> {
public:
    static constexpr const char* Layout = "Equip/Strengthen/StrengthenSelectContentLayer.csb";

private:
    void bind() override;
};

class StrengthenSelectResourceContentLayer
    : public StrengthenListLayer<StrengthenSelectResourceContentLayer, BaseEquipListGridView::ViewType::Strengthen> {
public:
    static constexpr const char* Layout = "Equip/Strengthen/StrengthenSelectResourceContentLayer.csb";
    using Callback = std::function<void(StrengthenSelectResourceContentLayer*)>;

    Callback decideCallback, resetCallback;

private:
    void bind() override;
};

class StrengthenConfirmDialogLayer : public LayoutView<StrengthenConfirmDialogLayer> {
public:
    static constexpr const char* Layout = "Equip/Strengthen/StrengthenConfirmDialogLayer.csb";
    using Callback = std::function<void(StrengthenConfirmDialogLayer*)>;

    struct Param {
        bool isRare = false;
        bool isMyset = false;
    };

    Callback cancelCallback, okCallback;

    void updateView(const Param& param);
    /// The clip that sizes the dialog for its cautions: "l1" for none, up to "l3" for both.
    static std::string clipFor(const Param& param);

private:
    void bind() override;
    void _onPressCancel() { Maybe::call(cancelCallback, this); }
    void _onPressOk() { Maybe::call(okCallback, this); }
};

} // namespace QVN::View
