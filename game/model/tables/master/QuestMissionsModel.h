/*
 * Offers the quest missions as a whole table, which callers filter by quest themselves, or one
 * mission by its own id.
 */
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MissionDto.h"

namespace QVN::Model {

/// The missions of each quest.
class QuestMissionsModel : public MasterTable<QuestMissionsModel, Dto::QuestMissionDto> {
public:
    QuestMissionsModel();

    const Rows& GetQuestMissionDtos(bool& isNewest) { return rows(isNewest); }
    bool GetQuestMissionDtoAtId(unsigned id, bool& isNewest, Dto::QuestMissionDto& out);
};

} // namespace QVN::Model
