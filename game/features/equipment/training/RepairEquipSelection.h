// Choosing the piece that goes into a vacant training slot: the owned equipment in the shared grid, one choice at a
// time, with the level it reaches and the time it takes.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/SharedHelpers.h"
#include "game/model/equipment/SortFilterHelper.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/items/BaseEquipListGridView.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <optional>

namespace QVN::View {

class RepairEquipSelectionView : public LayoutView<RepairEquipSelectionView> {
public:
    static constexpr const char* Layout = "Repair/RepairEquipSelectionViewV2.csb";
    struct ItemParam {
        uint32_t selectionNumber = 0;
        Common::EquipThumbnailViewParam thumbnail;
        std::function<void()> pressCallback;
        bool active = true;
    };
    struct Param {
        BaseEquipListGridView::Param grid;
        std::vector<ItemParam> items;
    };
    std::function<void(RepairEquipSelectionView*)> decidePressCallback;

    void updateView(const Param& param);

private:
    void bind() override;

    BaseEquipListGridView* _grid = nullptr;
    std::vector<ItemParam> _items;
};

} // namespace QVN::View

namespace QVN::ViewModel {

struct RepairEquipSelectionItemData : Helper::HunterEquipItemDataHelper {
    bool isWeapon = false;
    bool repairable = false;
    std::optional<uint16_t> selectedIndex;
};

class RepairEquipSelectionViewModel : public BaseViewModel,
                                      public Helper::SortFilterHelper<RepairEquipSelectionItemData>,
                                      public Helper::enable_smartptr_from_this<RepairEquipSelectionViewModel> {
public:
    RepairEquipSelectionViewModel();

    void setTargetView(View::RepairEquipSelectionView* view);
    void updateTargetView();
    void updateViewParam();
    void reloadItems(std::function<void()> done);
    /// The owned pieces that are not deleted and have their master rows.
    static std::vector<RepairEquipSelectionItemData>
    makeItems(const std::unordered_map<unsigned, Model::Dto::HunterEquipDto>& owned, uint32_t gender,
              const std::unordered_set<unsigned>& mainIds, const std::unordered_set<unsigned>& subIds);
    void onPressIconList(unsigned index);
    /// The piece picked, if any.
    const RepairEquipSelectionItemData* chosen() const;

    const View::RepairEquipSelectionView::Param& getParam() const { return _param; }

private:
    void _updateRepairCostAndDecideButton();

    Helper::ScopedRef<View::RepairEquipSelectionView> _targetView;
    std::vector<int32_t> _selectedIndices;
    View::RepairEquipSelectionView::Param _param;
    uint32_t _gender = 0;
};

} // namespace QVN::ViewModel
