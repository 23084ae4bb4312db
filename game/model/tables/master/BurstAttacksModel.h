#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/SkillDto.h"

namespace QVN::Model {

/// The burst and link attacks.
class BurstAttacksModel : public MasterTable<BurstAttacksModel, Dto::BurstAttackDto> {
public:
    BurstAttacksModel();

    const Rows& GetBurstAttacks(bool& isNewest) { return rows(isNewest); }
};

} // namespace QVN::Model
