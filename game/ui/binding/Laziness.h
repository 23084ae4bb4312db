// Lazy binding. The layout loader makes a view before its children, so a view looks them up later, in `bind`: after the
// first frame's update, or earlier when an operation that needs them calls `lazyInit`. It happens exactly once.
#pragma once

#include "platform/engine/input/EventListener.h"

namespace QVN::Helper {

/// Removes itself from the dispatcher once it has heard its event.
class EventListenerOnce : public engine::CustomListener {
public:
    static EventListenerOnce* create(std::string eventName, std::function<void()> callback);
    EventListenerOnce(std::string eventName, std::function<void()> callback);

    bool checkAvailable() const { return _callback && onEvent; }
    EventListenerOnce* clone() const { return create(_eventName, _callback); }

private:
    std::string _eventName;
    std::function<void()> _callback;
};

class Laziness {
public:
    void lazyInit() const;
    bool isBound() const { return _bound; }

protected:
    enum class BindTime { AfterFirstUpdate, OnceOnStage, OnlyWhenForced };

    ~Laziness();
    /// Setters that it calls may themselves call `lazyInit`; that does nothing.
    virtual void bind() {}
    virtual BindTime bindTime() const { return BindTime::AfterFirstUpdate; }
    /// `self` is the node that this is a base of.
    void scheduleBinding(engine::Node* self);

private:
    mutable bool _bound = false;
    engine::Ref<EventListenerOnce> _listener;
};

} // namespace QVN::Helper
