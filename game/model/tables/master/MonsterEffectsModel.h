#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MonsterEffectDto.h"

namespace QVN::Model {

/// The effect cues of the monsters' motions.
class MonsterEffectsModel : public MasterTable<MonsterEffectsModel, Dto::MonsterEffectDto> {
public:
    MonsterEffectsModel();

    const Rows& GetMonsterEffects(bool& isNewest) { return rows(isNewest); }
    /// By row id, despite the name.
    bool GetMonsterEffectAtIndex(unsigned id, bool& isNewest, Dto::MonsterEffectDto& out);
};

} // namespace QVN::Model
