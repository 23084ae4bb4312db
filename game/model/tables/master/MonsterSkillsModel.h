/*
 * Offers the monsters' actions as the whole table by reference or as one record by id, with a flag
 * for whether the table is newest.
 */
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MonsterSkillDto.h"

namespace QVN::Model {

/// The actions of the monsters.
class MonsterSkillsModel : public MasterTable<MonsterSkillsModel, Dto::MonsterSkillDto> {
public:
    MonsterSkillsModel();

    const Rows& GetMonsterSkillItems(bool& isNewest) { return rows(isNewest); }
    bool GetMonsterSkillDto(unsigned id, bool& isNewest, Dto::MonsterSkillDto& out);
};

} // namespace QVN::Model
