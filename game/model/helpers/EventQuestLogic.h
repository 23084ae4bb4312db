// When an event quest is open.
#pragma once

#include "game/base/TimeHelper.h"
#include "game/records/masters/EventDto.h"

#include <algorithm>

namespace QVN::Model::EventQuestLogic {

inline bool questIsAvailable(const Dto::EventQuestDto& quest, unsigned now)
{
    return QVN::Helper::TimeHelper::CheckInTime(quest.term_from, quest.term_to, now);
}

/// In its term and inside one of its daily windows, which go by local time.
inline bool guerrillaQuestIsAvailable(const Dto::EventQuestDto& quest, unsigned now)
{
    const int64_t timeOfDay = int64_t{now} - QVN::Helper::TimeHelper::GetTodayTimestamp(now);
    return questIsAvailable(quest, now) && std::ranges::any_of(quest.guerrilla_times, [timeOfDay](const auto& window) {
               return window.start <= timeOfDay && timeOfDay < window.end;
           });
}

} // namespace QVN::Model::EventQuestLogic
