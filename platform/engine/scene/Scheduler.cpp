/*
 * Advances actions, node updates and keyed schedules by one time step. Each timer sits in two
 * places: a run list, `_updates` or `_keyed`, which fixes the order, and `_byTarget`, which serves
 * lookup and removal. Removal takes a timer out of `_byTarget` at once but only marks it dead for
 * the run list, which `stepTimers` sweeps after its loop, so callbacks may add and remove
 * schedules freely while it runs.
 */
#include "platform/engine/scene/Scheduler.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

/// Three frames of 1/30 s make 0.1 s, whatever the rounding says.
constexpr float Tolerance = 1e-5f;

} // namespace

struct Scheduler::Timer {
    const void* target;
    Node* owner; ///< The node that must be awake; null for a schedule that always runs.
    std::string key;
    float interval;
    bool repeats;
    /// Shared, so that it survives being unscheduled from inside. Null for a node's update.
    std::shared_ptr<std::function<void(float)>> callback;
    // Equal to `_step` for a timer added during the current step, which is then skipped. One added
    // during or after step 7 carries 7 and first advances in step 8.
    unsigned addedInStep;
    int priority = 0;
    float elapsed = 0;
    bool alive = true;

    bool isUpdate() const { return !callback; }
};

template <class Predicate>
void Scheduler::removeIf(const void* target, Predicate matches)
{
    const auto found = _byTarget.find(target);
    if (found == _byTarget.end())
        return;
    // What a callback holds may unschedule things as it dies, so it dies last.
    std::vector<std::shared_ptr<std::function<void(float)>>> callbacks;
    std::erase_if(found->second, [&](const auto& timer) {
        if (!matches(*timer))
            return false;
        // Tells the run list, which is not searched here. The move below leaves `callback` null,
        // which `isUpdate` would take for a node's update, so `alive` has to be tested first.
        timer->alive = false;
        callbacks.push_back(std::move(timer->callback));
        return true;
    });
    if (found->second.empty())
        _byTarget.erase(found);
}

void Scheduler::schedule(const void* target, std::string key, float interval, std::function<void(float)> callback)
{
    add(target, nullptr, std::move(key), interval, true, std::move(callback));
}

void Scheduler::scheduleOnce(const void* target, std::string key, float delay, std::function<void()> callback)
{
    add(target, nullptr, std::move(key), delay, false, [callback = std::move(callback)](float) { callback(); });
}

void Scheduler::add(const void* target, Node* owner, std::string key, float interval, bool repeats,
                    std::function<void(float)> callback)
{
    // Comes before `key` is moved away below. The replacement starts from zero elapsed time at the
    // end of the list.
    unschedule(target, key);
    const auto timer = std::make_shared<Timer>(Timer{target, owner, std::move(key), interval, repeats,
                                                     std::make_shared<decltype(callback)>(std::move(callback)), _step});
    _keyed.push_back(timer);
    _byTarget[target].push_back(timer);
}

void Scheduler::addUpdate(Node* node, int priority)
{
    // The same priority keeps the existing timer and its place; another priority replaces it.
    if (const auto found = _byTarget.find(node); found != _byTarget.end())
        for (const auto& timer : found->second)
            if (timer->isUpdate() && timer->priority == priority)
                return;
    removeUpdate(node);
    const auto timer = std::make_shared<Timer>(Timer{node, node, {}, 0, true, nullptr, _step, priority});
    _updates.push_back(timer);
    _byTarget[node].push_back(timer);
}

void Scheduler::removeUpdate(Node* node)
{
    removeIf(node, [](const Timer& timer) { return timer.isUpdate(); });
}

void Scheduler::unschedule(const void* target, std::string_view key)
{
    removeIf(target, [&](const Timer& timer) { return !timer.isUpdate() && timer.key == key; });
}

void Scheduler::unscheduleAll(const void* target)
{
    removeIf(target, [](const Timer&) { return true; });
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const
{
    // A one-shot is removed before its callback runs, so inside that callback its key reads as not
    // scheduled unless it was added again.
    const auto found = _byTarget.find(target);
    return found != _byTarget.end() && std::ranges::any_of(found->second, [&](const auto& timer) {
               return !timer->isUpdate() && timer->key == key;
           });
}

void Scheduler::step(float seconds)
{
    // Read before anything runs, so that work begun by this step counts as later.
    const uint64_t frameBegan = workBegunSoFar();
    ++_step;
    seconds *= _timeScale;
    stepActions(seconds);
    const auto priority = [](const auto& timer) { return timer->priority; };
    // New updates are appended, so the order can break between steps; a stable sort keeps equal
    // priorities in order of registration.
    if (!std::ranges::is_sorted(_updates, {}, priority))
        std::ranges::stable_sort(_updates, {}, priority);
    stepTimers(_updates, seconds);
    stepTimers(_keyed, seconds);
    runMainThreadJobsBefore(frameBegan);
}

void Scheduler::stepActions(float seconds)
{
    // The count is taken once, so actions appended by a step wait for the next one.
    for (size_t i = 0, count = _actions.size(); i < count; ++i) {
        const auto running = _actions[i];
        if (!running->node || !running->node->isAwake())
            continue;
        const Ref<Node> node = running->node;
        const Ref<Action> action = running->action;
        _currentAction = running.get();
        action->step(seconds);
        _currentAction = nullptr;
        // `node` is null if the action was stopped from inside its own step, and then there is
        // nothing left to stop.
        if (running->node && action->isDone())
            node->stopAction(action);
    }
    // Dying actions may start others, so they die outside the list.
    const auto ended = std::stable_partition(_actions.begin(), _actions.end(), [](const auto& a) { return a->node; });
    const std::vector dying(ended, _actions.end());
    _actions.erase(ended, _actions.end());
}

void Scheduler::stepTimers(Timers& timers, float seconds)
{
    // Goes by index because a callback may append to the list and move its storage.
    for (size_t i = 0; i < timers.size(); ++i) {
        const auto timer = timers[i];
        if (!timer->alive || timer->addedInStep == _step || (timer->owner && !timer->owner->isAwake()))
            continue;
        timer->elapsed += seconds;
        if (timer->elapsed + Tolerance < timer->interval)
            continue;
        // The excess is not carried over: an interval of 0.1 after a step of 0.25 fires once, with
        // 0.25.
        const float elapsed = std::exchange(timer->elapsed, 0);
        const Ref<Node> owner = timer->owner;
        if (timer->isUpdate()) {
            owner->update(elapsed);
            continue;
        }
        // Copied before `unschedule`, which moves the callback out of the timer. A one-shot is
        // removed before the call, so that it can schedule its own key again.
        const auto callback = timer->callback;
        if (!timer->repeats)
            unschedule(timer->target, timer->key);
        (*callback)(elapsed);
    }
    std::erase_if(timers, [](const auto& timer) { return !timer->alive; });
}

Scheduler& scheduler()
{
    // Not deleted, so it can still be reached while other static objects are destroyed.
    static Scheduler& instance = *new Scheduler;
    return instance;
}

} // namespace engine
