#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/EventDto.h"

namespace QVN::Model {

/// The waves of the events' quests.
class EventQuestMonstersModel : public MasterTable<EventQuestMonstersModel, Dto::EventQuestMonsterDto> {
public:
    EventQuestMonstersModel();

    const Rows& GetEventQuestMonsters(bool& isNewest) { return rows(isNewest); }
};

} // namespace QVN::Model
