// The master tables of the events.
#include "game/model/log/PersistLog.h"
#include "game/model/tables/master/EventQuestMonstersModel.h"
#include "game/model/tables/master/EventQuestsModel.h"
#include "game/model/tables/master/EventsModel.h"

namespace QVN::Model {

EventsModel::EventsModel() : MasterTable(TableId::Events) {}

bool EventsModel::GetEvent(unsigned id, bool& isNewest, Dto::EventDto& out)
{
    return copyRow(id, isNewest, out, "EventsModel::GetEvent");
}

EventQuestsModel::EventQuestsModel() : MasterTable(TableId::EventQuests) {}

// The result tells whether the quest was found; GetEventQuestName makes the same lookup without
// passing that on.
bool EventQuestsModel::GetEventQuest(unsigned id, bool& isNewest, Dto::EventQuestDto& out)
{
    return copyRow(id, isNewest, out, "EventQuestsModel::GetEventQuest");
}

std::string EventQuestsModel::GetEventQuestName(unsigned id, bool& isNewest)
{
    // The result of the copy is not checked, so for an unknown quest the name is that of a
    // default-built row.
    Dto::EventQuestDto quest;
    copyRow(id, isNewest, quest, "EventQuestsModel::GetEventQuestName");
    return quest.name;
}

unsigned EventQuestsModel::getEventId(unsigned id) const
{
    // Reads the rows as they are held, so a quest can be unknown here until the table has been
    // loaded.
    if (const Dto::EventQuestDto* quest = findRow(id))
        return quest->event_id;
    logError(LogTags::MasterModel, "EventQuestsModel::getEventId(%d)", id);
    return 0;
}

bool EventQuestsModel::GetEventQuestsAtEventId(unsigned eventId, bool& isNewest,
                                               std::map<unsigned, Dto::EventQuestDto>& out)
{
    // Picks the rows whose event_id equals the argument. To learn whether there were any, compare
    // `out` before and after, since the return value does not tell.
    copyRowsWhere(&Dto::EventQuestDto::event_id, eventId, isNewest, out);
    return true;
}

EventQuestMonstersModel::EventQuestMonstersModel() : MasterTable(TableId::EventQuestMonsters) {}

} // namespace QVN::Model
