// Everything that happens as time passes. One step runs, in this order: actions, node updates by priority, keyed
// schedules in order of registration, jobs from other threads. What is added during a step waits for the next one,
// and so does the end of work that the step itself began, however soon another thread finished it.
#pragma once

#include "platform/engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

struct RunningAction {
    Node* node; ///< Null once the action has ended.
    Ref<Action> action;
};

class Scheduler {
public:
    /// Any pointer serves as a target. Unlike a node's own schedules, these run whether or not it is on stage. They
    /// still end with a node that is their target. Scheduling a key again replaces its schedule.
    void schedule(const void* target, std::string key, float interval, std::function<void(float)> callback);
    void scheduleOnce(const void* target, std::string key, float delay, std::function<void()> callback);
    void unschedule(const void* target, std::string_view key);
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, std::string_view key) const;

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void step(float seconds);

    /// Whether the action that is being stepped has been stopped from inside that step.
    bool isCurrentActionStopped() const { return _currentAction && !_currentAction->node; }

private:
    friend class Node;
    struct Timer;
    using Timers = std::vector<std::shared_ptr<Timer>>;

    void add(const void* target, Node* owner, std::string key, float interval, bool repeats,
             std::function<void(float)> callback);
    void addUpdate(Node* node, int priority);
    void removeUpdate(Node* node);
    template <class Predicate>
    void removeIf(const void* target, Predicate matches);
    void stepActions(float seconds);
    void stepTimers(Timers& timers, float seconds);

    std::vector<std::shared_ptr<RunningAction>> _actions;
    const RunningAction* _currentAction = nullptr;
    Timers _updates, _keyed;
    std::unordered_map<const void*, Timers> _byTarget;
    unsigned _step = 0;
    float _timeScale = 1;
};

Scheduler& scheduler();

} // namespace engine
