// Chooses the piece for one vacant training slot and starts its training; the back function rebuilds the slots.
#pragma once

#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class RepairEquipSelectionViewModel;
}

class RepairEquipSelectionScene : public MenuScreen<RepairEquipSelectionScene>,
                                  public SubSceneHelper<RepairEquipSelectionScene> {
public:
    static constexpr const char* SceneIdentifier = "RepairEquipSelectionScene";
    using Back = std::function<void(RepairEquipSelectionScene*)>;

    RepairEquipSelectionScene();
    using BaseMenuScene::init;
    using SubSceneHelper::create;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    /// The flag has no effect.
    virtual bool init(bool, unsigned slotNo, const Back& back);
    void onEnter() override;

    void sendStart(const Back& back, unsigned slotNo);
    const ViewModel::RepairEquipSelectionViewModel& getViewModel() const { return *_viewModel; }

private:
    void _openSortFilter();

    std::shared_ptr<ViewModel::RepairEquipSelectionViewModel> _viewModel;
};

} // namespace QVN
