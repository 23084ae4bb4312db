// The equipment inventory: every owned piece, sorted and filtered, in browse mode (a press opens the piece) or sell
// mode (presses pick up to ten pieces, whose total price shows, and which are sold in one request).
#pragma once

#include "game/base/ScopedRef.h"
#include "game/features/equipment/list/EquipListViews.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/model/equipment/SortFilterHelper.h"
#include "game/records/SynthesisDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

/// One entry of the inventory.
struct EquipItemDataWithSelectedIndex {
    Helper::HunterEquipItemDataHelper data;
    bool inMyset = false; ///< Part of some saved equipment set.
    bool isRare = false;  ///< Its rarity is above 2.
    int32_t price = 0;
};

inline const Helper::EquipItemDataHelper& sortFilterData(const EquipItemDataWithSelectedIndex& item)
{
    return item.data.itemData;
}

class EquipListViewModel : public BaseViewModel,
                           public Helper::SortFilterHelper<EquipItemDataWithSelectedIndex>,
                           public Helper::CreateSharedHelper<EquipListViewModel>,
                           public Helper::enable_smartptr_from_this<EquipListViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;
    /// Picked for a sale.
    static constexpr size_t SelectedMax = Model::Dto::EquipSellRequestDto::MostSells;

    /// Called with the owned id of a piece pressed in browse mode.
    std::function<void(unsigned hunterEquipId)> onItemPressed;

    /// Reads the stored rows again; the selection is dropped.
    void reloadItems(const std::function<void()>& done);
    void setTargetView(View::EquipListLayer* layer);
    void updateTargetView();

    void changeModeList();
    void changeModeSell();
    bool isSellMode() const { return _sellMode; }
    void onPressIconList(unsigned index);
    void onPressIconSell(unsigned index);
    /// Does not redraw.
    void resetSelect() { _selection.clear(); }

    bool anyItemSelected() const { return !_selection.empty(); }
    /// The picks as indices of the source items, in the order of picking.
    const std::vector<unsigned>& getSelection() const { return _selection; }
    int32_t getPrice() const;
    bool includesMysetEquip() const;
    bool includesRareItem() const;

    /// Sells the picks; the screen reloads after a success.
    void sellRequest(Done done, Model::API::BaseAPIRequest::SystemEventCompletion onSystemEvent = {});

    /// What the layer is handed, for the current mode.
    View::EquipListLayer::Param makeParam();
    /// Whether a sell-mode press may pick the entry.
    static bool sellable(const EquipItemDataWithSelectedIndex& item);

private:
    bool _anySelected(const std::function<bool(const EquipItemDataWithSelectedIndex&)>& test) const;

    Helper::ScopedRef<View::EquipListLayer> _layer;
    std::vector<unsigned> _selection;
    bool _sellMode = false;
    uint32_t _inventoryUsed = 0, _inventoryMax = 0;
    unsigned _gender = 0;
};

} // namespace QVN::ViewModel
