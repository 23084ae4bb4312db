// One owned piece in full, with its lock and the ways to strengthen, evolve or train it. Each of those replaces this
// screen in its sub-director and comes back to a fresh detail of the same piece.
#pragma once

#include "game/records/EquipTypes.h"
#include "game/ui/Routes.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class EquipDetailViewModel;
}

class EquipDetailScene : public MenuScreen<EquipDetailScene>, public SubSceneHelper<EquipDetailScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipDetailScene";
    static constexpr auto Page = Model::InfoBarPageId::EquipDetail;
    using Back = std::function<void(EquipDetailScene*)>;
    using SubSceneHelper::create;

    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    bool init(unsigned hunterEquipId, const Back& back);
    /// What the own hunter wears in that slot; `index` counts within the sub and companion lists. False for an empty
    /// slot, an index outside its list or a type that names no slot.
    bool init(Model::Dto::EquipType type, const Back& back) { return init(type, 0, back); }
    bool init(Model::Dto::EquipType type, unsigned index, const Back& back);

    void sendLock(std::vector<unsigned> ids);
    void sendUnlock(std::vector<unsigned> ids);

private:
    using BaseMenuScene::init;

    void _show(unsigned hunterEquipId, const Back& back);
    void _goHome();
    void _sendLock(bool lock, std::vector<unsigned> ids);
    /// Replaces this screen with what `open` makes, whose back is a fresh detail of the same piece.
    void _leave(const std::function<SubScene*(SubDirector*, Routes::Back)>& open, unsigned hunterEquipId,
                const Back& back);

    std::shared_ptr<ViewModel::EquipDetailViewModel> _viewModel;
};

} // namespace QVN
