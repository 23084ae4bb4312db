// The training screen: the hunter's slots, each vacant, training with its countdown, or finished; a vacant one leads
// to the choice of a piece, a running one may be finished at once for crystals, and one more slot may be bought.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class RepairListViewModel;
class RepairShortcutDialogViewModel;
class ExtendDialogViewModel;
} // namespace ViewModel

class EquipRepairScene : public MenuScreen<EquipRepairScene>, public SubSceneHelper<EquipRepairScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipRepairScene";
    using Back = std::function<void(EquipRepairScene*)>;

    EquipRepairScene();
    using BaseMenuScene::init;
    using SubSceneHelper::create;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    /// The flag has no effect.
    virtual bool init(bool, const Back& back);
    void onEnter() override;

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
