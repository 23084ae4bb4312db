// The logic of the equip screen: a copy of the hunter that the screen edits, kept in step with the server, and shown
// on the equip layer. A request goes out only when the worn set differs from the stored one.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/HunterDto.h"
#include "game/rules/MasterMaps.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <optional>

namespace QVN::View {
class EquipLayer;
}

namespace QVN::ViewModel {

class EquipViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<EquipViewModel> {
public:
    using Callback = std::function<void()>;
    /// Sends an update as the screen sends its requests: its failure's retry runs the step again, and every other
    /// way ends in `onGiveUp`.
    using Sender = std::function<void(BaseScene::RequestStep step, Callback onGiveUp)>;

    /// With no hunter, `done` hears the view model once the stored own hunter has been read.
    static void create(const std::optional<Model::Dto::HunterDto>& hunter,
                       const std::function<void(std::shared_ptr<EquipViewModel>)>& done);
    explicit EquipViewModel(const Model::Dto::HunterDto& hunter);
    ~EquipViewModel() override;

    /// The screen's way of sending; without one, a failed update is given up at once.
    Sender sender;

    const Model::Dto::HunterDto& getLocalHunterDto() const { return _local; }
    void setTargetView(View::EquipLayer* layer);
    void updateTargetView();

    /// Takes `hunter` as the local copy, shows it and brings the server in step; `done` follows either way.
    void setLocalHunterDto(const Model::Dto::HunterDto& hunter, const Callback& done);
    /// Wears the strongest pieces that may be worn, then as above.
    void setEquipAuto(const Callback& done);
    /// Sends the local set when it differs from the stored one. A failure that is given up shows the stored set, as
    /// the server has it once what the update did is settled.
    void sync(const Callback& onSuccess, const Callback& onFailure);

private:
    void _send(const Callback& onSuccess, const Callback& onFailure);

    Model::Dto::HunterDto _local;
    Helper::ScopedRef<View::EquipLayer> _layer;
};

namespace EquipSet {

/// Whether two sets hold the same pieces, by owned-equipment id, slot by slot.
bool sameIds(const Model::Dto::EquipsListDto& a, const Model::Dto::EquipsListDto& b);
/// The strongest piece of each type, leaving out empty and deleted rows, pieces in training and the subs of `set`.
/// Fills the main slots (emptied first) and the first entry of each list that has one; the weapon type follows.
void equipStrongest(Model::Dto::HunterDto& hunter, const Model::HunterEquipMap& owned, const Model::EquipMap& equips,
                    const Model::RarityMap& rarities);

} // namespace EquipSet

} // namespace QVN::ViewModel
