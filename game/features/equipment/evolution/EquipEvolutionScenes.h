// The two small screens round an evolution: the question before it, and the result after its animation.
#pragma once

#include "game/records/HunterEquipDto.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace View {
class EvolutionResultContentLayer;
}

/// Its owner pops it from the functions it hands over; the first press of either button is the only one.
class EquipEvolutionConfirmDialogScene : public BaseScene,
                                         public SubSceneHelper<EquipEvolutionConfirmDialogScene>,
                                         public HoldsLayout<EquipEvolutionConfirmDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipEvolutionConfirmDialogScene";
    static constexpr const char* Layout = "Equip/Evolution/EvolutionConfirmDialogLayer.csb";
    using Answer = std::function<void(EquipEvolutionConfirmDialogScene*)>;

    using BaseScene::init;
    using SubSceneHelper::create;
    virtual bool init(const Answer& ok, const Answer& cancel);
};

/// The piece before and after, as the server returned them, through the lightning of the result layer.
class EquipEvolutionResultScene : public MenuScreen<EquipEvolutionResultScene>,
                                  public SubSceneHelper<EquipEvolutionResultScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipEvolutionResultScene";
    using Close = std::function<void(EquipEvolutionResultScene*)>;

    using SubSceneHelper::create;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    bool init(const Model::Dto::HunterEquipDto& before, const Model::Dto::HunterEquipDto& after, const Close& close);
    void onEnter() override;

    View::EvolutionResultContentLayer* getLayer() const { return _layer; }

private:
    using BaseMenuScene::init;

    View::EvolutionResultContentLayer* _layer = nullptr;
};

} // namespace QVN
