// Delivers touches and named events.
//
// The order is: negative fixed priorities ascending, then the listeners of nodes, front-most first, then the other
// fixed priorities. A node's listeners hear nothing while it is off stage. One added during a dispatch waits for the
// next event.
#pragma once

#include "platform/engine/input/EventListener.h"

#include <map>
#include <string_view>
#include <unordered_map>

namespace engine {

/// Raised in every frame between the scheduler's step and the drawing.
inline constexpr const char* AfterUpdateEvent = "event_after_update";
/// Raised when GL objects must be made again. A desktop never loses its context.
inline constexpr const char* RendererRecreatedEvent = "event_renderer_recreated";

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    /// The dispatcher retains a listener until it is removed or its node is destroyed.
    void add(EventListener* listener, Node* node);
    void addWithPriority(EventListener* listener, int priority);
    CustomListener* addCustom(std::string event, int priority, std::function<void()> onEvent);
    /// Null and listeners that are not registered are ignored.
    void remove(EventListener* listener);
    /// Does not cover fixed priorities.
    void removeAllOf(Node* node);

    void dispatch(std::string_view event);
    /// The window and the test driver report fingers here, in window coordinates.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location);
    /// Ends every touch where it is, as when the window loses the focus.
    void endAllTouches();

    /// Turning touches off cancels those in progress.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }

    /// The nodes whose one-by-one listeners would now be offered a touch, front-most first.
    std::vector<Node*> getTouchableNodes();
    /// Whether one of the node's one-by-one listeners keeps the touches it claims from the listeners behind.
    bool swallowsTouches(Node* node) const;
    /// The nodes that have claimed a touch in progress; null for a fixed priority.
    std::vector<Node*> getClaimers(int id) const;

private:
    /// A listener as it was when a dispatch began.
    struct Entry {
        Ref<EventListener> listener;
        unsigned registration;
    };
    struct Finger {
        Ref<Touch> touch;
        std::vector<Entry> claimers;
    };

    void enlist(EventListener* listener, Node* node, int priority);
    std::vector<Entry> inOrder(std::string_view channel);
    static bool canHear(const Entry& entry);
    bool offer(Touch& touch);
    bool follow(Touch& touch, TouchPhase& phase, const std::vector<Entry>& claimers);
    void finishAllTouches(TouchPhase phase);

    /// By channel, then by registration.
    std::map<std::string, std::map<unsigned, Ref<EventListener>>, std::less<>> _listeners;
    std::unordered_multimap<Node*, EventListener*> _byNode;
    std::map<int, Finger> _fingers;
    unsigned _registrations = 0;
    bool _touchEnabled = true;
};

EventDispatcher& events();

} // namespace engine
