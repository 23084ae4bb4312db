// Carries events between parts of the game that do not know each other. Main thread only.
//
// A category is valid once a listener has been added for it; events of any other category are dropped. Listeners may
// add and remove listeners and send further events while they are being called.
#pragma once

#include "game/base/Event.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QVN::System {

class EventListenerList;

class EventSystem : zadurodi::Noncopyable {
public:
    static std::shared_ptr<EventSystem> New() { return std::make_shared<EventSystem>(); }
    static std::unique_ptr<EventSystem> UniqueNew() { return std::make_unique<EventSystem>(); }

    /// Empties the queue and names the wildcard category. A new system works without it.
    bool Initialize();
    /// Forgets all categories and listeners; queued events stay.
    void Shutdown();

    /// False when the listener is there already.
    bool AddListener(EventListener* listener, const EventCategoryId& category);
    bool AddListeners(EventListener* listener, const std::vector<EventCategoryId>& categories);
    bool RemoveListener(EventListener* listener, const EventCategoryId& category);
    bool RemoveListeners(EventListener* listener, const std::vector<EventCategoryId>& categories);

    bool IsValidCategoryId(const EventCategoryId& category) const { return _validCategories.contains(category); }
    /// Gives the category a display name unless it has one. This does not make it valid.
    void RegisterEventCategory(const EventCategoryId& category, const std::string& name);

    /// Delivers at once, to every listener. True when one of the category's own listeners returned true.
    bool Trigger(const std::shared_ptr<Event>& event) const;

    /// Stamps the event with the time and keeps it for the next tick.
    bool EnqueueEvent(const std::shared_ptr<Event>& event);
    bool RemoveEvent(const std::shared_ptr<Event>& event);
    bool RemoveEvent(const EventCategoryId& category);

    /// Delivers, in order, the events queued before this call.
    void Tick();
    /// Stops after `budgetSeconds` and queues the rest again. True when nothing was left over.
    bool Tick(float budgetSeconds);

private:
    std::shared_ptr<EventListenerList> _find(const EventCategoryId& category) const;
    EventListenerList& _listOf(const EventCategoryId& category);

    std::map<EventCategoryId, std::string> _names;
    std::set<EventCategoryId> _validCategories;
    std::map<EventCategoryId, std::shared_ptr<EventListenerList>> _lists;
    std::deque<std::shared_ptr<Event>> _queue;
};

} // namespace QVN::System
