// The question before a strengthening, with its cautions for rare pieces and pieces of a saved set, and the result
// after the animation: the grade, the gauge from the old state to the new one, and the mascot.
#pragma once

#include "game/records/HunterEquipDto.h"
#include "game/records/SynthesisDtos.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

class StrengthenConfirmDialogScene : public BaseScene, public SubSceneHelper<StrengthenConfirmDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "StrengthenConfirmDialogScene";
    using Action = std::function<void(StrengthenConfirmDialogScene*)>;
    using SubSceneHelper::create;
    using SubSceneHelper::createSubScene;

    /// Shown on every strengthening; the flags only add cautions.
    bool init(bool rare, bool inSet, const Action& ok, const Action& cancel);

private:
    using BaseScene::init;
};

class EquipStrengthenResultScene : public MenuScreen<EquipStrengthenResultScene>,
                                   public SubSceneHelper<EquipStrengthenResultScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipStrengthenResultScene";
    using Close = std::function<void(EquipStrengthenResultScene*)>;
    using SubSceneHelper::create;
    using SubSceneHelper::createSubScene;

    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    bool init(Model::UpgradeSuccessType successType, const Model::Dto::HunterEquipDto& before,
              const Model::Dto::HunterEquipDto& after, const Close& close);
    void onEnter() override;

private:
    using BaseMenuScene::init;
};

} // namespace QVN
