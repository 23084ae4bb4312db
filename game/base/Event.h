// App-wide events and their listeners. `EventSystem` delivers them.
#pragma once

#include "game/base/Noncopyable.h"

#include <compare>
#include <memory>
#include <utility>

namespace QVN::System {

/// A value that cannot be mixed up with others of the same underlying type.
template <class T, class Tag>
struct Tagged {
    T value{};
    auto operator<=>(const Tagged&) const = default;
};

namespace Tag {
struct EventCategoryId;
}
using EventCategoryId = Tagged<unsigned int, Tag::EventCategoryId>;

namespace EventUtilities {

/// The owner of a category chooses its number.
constexpr EventCategoryId CreateUniqueCategoryId(unsigned int number)
{
    return {number};
}

/// Its listeners get every event, before those of the event's own category.
inline constexpr EventCategoryId WildcardCategoryId = CreateUniqueCategoryId(0);

} // namespace EventUtilities

class Event : zadurodi::Noncopyable {
public:
    virtual ~Event() = default;

    const EventCategoryId& GetCategoryId() const { return _category; }
    double GetTimeStamp() const { return _timeStamp; }
    void SetTimeStamp(double timeStamp) { _timeStamp = timeStamp; }

protected:
    Event(EventCategoryId category, double timeStamp) : _category(category), _timeStamp(timeStamp) {}

private:
    EventCategoryId _category;
    double _timeStamp;
};

/// A payload that holds references must be sent with `Trigger`, not queued.
template <class T>
class EventData final : public Event {
public:
    static std::shared_ptr<EventData> New(EventCategoryId category, T data, float timeStamp = 0)
    {
        return std::shared_ptr<EventData>(new EventData(category, std::move(data), timeStamp));
    }

    const T& GetData() const { return _data; }

private:
    EventData(EventCategoryId category, T data, float timeStamp) : Event(category, timeStamp), _data(std::move(data)) {}

    T _data;
};

template <>
class EventData<void> final : public Event {
public:
    static std::shared_ptr<EventData> New(EventCategoryId category, float timeStamp = 0)
    {
        return std::shared_ptr<EventData>(new EventData(category, timeStamp));
    }

private:
    using Event::Event;
};

/// The event's payload, or null when it carries another type.
template <class T>
const T* payloadOf(const std::shared_ptr<const Event>& event)
{
    const auto* typed = dynamic_cast<const EventData<T>*>(event.get());
    return typed ? &typed->GetData() : nullptr;
}

/// The event system does not own its listeners: each removes itself before it is destroyed.
class EventListener {
public:
    virtual ~EventListener() = default;
    /// False keeps a queued event from the later listeners of the same list.
    virtual bool HandleEvent(const std::shared_ptr<const Event>& event) = 0;
};

} // namespace QVN::System
