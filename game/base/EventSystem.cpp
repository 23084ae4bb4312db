/*
 * Delivers events to listeners by category, at once through Trigger, or later through EnqueueEvent
 * and Tick. Both serve the wildcard list first, then the list of the event's own category. A list
 * may change while it is being walked: additions wait in a second vector until a dispatch starts,
 * and removals leave a placeholder until no dispatch of that list is running.
 */
#include "game/base/EventSystem.h"

#include "game/base/TimeHelper.h"

#include <algorithm>
#include <limits>

namespace QVN::System {
namespace {

/// Stands in a removed listener's place, so that a running dispatch keeps its positions.
class DummyListener final : public EventListener {
public:
    // True lets a queued event pass on to the listeners behind the emptied slot.
    bool HandleEvent(const std::shared_ptr<const Event>&) override { return true; }
};

EventListener* removedSlot()
{
    // One object serves all lists, so an emptied slot is recognised by its address. It is never
    // deleted and so stays valid while other statics are destroyed at exit.
    static auto* dummy = new DummyListener;
    return dummy;
}

} // namespace

class EventListenerList {
public:
    bool AddListener(EventListener* listener)
    {
        // A removed listener may be added again at once: its old slot holds the placeholder, so it
        // is not found here and joins at the end.
        if (std::ranges::count(_active, listener) > 0 || std::ranges::count(_added, listener) > 0)
            return false;
        _added.push_back(listener);
        return true;
    }

    bool RemoveListener(EventListener* listener)
    {
        // No dispatch walks this vector, so the entry can really be erased here, unlike one in the
        // active list.
        std::erase(_added, listener);
        const auto slot = std::ranges::find(_active, listener);
        if (slot == _active.end())
            return false;
        *slot = removedSlot();
        return true;
    }

    bool Trigger(const std::shared_ptr<const Event>& event) { return dispatch(event, OnRefusal::Continue); }
    void Tick(const std::shared_ptr<const Event>& event) { dispatch(event, OnRefusal::Stop); }

private:
    enum class OnRefusal { Continue, Stop };

    void EraseRemovedListeners() { std::erase(_active, removedSlot()); }

    void PushBackAddedListeners()
    {
        _active.insert(_active.end(), _added.begin(), _added.end());
        _added.clear();
    }

    // With A, B and C active, suppose A removes B while being called. C stays at index 2 and still
    // gets the event; B's slot goes when the next outermost dispatch starts.
    bool dispatch(const std::shared_ptr<const Event>& event, OnRefusal onRefusal)
    {
        // A nested dispatch may only append: the outer one is still walking by index.
        if (_depth == 0)
            EraseRemovedListeners();
        PushBackAddedListeners();

        ++_depth;
        bool handled = false;
        // The count is fixed before the first call, so listeners appended by a nested dispatch
        // wait for a later event. An index survives the append moving the vector's storage; an
        // iterator would not.
        for (size_t index = 0, count = _active.size(); index < count; ++index) {
            if (_active[index]->HandleEvent(event))
                handled = true;
            else if (onRefusal == OnRefusal::Stop)
                break;
        }
        --_depth;
        return handled;
    }

    std::vector<EventListener*> _active;
    std::vector<EventListener*> _added;
    int _depth = 0;
};

bool EventSystem::Initialize()
{
    _queue.clear();
    RegisterEventCategory(EventUtilities::WildcardCategoryId, "Wildcard");
    return true;
}

void EventSystem::Shutdown()
{
    _validCategories.clear();
    _names.clear();
    _lists.clear();
}

bool EventSystem::AddListener(EventListener* listener, const EventCategoryId& category)
{
    // Removing the last listener does not undo this; only Shutdown does.
    _validCategories.insert(category);
    return _listOf(category).AddListener(listener);
}

bool EventSystem::AddListeners(EventListener* listener, const std::vector<EventCategoryId>& categories)
{
    for (const auto& category : categories)
        AddListener(listener, category);
    return true;
}

bool EventSystem::RemoveListener(EventListener* listener, const EventCategoryId& category)
{
    _listOf(category).RemoveListener(listener);
    return true;
}

bool EventSystem::RemoveListeners(EventListener* listener, const std::vector<EventCategoryId>& categories)
{
    for (const auto& category : categories)
        RemoveListener(listener, category);
    return true;
}

void EventSystem::RegisterEventCategory(const EventCategoryId& category, const std::string& name)
{
    _names.try_emplace(category, name);
}

bool EventSystem::Trigger(const std::shared_ptr<Event>& event) const
{
    // Keeps the event alive until the call ends, even if a listener resets the pointer that the
    // caller passed by reference.
    const std::shared_ptr<const Event> held = event;
    if (!IsValidCategoryId(held->GetCategoryId()))
        return false;
    if (const auto wildcards = _find(EventUtilities::WildcardCategoryId))
        wildcards->Trigger(held);
    const auto listeners = _find(held->GetCategoryId());
    return listeners && listeners->Trigger(held);
}

bool EventSystem::EnqueueEvent(const std::shared_ptr<Event>& event)
{
    if (!IsValidCategoryId(event->GetCategoryId()))
        return false;
    event->SetTimeStamp(Helper::TimeHelper::GetMiliUnixTimestamp());
    _queue.push_back(event);
    return true;
}

// True means that the category has a listener list, not that something was erased.
bool EventSystem::RemoveEvent(const std::shared_ptr<Event>& event)
{
    if (!_lists.contains(event->GetCategoryId()))
        return false;
    std::erase(_queue, event);
    return true;
}

bool EventSystem::RemoveEvent(const EventCategoryId& category)
{
    if (!_lists.contains(category))
        return false;
    // The category is captured by value because the reference may point into a queued event, which
    // the erasure can destroy.
    std::erase_if(_queue, [category](const auto& event) { return event->GetCategoryId() == category; });
    return true;
}

void EventSystem::Tick()
{
    Tick(std::numeric_limits<float>::infinity());
}

bool EventSystem::Tick(float budgetSeconds)
{
    if (_queue.empty())
        return true;
    const double deadline = Helper::TimeHelper::GetMiliUnixTimestamp() + budgetSeconds;
    // What listeners queue from here on lands in the new queue and waits for the next tick, so a
    // listener that queues on each call cannot keep this loop going.
    auto events = std::exchange(_queue, {});
    while (!events.empty()) {
        const std::shared_ptr<const Event> event = std::move(events.front());
        events.pop_front();
        if (const auto wildcards = _find(EventUtilities::WildcardCategoryId))
            wildcards->Tick(event);
        if (const auto listeners = _find(event->GetCategoryId())) {
            listeners->Tick(event);
            // The clock is read after a delivery, so even a budget of 0 gets one event out.
            if (Helper::TimeHelper::GetMiliUnixTimestamp() >= deadline)
                break;
        }
    }
    _queue.insert(_queue.end(), events.begin(), events.end());
    return events.empty();
}

// Callers hold the returned pointer through the dispatch, so a listener that calls Shutdown does
// not destroy the list being walked.
std::shared_ptr<EventListenerList> EventSystem::_find(const EventCategoryId& category) const
{
    const auto found = _lists.find(category);
    return found == _lists.end() ? nullptr : found->second;
}

EventListenerList& EventSystem::_listOf(const EventCategoryId& category)
{
    auto& list = _lists[category];
    if (!list)
        list = std::make_shared<EventListenerList>();
    return *list;
}

} // namespace QVN::System
