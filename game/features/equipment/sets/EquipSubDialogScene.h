// The sub-equipment of the hunter's set: fill or change a slot, let the strongest pieces be chosen, or take all off.
// It edits its own copy of the hunter and sends nothing; closing hands the copy to the equip screen.
#pragma once

#include "game/features/equipment/sets/EquipSetViews.h"
#include "game/records/HunterDto.h"
#include "game/rules/MasterMaps.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

class EquipSubDialogScene : public BaseScene, public SubSceneHelper<EquipSubDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipSubDialogScene";
    using Closed = std::function<void(EquipSubDialogScene*, const Model::Dto::HunterDto&)>;
    static constexpr unsigned SlotCount = 100;

    /// The candidates for the subs, strongest first (on equal totals the higher id first), at most `maxSubs` of them:
    /// owned pieces that exist, are not worn in the main slot of their type and are not in training.
    static std::vector<Model::Dto::HunterEquipDto> strongestSubs(const Model::Dto::HunterDto& hunter,
                                                                 const Model::HunterEquipMap& owned,
                                                                 const Model::EquipMap& equips,
                                                                 const Model::RarityMap& rarities);

    using BaseScene::init;
    using SubSceneHelper::create;
    bool init(const Model::Dto::HunterDto& hunter, const Closed& closed);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) { return true; }

    /// Takes a record in, without the entries that hold no piece.
    void setHunterDto(const Model::Dto::HunterDto& hunter);
    const Model::Dto::HunterDto& getHunterDto() const { return _hunter; }
    const View::EquipSubLayer::Param& getViewParam() const { return _param; }
    void updateViewParam();
    void updateView();

    void changeSub(unsigned slot);
    void showDetail(unsigned slot);
    void showEquipSubAutoConfirmDialog();
    void showRemoveAllEquipConfirmDialog();
    void setEquipSubAuto(const Callback& done);
    void removeAllEquip(const Callback& done);

private:
    void _confirm(const std::string& message, const std::function<void(const Callback& done)>& action);

    Model::Dto::HunterDto _hunter;
    View::EquipSubLayer::Param _param;
    View::EquipSubLayer* _layer = nullptr;
};

} // namespace QVN
