/*
 * Gives read access to the event rows, either all together or as a copy of one by its id.
 */
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/EventDto.h"

namespace QVN::Model {

/// The time-limited events.
class EventsModel : public MasterTable<EventsModel, Dto::EventDto> {
public:
    EventsModel();

    const Rows& GetEvents(bool& isNewest) { return rows(isNewest); }
    bool GetEvent(unsigned id, bool& isNewest, Dto::EventDto& out);
};

} // namespace QVN::Model
