// The master tables of what hunters do in battle.
#include "game/model/tables/master/BurstAttacksModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/master/StatusEffectsModel.h"
#include "game/model/tables/master/WeaponTypesModel.h"

namespace QVN::Model {

WeaponTypesModel::WeaponTypesModel() : MasterTable(TableId::WeaponTypes) {}

// Leaves the search and the freshness flag to copyRow; the text names this method as the source of
// the lookup.
bool WeaponTypesModel::GetWeaponType(unsigned id, bool& isNewest, Dto::WeaponTypeDto& out)
{
    return copyRow(id, isNewest, out, "WeaponTypesModel::GetWeaponType");
}

SkillsModel::SkillsModel() : MasterTable(TableId::Skills) {}

// Here `out` comes before `isNewest`, the reverse of GetWeaponType, while copyRow takes them in
// its own order.
bool SkillsModel::GetSkillDtoAtSkillId(unsigned id, Dto::SkillDto& out, bool& isNewest)
{
    return copyRow(id, isNewest, out, "SkillsModel::GetSkillDtoAtSkillId");
}

// Nothing beyond the table id is set up here.
StatusEffectsModel::StatusEffectsModel() : MasterTable(TableId::StatusEffects) {}

BurstAttacksModel::BurstAttacksModel() : MasterTable(TableId::BurstAttacks) {}

} // namespace QVN::Model
