#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MonsterDto.h"

namespace QVN::Model {

/// The weapon types that monsters are weak to.
class MonsterRelativesModel : public MasterTable<MonsterRelativesModel, Dto::MonsterRelativeDto> {
public:
    MonsterRelativesModel();

    /// A monster need not have a row, so a miss is not logged.
    bool GetMonsterRelativeDtoAtId(unsigned id, bool& isNewest, Dto::MonsterRelativeDto& out);
};

} // namespace QVN::Model
