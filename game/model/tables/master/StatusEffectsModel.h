#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/SkillDto.h"

namespace QVN::Model {

/// The names of the buffs and debuffs.
class StatusEffectsModel : public MasterTable<StatusEffectsModel, Dto::StatusEffectDto> {
public:
    StatusEffectsModel();

    const Rows& GetStatusEffects(bool& isNewest) { return rows(isNewest); }
};

} // namespace QVN::Model
