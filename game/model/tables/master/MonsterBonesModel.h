#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MonsterDto.h"

namespace QVN::Model {

/// The attack motions of the monsters' skeletons.
class MonsterBonesModel : public MasterTable<MonsterBonesModel, Dto::MonsterBoneDto> {
public:
    MonsterBonesModel();

    const Rows& GetMonsterBones(bool& isNewest) { return rows(isNewest); }
    /// By row id, despite the name.
    bool GetMonsterBoneDtoAtIndex(unsigned id, bool& isNewest, Dto::MonsterBoneDto& out);
    /// Adds a skeleton's motions to what `out` holds, and always succeeds.
    bool GetMonsterBoneDtoAtBoneID(unsigned boneId, bool& isNewest, std::map<unsigned, Dto::MonsterBoneDto>& out);
};

} // namespace QVN::Model
