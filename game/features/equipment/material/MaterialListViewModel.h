// The logic of the material inventory: owned materials in stacks of at most 99, always in master order after a
// reload, picked for sale up to ten stacks at a time.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/SharedHelpers.h"
#include "game/features/equipment/material/MaterialListViews.h"
#include "game/model/equipment/SortFilterHelper.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/SynthesisDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <optional>

namespace QVN::Model::Dto {
struct HunterMaterialDto;
struct MaterialDto;
} // namespace QVN::Model::Dto

namespace QVN::ViewModel {

/// One stack of one owned material.
struct MaterialItemDataWithSelectedIndex {
    uint32_t materialId = 0;
    uint32_t seq = 0;
    int32_t rarity = 0;
    uint32_t createdAt = 0;
    bool isRare = false;
    uint32_t hunterMaterialId = 0;
    uint32_t quantity = 0;
    int32_t price = 0;
    std::optional<uint16_t> selectedIndex;
};

} // namespace QVN::ViewModel

namespace QVN::Helper {

/// Materials sort by id, display order, rarity or acquisition, and pass no equipment filter.
template <>
struct SortFilterRules<ViewModel::MaterialItemDataWithSelectedIndex> {
    using Item = ViewModel::MaterialItemDataWithSelectedIndex;
    static std::function<bool(const Item&)> filter(const Model::FilterParam& param);
    static std::function<bool(const Item&, const Item&)> comparator(uint32_t sortType);
};

} // namespace QVN::Helper

namespace QVN::ViewModel {

class MaterialListViewModel : public BaseViewModel,
                              public Helper::SortFilterHelper<MaterialItemDataWithSelectedIndex>,
                              public Helper::enable_smartptr_from_this<MaterialListViewModel> {
public:
    static constexpr unsigned StackSize = 99, PickLimit = unsigned(Model::Dto::MaterialSellRequestDto::MostSells);
    /// Sorting by master order, ascending.
    static constexpr uint32_t MasterOrder = 2;
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;

    MaterialListViewModel();
    ~MaterialListViewModel() override = default;

    std::function<void(unsigned materialId)> onItemPressed;

    /// The stacks of the rows that are not deleted and have a master row, in the rows' order.
    static std::vector<MaterialItemDataWithSelectedIndex>
    makeStacks(const std::vector<Model::Dto::HunterMaterialDto>& owned,
               const std::function<const Model::Dto::MaterialDto*(unsigned)>& master);

    void reloadItems(std::function<void()> done);
    void setTargetView(View::MaterialListLayer* view);
    void updateTargetView();
    void changeModeList();
    void changeModeSell();
    bool isSellMode() const { return _sellMode; }
    void onPressIconList(unsigned index);
    void onPressIconSell(unsigned index);
    void resetSelect();
    bool anyItemSelected() const { return !_selection.empty(); }
    int getPrice() const;
    bool includesRareItem() const;
    void sellRequest(Done done);

    const View::MaterialListLayer::Param& getParam() const { return _param; }
    /// The units a sale would send, one for each pick in picking order.
    std::vector<std::pair<uint32_t, uint32_t>> saleUnits() const;

private:
    void _updateViewParam();
    MaterialItemDataWithSelectedIndex& _source(int32_t index)
    {
        return const_cast<MaterialItemDataWithSelectedIndex&>(getSourceItems().at(index));
    }

    Helper::ScopedRef<View::MaterialListLayer> _targetView;
    std::vector<int32_t> _selection;
    bool _sellMode = false;
    View::MaterialListLayer::Param _param;
};

} // namespace QVN::ViewModel
