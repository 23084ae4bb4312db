// Choosing the piece for one slot of a set, and the comparison that confirms a choice for a main slot. Neither sends
// anything: the changed hunter goes back to the caller.
#pragma once

#include "game/features/equipment/EquipChangeViews.h"
#include "game/records/HunterDto.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace ViewModel {
class EquipChangeViewModel;
}

class EquipChangeScene : public MenuScreen<EquipChangeScene>, public SubSceneHelper<EquipChangeScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipChangeScene";
    static constexpr auto Page = Model::InfoBarPageId::EquipChange;
    using Decided = std::function<void(EquipChangeScene*, const Model::Dto::HunterDto&)>;
    using Back = std::function<void(EquipChangeScene*)>;

    EquipChangeScene();
    ~EquipChangeScene() override;
    using BaseMenuScene::init;
    using SubSceneHelper::create;
    using SubSceneHelper::createScene;
    bool init(Model::Dto::EquipType type, const Model::Dto::HunterDto& hunter, const Decided& decided, const Back& back)
    {
        return init(type, 0, hunter, decided, back);
    }
    /// `index` picks the entry of a list type.
    bool init(Model::Dto::EquipType type, unsigned index, const Model::Dto::HunterDto& hunter, const Decided& decided,
              const Back& back);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    ViewModel::EquipChangeViewModel* getViewModel() const { return _viewModel.get(); }

private:
    void _ready();
    void _openSortFilter();
    void _choose(unsigned ownedId);
    void _showDetail(unsigned ownedId);
    void _confirm(const std::string& message, const Callback& yes, const Callback& no);

    std::shared_ptr<ViewModel::EquipChangeViewModel> _viewModel;
    View::EquipChangeLayer* _layer = nullptr;
    Decided _decided;
    Back _back;
};

class EquipChangeDialogScene : public BaseScene, public SubSceneHelper<EquipChangeDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipChangeDialogScene";
    using Answer = std::function<void(EquipChangeDialogScene*)>;

    /// Sets what the chosen piece gives beside the piece in the slot. Either id may be 0: taking off, an empty slot.
    static View::EquipChangeDialogLayer::Param comparison(unsigned chosenId, unsigned currentId,
                                                          const Model::Dto::HunterDto& hunter,
                                                          const Model::HunterEquipMap& owned);

    using BaseScene::init;
    using SubSceneHelper::create;
    bool init(unsigned chosenId, unsigned currentId, const Model::Dto::HunterDto& hunter, const Answer& ok,
              const Answer& cancel);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) { return true; }

    void updateViewParam(const Callback& done);
    void updateView();

private:
    unsigned _gender = 0, _chosenId = 0, _currentId = 0;
    Model::Dto::HunterDto _hunter;
    View::EquipChangeDialogLayer::Param _param;
    Helper::ScopedRef<View::EquipChangeDialogLayer> _layer;
};

} // namespace QVN
