// Which events are running, by the server's clock, and for how long.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/masters/EventDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class EventQuestListViewModel : public Helper::enable_smartptr_from_this<EventQuestListViewModel> {
public:
    struct EventData : Model::Dto::EventDto {
        bool enableFlag = true, newFlag = false;
        std::string remainingTimeText;
    };
    enum CycleType : uint32_t { EveryDay = 0, Weekly = 1, Monthly = 11, Guerrilla = 21 };

    std::function<void()> onUpdated;

    /// Whether a quest of `event` can be played now, going by the quest's own times.
    static bool isAvailable(const Model::Dto::EventDto& event, const Model::Dto::EventQuestDto& quest, unsigned now);
    static bool isVisible(const Model::Dto::EventDto& event, unsigned now);
    static std::string getRemainingTimeText(const Model::Dto::EventDto& event, unsigned now);

    /// Empties the list, and fills it again once the server has told the time. `done` hears the time's result after
    /// the list is filled, also once this model is gone, so that whoever waits for it never waits for ever. Does
    /// nothing while an update is running.
    void updateEvent(std::function<void(const Model::Dto::ErrorCodeDto&)> done);
    unsigned getEventNum() const { return unsigned(_events.size()); }
    const EventData& getEvent(unsigned index) const { return _events.at(index); }
    bool isNew(unsigned index) const { return getEvent(index).newFlag; }
    bool isEnable(unsigned index) const { return getEvent(index).enableFlag; }
    const std::string& getRemainingTimeText(unsigned index) const { return getEvent(index).remainingTimeText; }
    int numBattles(int eventId) const;
    int getTotalAp(int eventId) const;

private:
    void _listEvents(unsigned now);

    std::vector<EventData> _events;
    bool _busy = false;
};

} // namespace QVN::ViewModel
