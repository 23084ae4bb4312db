// Chooses the piece for one vacant training slot and starts its training; the back function rebuilds the slots.
#pragma once

#include "game/features/equipment/EquipAreaScreen.h"

namespace QVN {

namespace ViewModel {
class RepairEquipSelectionViewModel;
}

class RepairEquipSelectionScene : public EquipAreaScreen<RepairEquipSelectionScene> {
public:
    static constexpr const char* SceneIdentifier = "RepairEquipSelectionScene";
    static constexpr auto Page = Model::InfoBarPageId::TrainingSelection;

    RepairEquipSelectionScene();
    using BaseMenuScene::init;
    /// The flag has no effect.
    virtual bool init(bool, unsigned slotNo, const Back& back);

    void sendStart(const Back& back, unsigned slotNo);
    const ViewModel::RepairEquipSelectionViewModel& getViewModel() const { return *_viewModel; }

private:
    void _openSortFilter();

    std::shared_ptr<ViewModel::RepairEquipSelectionViewModel> _viewModel;
};

} // namespace QVN
