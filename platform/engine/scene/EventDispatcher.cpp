/*
 * Keeps listeners by channel and hands them named events and touches in order of priority and
 * drawing. inOrder takes a sorted copy of a channel, so handlers may add and remove listeners in
 * the middle of a dispatch, and canHear checks an entry again right before its turn. A touch
 * begins in offer, where listeners claim it; its later phases go through follow to those claimers.
 * What is not swallowed goes on to the all-touches listeners. _fingers holds the touches in
 * progress, and _byNode leads from a node to its listeners, which the node's destructor uses to
 * drop them.
 */
#include "platform/engine/scene/EventDispatcher.h"

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Touch listeners share one map with the custom ones, filed under these two names. The static
// casts further down rely on the channel to tell the type.
constexpr const char* OneByOneChannel = "engine.touch";
constexpr const char* AllTouchesChannel = "engine.touches";

// Numbers a tree from 1 in the order in which it is drawn, so a higher number lies nearer the
// front. A second call with the same map counts on from the first, which puts its tree in front.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& places)
{
    if (node)
        node->inDrawingOrder([&](const Node* child) { numberInDrawingOrder(child, places); },
                             [&] { places.emplace(node, places.size() + 1); });
}

/// Calls a copy, because a handler may replace itself.
template <class Function, class... Arguments>
void invokeCopy(Function function, Arguments&&... arguments)
{
    if (function)
        function(arguments...);
}

// Began has no branch and would end up at onCancelled, so callers deal with it beforehand.
template <class Listener>
auto handlerFor(const Listener& listener, TouchPhase phase)
{
    return phase == TouchPhase::Moved   ? listener.onMoved
           : phase == TouchPhase::Ended ? listener.onEnded
                                        : listener.onCancelled;
}

} // namespace

TouchListener::TouchListener() : EventListener(OneByOneChannel) {}

AllTouchesListener::AllTouchesListener() : EventListener(AllTouchesChannel) {}

CustomListener::CustomListener(std::string event, std::function<void()> onEvent)
    : EventListener(std::move(event)), onEvent(std::move(onEvent))
{
}

CustomListener* CustomListener::create(std::string event, std::function<void()> onEvent)
{
    return make<CustomListener>(std::move(event), std::move(onEvent));
}

// Without a node nothing happens, and an earlier registration of the listener stands. The priority
// of 0 puts node listeners between the negative and the other fixed priorities.
void EventDispatcher::add(EventListener* listener, Node* node)
{
    if (node)
        enlist(listener, node, 0);
}

void EventDispatcher::addWithPriority(EventListener* listener, int priority)
{
    enlist(listener, nullptr, priority);
}

CustomListener* EventDispatcher::addCustom(std::string event, int priority, std::function<void()> onEvent)
{
    auto* listener = CustomListener::create(std::move(event), std::move(onEvent));
    addWithPriority(listener, priority);
    return listener;
}

void EventDispatcher::enlist(EventListener* listener, Node* node, int priority)
{
    if (!listener)
        return;
    // Retained first, because remove may let go of the last other reference to a listener that is
    // being registered again.
    Ref<EventListener> held = listener;
    remove(listener);
    listener->_node = node;
    listener->_priority = priority;
    // Numbers start at 1, as 0 is what remove leaves behind. A listener that is added again gets a
    // new number, so entries copied earlier no longer match it.
    listener->_registration = ++_registrations;
    _listeners[listener->_channel].emplace(listener->_registration, std::move(held));
    if (node)
        _byNode.emplace(node, listener);
}

void EventDispatcher::remove(EventListener* listener)
{
    if (!listener || !listener->isRegistered())
        return;
    // For a fixed priority the node is null and the range is empty, since enlist files only real
    // nodes here.
    const auto [first, last] = _byNode.equal_range(std::exchange(listener->_node, nullptr));
    if (const auto own = std::find_if(first, last, [&](const auto& pair) { return pair.second == listener; });
        own != last)
        _byNode.erase(own);
    // The listener dies with the handle, once the map is whole again.
    const auto handle = _listeners[listener->_channel].extract(std::exchange(listener->_registration, 0));
}

void EventDispatcher::removeAllOf(Node* node)
{
    // Searches afresh in each round, because remove erases the very element that was found.
    for (auto found = _byNode.find(node); found != _byNode.end(); found = _byNode.find(node))
        remove(found->second);
}

// A listener that was removed, or removed and added again, since the entry was made has another
// registration number and is passed over.
bool EventDispatcher::canHear(const Entry& entry)
{
    const EventListener& listener = *entry.listener;
    return listener._registration == entry.registration && listener._enabled &&
           (!listener._node || listener._node->isAwake());
}

std::vector<EventDispatcher::Entry> EventDispatcher::inOrder(std::string_view channel)
{
    std::vector<Entry> entries;
    if (const auto found = _listeners.find(channel); found != _listeners.end())
        for (const auto& [registration, listener] : found->second)
            if (!listener->_node || listener->_node->isRunning())
                entries.push_back({listener, registration});

    std::unordered_map<const Node*, int> places;
    // With fewer than two node listeners there is nothing to compare, which saves the walk over
    // the whole tree.
    if (std::ranges::count_if(entries, [](const Entry& entry) { return entry.listener->_node; }) > 1) {
        numberInDrawingOrder(director().getRunningScene(), places);
        numberInDrawingOrder(director().getNotificationNode(), places);
    }
    // Compares priority, then node before fixed, then the higher global z, then the later drawn.
    // With equal global z, a fixed -1 comes first, then a node at place 5 (-5), then one at place
    // 3 (-3), then a fixed 0. Remaining ties keep the order of registration, in which the map was
    // read.
    std::ranges::stable_sort(entries, {}, [&](const Entry& entry) {
        const Node* node = entry.listener->_node;
        return std::tuple(entry.listener->_priority, !node, node ? -node->getGlobalZOrder() : 0,
                          node ? -places[node] : 0);
    });
    return entries;
}

void EventDispatcher::dispatch(std::string_view event)
{
    for (const Entry& entry : inOrder(event)) {
        const auto* listener = dynamic_cast<CustomListener*>(entry.listener.get());
        if (!listener || !canHear(entry))
            continue;
        // The handler may remove the node from its parent, which could otherwise destroy it in the
        // middle of the call.
        const Ref<Node> alive = listener->_node;
        invokeCopy(listener->onEvent);
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location)
{
    if (phase == TouchPhase::Began) {
        // A finger that is already down cannot begin again until it has ended or been cancelled.
        if (!_touchEnabled || _fingers.contains(id))
            return;
        _fingers[id].touch = make<Touch>(id, location);
    }
    const auto finger = _fingers.find(id);
    if (finger == _fingers.end())
        return;
    // Held here, because the finger is erased below while its touch is still being delivered.
    const Ref<Touch> touch = finger->second.touch;
    // A move to the same place is dropped, but an end or a cancel there still goes out.
    if (location != touch->_location)
        touch->_previous = std::exchange(touch->_location, location);
    else if (phase == TouchPhase::Moved)
        return;

    // Both lists are copied before the first handler runs: an all-touches listener added by a
    // claimer waits for the next event, and follow can shorten the finger's own list while it
    // walks the copy.
    const auto bystanders = inOrder(AllTouchesChannel);
    const auto claimers = finger->second.claimers;
    // Erased before the handlers run, so that one which ends all touches does not meet this one
    // again.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        _fingers.erase(finger);
    // follow takes the phase by reference and may turn a move into a cancel, which the all-touches
    // listeners then hear instead.
    if (phase == TouchPhase::Began ? offer(*touch) : follow(*touch, phase, claimers))
        return;

    Touch* const touches[] = {touch};
    for (const Entry& entry : bystanders) {
        if (!canHear(entry))
            continue;
        const Ref<Node> alive = entry.listener->_node;
        const auto& listener = static_cast<AllTouchesListener&>(*entry.listener);
        invokeCopy(phase == TouchPhase::Began ? listener.onBegan : handlerFor(listener, phase), std::span(touches));
    }
}

/// Returns whether the touch was swallowed.
bool EventDispatcher::offer(Touch& touch)
{
    for (const Entry& entry : inOrder(OneByOneChannel)) {
        const auto& listener = static_cast<TouchListener&>(*entry.listener);
        if (!canHear(entry) || !listener.onBegan)
            continue;
        const Ref<Node> alive = listener._node;
        // Calls a copy, as invokeCopy does, but needs the answer.
        const bool claimed = std::function(listener.onBegan)(touch);
        // Looked up again after the handler, which may have ended the touch. Then nothing is left
        // to claim, and returning true stops the rest of the delivery.
        const auto finger = _fingers.find(touch.getId());
        if (finger == _fingers.end())
            return true;
        if (!claimed)
            continue;
        // The entry keeps the registration number, so a claim lapses when the listener is removed,
        // even if it is added again later.
        finger->second.claimers.push_back(entry);
        if (listener.swallowsTouches())
            return true;
    }
    return false;
}

/// Returns whether the touch was swallowed.
bool EventDispatcher::follow(Touch& touch, TouchPhase& phase, const std::vector<Entry>& claimers)
{
    touch._cancelling = false;
    bool swallowed = false;
    for (const Entry& entry : claimers) {
        if (!canHear(entry))
            continue;
        // A claimer behind one that has begun to swallow hears no moves, but must still learn that the touch is over.
        if (swallowed && phase == TouchPhase::Moved)
            break;
        // Once a handler has turned a move into a cancel, the claimers behind it lose their claim.
        // If A and B hold a touch and A cancels it while moving, B is taken off the finger and
        // hears onCancelled, while A stays and hears the next move.
        if (const auto finger = _fingers.find(touch.getId());
            phase == TouchPhase::Cancelled && finger != _fingers.end())
            std::erase_if(finger->second.claimers,
                          [&](const Entry& e) { return e.registration == entry.registration; });
        const auto& listener = static_cast<TouchListener&>(*entry.listener);
        const Ref<Node> alive = listener._node;
        // Behind a swallowing claimer even an end arrives as a cancel.
        invokeCopy(handlerFor(listener, swallowed ? TouchPhase::Cancelled : phase), touch);
        swallowed |= listener.swallowsTouches();
        if (touch._cancelling)
            phase = TouchPhase::Cancelled;
    }
    return swallowed;
}

void EventDispatcher::endAllTouches()
{
    finishAllTouches(TouchPhase::Ended);
}

// The phase must be Ended or Cancelled: those erase the finger before handlers run, so the loop
// gets shorter. It starts from the front each time, because handlers may change the map.
void EventDispatcher::finishAllTouches(TouchPhase phase)
{
    while (!_fingers.empty())
        dispatchTouch(phase, _fingers.begin()->first, _fingers.begin()->second.touch->getLocation());
}

void EventDispatcher::setTouchEnabled(bool enabled)
{
    // Set before the cancelling, so that a handler cannot begin a new touch while the loop empties
    // the map.
    _touchEnabled = enabled;
    if (!enabled)
        finishAllTouches(TouchPhase::Cancelled);
}

// A node with several such listeners is named once for each.
std::vector<Node*> EventDispatcher::getTouchableNodes()
{
    std::vector<Node*> nodes;
    for (const Entry& entry : inOrder(OneByOneChannel))
        if (_touchEnabled && canHear(entry) && entry.listener->_node)
            nodes.push_back(entry.listener->_node);
    return nodes;
}

bool EventDispatcher::swallowsTouches(Node* node) const
{
    const auto [first, last] = _byNode.equal_range(node);
    return std::any_of(first, last, [](const auto& pair) {
        const EventListener& listener = *pair.second;
        return listener._channel == OneByOneChannel && static_cast<const TouchListener&>(listener).swallowsTouches();
    });
}

std::vector<Node*> EventDispatcher::getClaimers(int id) const
{
    std::vector<Node*> nodes;
    if (const auto finger = _fingers.find(id); finger != _fingers.end())
        for (const Entry& entry : finger->second.claimers)
            nodes.push_back(entry.listener->_node);
    // A listener that was removed after its claim also gives null, because remove clears its node.
    return nodes;
}

EventDispatcher& events()
{
    // Never deleted, so nodes destroyed late in the program's exit can still remove their
    // listeners.
    static EventDispatcher& instance = *new EventDispatcher;
    return instance;
}

} // namespace engine
