// The skills that the own hunter's worn pieces give: the weapon's active skill and the passive ones of the armour and
// the accessory. It reads the stored hunter once that is current, so a change just sent shows.
#pragma once

#include "game/records/HunterDto.h"
#include "game/rules/MasterMaps.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"
#include "game/ui/status/SkillDetailViews.h"

namespace QVN {

class SkillDetailScene : public BaseScene, public SubSceneHelper<SkillDetailScene> {
public:
    static constexpr const char* SceneIdentifier = "SkillDetailScene";
    enum class SkillDetailType { All = 0, Active = 1, Passive = 2 };
    using Closed = std::function<void(SkillDetailScene*)>;

    static View::SkillDetailView::Param createParam(SkillDetailType type, const Model::Dto::EquipsListDto& set,
                                                    const Model::EquipMap& equips, const Model::SkillMap& skills);

    using BaseScene::init;
    using SubSceneHelper::create;
    bool init(SkillDetailType type, const Closed& closed);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) { return true; }
};

} // namespace QVN
