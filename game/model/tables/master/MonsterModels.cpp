// The master tables of the monsters.
#include "game/model/tables/master/MonsterBonesModel.h"
#include "game/model/tables/master/MonsterEffectsModel.h"
#include "game/model/tables/master/MonsterRelativesModel.h"
#include "game/model/tables/master/MonsterSkillsModel.h"
#include "game/model/tables/master/MonstersModel.h"

namespace QVN::Model {

MonstersModel::MonstersModel() : MasterTable(TableId::Monsters) {}

// Copies the row to the caller, so `out` does not depend on later changes of the table.
bool MonstersModel::GetMonsterDtoAtId(unsigned id, bool& isNewest, Dto::MonsterDto& out)
{
    return copyRow(id, isNewest, out, "MonstersModel::GetMonsterDtoAtId");
}

MonsterBonesModel::MonsterBonesModel() : MasterTable(TableId::MonsterBones) {}

bool MonsterBonesModel::GetMonsterBoneDtoAtIndex(unsigned id, bool& isNewest, Dto::MonsterBoneDto& out)
{
    return copyRow(id, isNewest, out, "MonsterBonesModel::GetMonsterBoneDtoAtIndex");
}

// Several rows can share a skeleton, so this filters on monster_bone_id, where
// GetMonsterBoneDtoAtIndex looks up a row's own id.
bool MonsterBonesModel::GetMonsterBoneDtoAtBoneID(unsigned boneId, bool& isNewest,
                                                  std::map<unsigned, Dto::MonsterBoneDto>& out)
{
    copyRowsWhere(&Dto::MonsterBoneDto::monster_bone_id, boneId, isNewest, out);
    // A skeleton without motions is no failure: `out` just gains nothing. A caller who must know
    // can compare its size before and after.
    return true;
}

MonsterRelativesModel::MonsterRelativesModel() : MasterTable(TableId::MonsterRelatives) {}

bool MonsterRelativesModel::GetMonsterRelativeDtoAtId(unsigned id, bool& isNewest, Dto::MonsterRelativeDto& out)
{
    // The refresh comes before findRow, so that the pointer is taken from the table as it stands
    // afterwards.
    isNewest = refresh();
    const Dto::MonsterRelativeDto* row = findRow(id);
    // On a miss `out` keeps what the caller had in it, so the result must be checked before `out`
    // is read.
    if (row)
        out = *row;
    return row != nullptr;
}

MonsterSkillsModel::MonsterSkillsModel() : MasterTable(TableId::MonsterSkills) {}

bool MonsterSkillsModel::GetMonsterSkillDto(unsigned id, bool& isNewest, Dto::MonsterSkillDto& out)
{
    return copyRow(id, isNewest, out, "MonsterSkillsModel::GetMonsterSkillDto");
}

MonsterEffectsModel::MonsterEffectsModel() : MasterTable(TableId::MonsterEffects) {}

bool MonsterEffectsModel::GetMonsterEffectAtIndex(unsigned id, bool& isNewest, Dto::MonsterEffectDto& out)
{
    return copyRow(id, isNewest, out, "MonsterEffectsModel::GetMonsterEffectAtId");
}

} // namespace QVN::Model
