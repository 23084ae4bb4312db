// The training screen: the hunter's slots, each vacant, training with its countdown, or finished; a vacant one leads
// to the choice of a piece, a running one may be finished at once for crystals, and one more slot may be bought.
#pragma once

#include "game/features/equipment/EquipAreaScreen.h"

namespace QVN {

namespace ViewModel {
class RepairListViewModel;
class RepairShortcutDialogViewModel;
class ExtendDialogViewModel;
} // namespace ViewModel

class EquipRepairScene : public EquipAreaScreen<EquipRepairScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipRepairScene";
    static constexpr auto Page = Model::InfoBarPageId::TrainingSlots;

    EquipRepairScene();
    using BaseMenuScene::init;
    /// The flag has no effect.
    virtual bool init(bool, const Back& back);

    void sendExtend(unsigned slotNo);
    void sendShortcut(unsigned slotNo, unsigned endAt);
    void sendComplete(unsigned slotNo);

private:
    void _onPressRepair(unsigned slotNo, unsigned endAt);
    void _onPressExtension(unsigned slotNo);
    void _showCrystalShopGuide();
    /// Sends `send` under the screen's request helper, then reads the slots again.
    void _sendAndReload(std::function<void(std::function<void(bool, const Model::Dto::ErrorCodeDto&)>)> send);

    std::shared_ptr<ViewModel::RepairListViewModel> _list;
    std::shared_ptr<ViewModel::RepairShortcutDialogViewModel> _shortcut;
    std::shared_ptr<ViewModel::ExtendDialogViewModel> _extend;
};

} // namespace QVN
