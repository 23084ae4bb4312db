// What the status panels show, worked out in one place so that every screen has the same totals, bonuses and skills.
#pragma once

#include "game/rules/EquipLogic.h"
#include "game/rules/MasterMaps.h"
#include "game/ui/status/HunterStatusViews.h"

namespace QVN::View {
/// The hunter's gender.
using HunterType = Model::EquipLogic::Wearer;
} // namespace QVN::View

namespace QVN::Helper {

using StyleMatchBonusMap = std::unordered_map<unsigned, Model::Dto::StyleMatchBonusDto>;

namespace HunterStatusViewHelper {

/// `baseHp` is the hunter's "max_hp". When a master row is missing the numbers stay zero.
View::HunterStatusView::Param createParam(unsigned baseHp, const Model::Dto::EquipsListDto& set,
                                          const Model::EquipMap& equips, const Model::SkillMap& skills,
                                          const Model::RarityMap& rarities, const StyleMatchBonusMap& bonuses);
/// With the game's own master tables.
View::HunterStatusView::Param createParam(unsigned baseHp, const Model::Dto::EquipsListDto& set);

} // namespace HunterStatusViewHelper

namespace HunterStatusViewEquipHelper {

View::HunterStatusViewEquip::Param createParam(View::HunterType gender, unsigned baseHp,
                                               const Model::Dto::EquipsListDto& set, const Model::EquipMap& equips,
                                               const Model::SkillMap& skills, const Model::RarityMap& rarities,
                                               const StyleMatchBonusMap& bonuses);
View::HunterStatusViewEquip::Param createParam(View::HunterType gender, unsigned baseHp,
                                               const Model::Dto::EquipsListDto& set);

} // namespace HunterStatusViewEquipHelper

/// A piece as it is owned, at level 1, and at its grade's highest level. `skill` may be null.
namespace HunterStatusViewMiniHelper {

View::HunterStatusViewMini::Param createParam(const Model::Dto::HunterEquipDto& owned,
                                              const Model::Dto::EquipDto& equip, const Model::Dto::RarityDto& rarity,
                                              const Model::Dto::SkillDto* skill);
View::HunterStatusViewMini::Param createParam(const Model::Dto::EquipDto& equip, const Model::Dto::RarityDto& rarity,
                                              const Model::Dto::SkillDto* skill);
View::HunterStatusViewMini::Param createFinalParam(const Model::Dto::EquipDto& equip,
                                                   const Model::Dto::RarityDto& rarity,
                                                   const Model::Dto::SkillDto* skill);

} // namespace HunterStatusViewMiniHelper
} // namespace QVN::Helper
