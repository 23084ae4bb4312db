// Listeners, which `events().add` puts to work. A handler may add and remove listeners and destroy nodes.
#pragma once

#include "platform/engine/core/Object.h"
#include "platform/engine/input/Touch.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Node;

class EventListener : public Object {
public:
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registration != 0; }
    /// The node that gives this listener its place in the order; null for a fixed priority.
    Node* getNode() const { return _node; }

protected:
    explicit EventListener(std::string channel) : _channel(std::move(channel)) {}

private:
    friend class EventDispatcher;

    std::string _channel;
    Node* _node = nullptr;
    int _priority = 0;
    unsigned _registration = 0;
    bool _enabled = true;
};

/// Hears touches one by one. Nothing is tested for it: `onBegan` decides, by hit and visibility, whether to claim the
/// touch. Every claimer hears the rest of it; only one that also swallows keeps it from the listeners behind.
class TouchListener : public EventListener {
public:
    static TouchListener* create() { return make<TouchListener>(); }
    TouchListener();

    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved, onEnded, onCancelled;

    void setSwallowsTouches(bool swallows) { _swallows = swallows; }
    bool swallowsTouches() const { return _swallows; }

private:
    bool _swallows = false;
};

/// Hears, after the one-by-one listeners, every phase of the touches that those did not swallow.
class AllTouchesListener : public EventListener {
public:
    static AllTouchesListener* create() { return make<AllTouchesListener>(); }
    AllTouchesListener();

    std::function<void(std::span<Touch*const>)> onBegan, onMoved, onEnded, onCancelled;
};

/// Hears the event of one name.
class CustomListener : public EventListener {
public:
    static CustomListener* create(std::string event, std::function<void()> onEvent);
    explicit CustomListener(std::string event, std::function<void()> onEvent = {});

    std::function<void()> onEvent;
};

} // namespace engine
