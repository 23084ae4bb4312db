// The main screen of strengthening: one owned piece, the target, fed with up to ten others, the materials. It shows the
// preview of the result and the cost, opens the two lists, asks before the materials go, sends the upgrade, plays the
// animation and the result, and then comes back anew on the same target with no materials.
#pragma once

#include "game/features/equipment/strengthen/StrengthenPreview.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

class EquipStrengthenTopScene : public MenuScreen<EquipStrengthenTopScene>,
                                public SubSceneHelper<EquipStrengthenTopScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipStrengthenTopScene";
    static constexpr auto Page = Model::InfoBarPageId::StrengthenTop;
    using Back = std::function<void(EquipStrengthenTopScene*)>;

    struct Material {
        unsigned id = 0;
        bool rare = false;
        bool inSet = false;
    };

    using SubSceneHelper::create;
    using SubSceneHelper::createScene;
    using SubSceneHelper::createSubScene;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    bool init(const Back& back) { return _init(std::nullopt, back); }
    bool init(unsigned id, const Back& back) { return _init(id, back); }
    bool init(std::optional<unsigned> id, const Back& back) { return _init(id, back); }

    /// Takes the ids that the material list decided, in their order, keeping those still owned.
    void setResourceHunterEquips(const std::vector<unsigned>& ids, std::function<void()> done);
    bool rareItemInResource() const;
    bool mysetEquipInResource() const;

    std::optional<unsigned> getTarget() const { return _target; }
    const std::vector<Material>& getMaterials() const { return _materials; }
    const View::StrengthenTopContentLayer::Param& getViewParam() const { return _param; }

private:
    using BaseMenuScene::init;

    bool _init(std::optional<unsigned> id, const Back& back);
    std::vector<unsigned> _materialIds() const;
    /// Pushes what `make` makes over the screen, under the one-touch key, which `close` releases as it pops.
    void _push(const std::function<SubScene*(SubDirector*, Callback close)>& make);
    void _updateViewParam();
    void _updateView();
    void _onPressStrengthenButton();
    void _gotoSelectTargetScene();
    void _gotoSelectResourceScene();
    void _strengthen();
    void _upgradeRequest(std::function<void(const Model::Dto::EquipUpgradeRequestResponseDto&)> onSuccess);
    void _gotoStrengthenAnimationScene(const EquipAnimationParam& animation, const Model::Dto::HunterEquipDto& before,
                                       const Model::Dto::HunterEquipDto& after, Model::UpgradeSuccessType type);
    /// A fresh top screen in this one's place; the upgrade has happened, so nothing of this one is kept.
    void _reopen(std::optional<unsigned> target);
    /// Redraws the target, the materials and the zeny from the tables.
    void _showTablesAsTheyAre();

    View::StrengthenTopContentLayer::Param _param;
    View::StrengthenTopContentLayer* _layer = nullptr;
    unsigned _gender = 0;
    unsigned _zeny = 0;
    std::optional<unsigned> _target;
    std::vector<Material> _materials;
    Back _back;
};

} // namespace QVN
