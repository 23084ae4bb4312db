#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/EventDto.h"

namespace QVN::Model {

/// The quests of the events.
class EventQuestsModel : public MasterTable<EventQuestsModel, Dto::EventQuestDto> {
public:
    EventQuestsModel();

    const Rows& GetEventQuests(bool& isNewest) { return rows(isNewest); }
    bool GetEventQuest(unsigned id, bool& isNewest, Dto::EventQuestDto& out);
    std::string GetEventQuestName(unsigned id, bool& isNewest);
    /// 0 for a quest that the table lacks. Never fetches.
    unsigned getEventId(unsigned id) const;
    /// Adds to what `out` holds, and always succeeds.
    bool GetEventQuestsAtEventId(unsigned eventId, bool& isNewest, std::map<unsigned, Dto::EventQuestDto>& out);
};

} // namespace QVN::Model
