/*
 * Decides which events are running and builds the rows that the event list shows. updateEvent
 * empties the list, asks the server for the time and passes it to _listEvents, which filters the
 * event table, sorts the result and reports it through onUpdated. The static checks take the event
 * and the time as arguments and read the quests from the master table, so other view models can
 * use them without an instance. A busy flag keeps two updates of one model from overlapping.
 */
#include "game/features/quest/events/EventQuestListViewModel.h"

#include "game/base/Maybe.h"
#include "game/base/Ranges.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/helpers/EventQuestLogic.h"
#include "game/model/tables/master/EventQuestsModel.h"
#include "game/model/tables/master/EventsModel.h"
#include "game/model/tables/user/HunterModel.h"

namespace QVN::ViewModel {

using namespace Helper::TimeHelper;
using Model::Dto::EventDto;
using Model::Dto::EventQuestDto;

namespace {

std::map<unsigned, EventQuestDto> questsOf(unsigned eventId)
{
    std::map<unsigned, EventQuestDto> quests;
    bool isNewest = false;
    Model::EventQuestsModel::getInstance()->GetEventQuestsAtEventId(eventId, isNewest, quests);
    return quests;
}

/// The latest end of the daily windows that are open now.
std::optional<unsigned> getGuerrillaEventNextEndTime(const EventDto& event, unsigned now)
{
    // The windows are offsets from today's midnight, with the start included and the end not. At
    // midnight + 6000, windows of 3600 to 7200 and 5400 to 9000 are both open, so the result is
    // midnight + 9000. With no open window it stays empty.
    const unsigned midnight = GetTodayTimestamp(now);
    std::optional<unsigned> latest;
    for (const auto& [id, quest] : questsOf(event.id)) {
        for (const auto& window : quest.guerrilla_times) {
            if (midnight + window.start <= now && now < midnight + window.end)
                latest = std::max<unsigned>(latest.value_or(0), midnight + window.end);
        }
    }
    return latest;
}

} // namespace

// A cycle type outside the four known ones counts as unavailable, which also keeps its event out
// of the list, since isVisible needs one available quest.
bool EventQuestListViewModel::isAvailable(const EventDto& event, const EventQuestDto& quest, unsigned now)
{
    switch (event.cycle_type) {
    case EveryDay:
    case Weekly:
    case Monthly: return Model::EventQuestLogic::questIsAvailable(quest, now);
    case Guerrilla: return Model::EventQuestLogic::guerrillaQuestIsAvailable(quest, now);
    default: return false;
    }
}

bool EventQuestListViewModel::isVisible(const EventDto& event, unsigned now)
{
    // Monthly events compare the day of the month, weekly and guerrilla ones the weekday. Daily
    // events skip the comparison, so their cycles may be empty. The quests are read last, once the
    // term and the day have matched.
    const unsigned day = event.cycle_type == Monthly ? GetDayTimestamp(now) : GetWeekDayTimestamp(now);
    return CheckInTime(event.term_from, event.term_to, now) &&
           (event.cycle_type == EveryDay || Utils::contains(event.cycles, day)) &&
           std::ranges::any_of(questsOf(event.id),
                               [&](const auto& row) { return isAvailable(event, row.second, now); });
}

std::string EventQuestListViewModel::getRemainingTimeText(const EventDto& event, unsigned now)
{
    if (!CheckInTime(event.term_from, event.term_to, now))
        return "終了";
    unsigned end = event.term_to;
    if (event.cycle_type == Weekly || event.cycle_type == Monthly)
        end = GetTomorrowTimestamp(now);
    else if (event.cycle_type == Guerrilla)
        end = getGuerrillaEventNextEndTime(event, now).value_or(end);
    // An end of 0 has to be caught here, because end - now is unsigned and would wrap round to a
    // huge interval.
    return end == 0 ? "開催中" : "あと" + GetTimeInterval(end - now);
}

void EventQuestListViewModel::updateEvent(std::function<void(const Model::Dto::ErrorCodeDto&)> done)
{
    // A call during a running update returns without calling its own done.
    if (std::exchange(_busy, true))
        return;
    // The rows are emptied and reported before the request, so the view shows no old events while
    // it waits.
    _events.clear();
    Maybe::call(onUpdated);
    // Held weakly: the list may be closed while the time is on its way.
    const auto answered = [self = weak_from_this(), done](const Model::Dto::ErrorCodeDto& result, uint32_t now) {
        if (const auto model = self.lock()) {
            // Cleared before done is called, so that done may start the next update.
            model->_busy = false;
            if (result.succeeded())
                model->_listEvents(now);
        }
        Maybe::call(done, result);
    };
    // The failure handler shares the same ending. Its time of 0 is a filler that is not read
    // unless the result succeeded.
    Model::API::TimeGetRequest().send(answered, [answered](const auto& notice) { answered(notice, 0); });
}

// Appends to _events, which updateEvent has emptied beforehand.
void EventQuestListViewModel::_listEvents(unsigned now)
{
    const std::vector<uint32_t>& challenged = Model::HunterModel::getInstance()->GetHunter().challenged_events;
    bool isNewest = false;
    for (const auto& [id, event] : Model::EventsModel::getInstance()->GetEvents(isNewest)) {
        if (isVisible(event, now))
            _events.push_back({event, true, !Utils::contains(challenged, id), getRemainingTimeText(event, now)});
    }
    std::ranges::sort(_events, {}, &EventData::id); // The table keeps no order.
    // An empty result needs no second report, since updateEvent has already announced the empty
    // list.
    if (!_events.empty())
        Maybe::call(onUpdated);
}

int EventQuestListViewModel::numBattles(int eventId) const
{
    return int(questsOf(eventId).size());
}

int EventQuestListViewModel::getTotalAp(int eventId) const
{
    // Sums over the event's whole set of quests, including those that are locked or not available
    // now.
    int total = 0;
    for (const auto& [id, quest] : questsOf(eventId))
        total += int(quest.consume_ap);
    return total;
}

} // namespace QVN::ViewModel
