/*
 * Offers the skills as a whole table or singly by id, where `out` comes before `isNewest`, unlike
 * in the sibling tables.
 */
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/SkillDto.h"

namespace QVN::Model {

/// The skills of equipment.
class SkillsModel : public MasterTable<SkillsModel, Dto::SkillDto> {
public:
    SkillsModel();

    const Rows& GetSkills(bool& isNewest) { return rows(isNewest); }
    bool GetSkillDtoAtSkillId(unsigned id, Dto::SkillDto& out, bool& isNewest);
};

} // namespace QVN::Model
