/*
 * Offers the monsters as the whole table by reference, or one of them by id into the caller's own
 * record.
 */
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MonsterDto.h"

namespace QVN::Model {

/// Every kind of monster.
class MonstersModel : public MasterTable<MonstersModel, Dto::MonsterDto> {
public:
    MonstersModel();

    const Rows& GetMonsters(bool& isNewest) { return rows(isNewest); }
    bool GetMonsterDtoAtId(unsigned id, bool& isNewest, Dto::MonsterDto& out);
};

} // namespace QVN::Model
