// The logic of the list from which one slot of a set is filled. It edits its own copy of the hunter and sends
// nothing: the caller takes the copy back and sends it.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/features/equipment/EquipChangeViews.h"
#include "game/model/equipment/SortFilterHelper.h"
#include "game/records/HunterDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

struct EquipChangeItemData : Helper::HunterEquipItemDataHelper {
    bool selectable = false;
};

class EquipChangeViewModel : public BaseViewModel,
                             public Helper::SortFilterHelper<EquipChangeItemData>,
                             public Helper::enable_smartptr_from_this<EquipChangeViewModel> {
public:
    using Callback = std::function<void()>;
    /// Asks the player; exactly one of `ok` and `cancel` follows.
    using Confirm = std::function<void(const std::string& message, const Callback& ok, const Callback& cancel)>;

    static constexpr const char* FromSubMessage =
        "この装備は既にサブ装備として装備されています。サブ装備から外れてしまいますが、よろしいですか？";

    EquipChangeViewModel(Model::Dto::EquipType type, unsigned index, const Model::Dto::HunterDto& hunter);
    EquipChangeViewModel(Model::Dto::EquipType type, const Model::Dto::HunterDto& hunter)
        : EquipChangeViewModel(type, 0, hunter)
    {
    }
    ~EquipChangeViewModel() override;

    /// 0 is the take-off entry.
    std::function<void(unsigned ownedId)> onItemSelected, onItemHeld;

    /// Builds the list of what fits the slot, and reads the inventory count.
    void init(const Callback& done);
    void setTargetView(View::EquipChangeLayer* layer) { _layer.reset(layer); }
    void updateTargetView();
    /// Puts the owned piece into the slot of the copy; an id that is not owned empties it. `done` hears whether the
    /// copy changed.
    void changeLocalEquip(unsigned ownedId, const Confirm& confirm, const std::function<void(bool)>& done);

    const Model::Dto::HunterDto& getHunterDto() const { return _hunter; }
    Model::Dto::EquipType getEquipType() const { return _type; }
    unsigned getEquipIndex() const { return _index; }
    /// What the layer was given last.
    const View::EquipChangeLayer::Param& getViewParam() const { return _param; }
    /// The owned id of the n-th entry shown after the take-off entry; throws when there is none.
    unsigned getHunterEquipByItem(unsigned n) const { return sortedItems.at(n).second->hunterEquipId; }

private:
    void _apply(unsigned ownedId, bool fromSub, const Model::HunterEquipMap& owned,
                const std::function<void(bool)>& done);

    Helper::ScopedRef<View::EquipChangeLayer> _layer;
    View::EquipChangeLayer::Param _param;
    Model::Dto::EquipType _type = Model::Dto::EquipType::Weapon;
    unsigned _index = 0;
    Model::Dto::HunterDto _hunter;
};

} // namespace QVN::ViewModel
