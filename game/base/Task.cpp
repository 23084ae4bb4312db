/*
 * Implements tasks as a shared body that holds the outcome and the continuations waiting for it. A
 * completion source completes the body once; from then on each continuation goes to the body's
 * scheduler with the error, where null means resolved. `then` and `onError` both go through
 * `_chain`, which makes a new task and completes it with what the step returns, so an error
 * travels down a chain until an `onError` absorbs it. `delay`, `whenAll` and `whenAny` are built
 * on the same sources.
 */
#include "game/base/Task.h"

#include "game/base/debug/Assertion.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace zadurodi::concurrency {

template <>
class Detail::TaskBody<void> {
public:
    using Continuation = std::function<void(const std::exception_ptr&)>;

    explicit TaskBody(const std::shared_ptr<TaskScheduler>& scheduler) : _scheduler(scheduler) {}

    std::shared_ptr<TaskScheduler> scheduler() const { return _scheduler.lock(); }

    bool isDone() const
    {
        const std::lock_guard lock(_mutex);
        return _done;
    }

    void complete(const std::exception_ptr& error)
    {
        std::unique_lock lock(_mutex);
        if (!check(!_done))
            throw std::runtime_error("future error");
        _done = true;
        _error = error;
        auto continuations = std::exchange(_continuations, {});
        // An immediate executor would run them under the lock, and they may well look at this task.
        lock.unlock();
        for (Continuation& continuation : continuations)
            schedule(std::move(continuation));
    }

    // The lock decides between the two cases: a continuation that races with `complete` is either
    // in the list that it takes or sees `_done` here, so it is neither lost nor scheduled twice.
    void add(Continuation continuation)
    {
        std::unique_lock lock(_mutex);
        if (!_done) {
            _continuations.push_back(std::move(continuation));
            return;
        }
        lock.unlock();
        schedule(std::move(continuation));
    }

private:
    // Reads `_error` without the lock: it is written once, and both callers come here after
    // `_done` was set. If the scheduler is gone, the continuation is dropped and the tasks chained
    // to it stay open.
    void schedule(Continuation continuation) const
    {
        if (const auto target = scheduler(); check(target != nullptr))
            target->schedule(std::bind_front(std::move(continuation), _error));
    }

    // Weak, because a scheduler's queue can hold continuations that own tasks, and a strong
    // pointer would close the cycle.
    std::weak_ptr<TaskScheduler> _scheduler;
    mutable std::mutex _mutex;
    bool _done = false;
    std::exception_ptr _error;
    std::vector<Continuation> _continuations;
};

namespace {

// Turns a throw into a value, with null for success, so that it can be handed to the next task.
std::exception_ptr attempt(const std::function<void()>& function)
{
    try {
        function();
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

const std::shared_ptr<TickedScheduler>& ambientScheduler()
{
    static const auto scheduler = std::make_shared<TickedScheduler>();
    return scheduler;
}

/// Resolved by the `needed`-th task to resolve, or rejected by a rejection before that.
Task<void> whenResolved(size_t needed, const std::vector<Task<void>>& tasks,
                        const std::shared_ptr<TaskScheduler>& scheduler)
{
    struct Progress {
        std::atomic<size_t> resolved = 0;
        std::atomic<bool> settled = false;
    };
    const TaskCompletionSource<void> result(scheduler);
    if (tasks.empty())
        result.resolve();
    const auto progress = std::make_shared<Progress>();
    for (const Task<void>& task : tasks) {
        task.then([=] {
            // With three tasks, `whenAll` waits for the count 3 and `whenAny` for 1; later
            // resolutions pass that number and do nothing. `settled` lets only one side complete
            // the result, since a second completion would throw.
            if (++progress->resolved == needed && !progress->settled.exchange(true))
                result.resolve();
        });
        task.onError([=](const std::exception_ptr& error) {
            if (!progress->settled.exchange(true))
                result.reject(error);
        });
    }
    return result.getTask();
}

} // namespace

bool Task<void>::isDone() const
{
    return check(_body != nullptr) && _body->isDone();
}

Task<void> Task<void>::then(std::function<void()> continuation) const
{
    return _chain([continuation = std::move(continuation)](const std::exception_ptr& error) {
        return error ? error : attempt(continuation);
    });
}

Task<void> Task<void>::onError(std::function<void(const std::exception_ptr&)> handler) const
{
    return _chain([handler = std::move(handler)](const std::exception_ptr& error) {
        if (error)
            check(!attempt([&] { handler(error); }));
        return std::exception_ptr();
    });
}

Task<void> Task<void>::_chain(std::function<std::exception_ptr(const std::exception_ptr&)> step) const
{
    if (!check(_body != nullptr))
        return {};
    const TaskCompletionSource<void> next(_body->scheduler());
    // The lambda owns the next task, so a caller may discard the returned one and the chain still
    // runs.
    _body->add([next, step = std::move(step)](const std::exception_ptr& error) {
        if (const std::exception_ptr failure = step(error))
            next.reject(failure);
        else
            next.resolve();
    });
    return next.getTask();
}

TaskCompletionSource<void>::TaskCompletionSource() : TaskCompletionSource(TaskFactory::getAmbientScheduler()) {}

TaskCompletionSource<void>::TaskCompletionSource(const std::shared_ptr<TaskScheduler>& scheduler)
{
    check(scheduler != nullptr);
    _task._body = std::make_shared<Detail::TaskBody<void>>(scheduler);
}

// Shares the given task's state, so completing it here is its one completion.
TaskCompletionSource<void>::TaskCompletionSource(const Task<void>& task) : _task(task)
{
    check(_task._body != nullptr);
}

void TaskCompletionSource<void>::reject(const std::exception_ptr& error) const
{
    if (const auto body = _task._body; check(body != nullptr))
        body->complete(error);
}

namespace TaskFactory {

std::shared_ptr<TaskScheduler> getAmbientScheduler()
{
    return ambientScheduler();
}

void tick()
{
    ambientScheduler()->tick();
}

Task<void> fromResult()
{
    const TaskCompletionSource<void> source;
    source.resolve();
    return source.getTask();
}

Task<void> delay(TaskScheduler::Seconds duration, const std::shared_ptr<TaskScheduler>& scheduler)
{
    const TaskCompletionSource<void> source(scheduler);
    // The queued lambda keeps the task alive until it is due. Without a scheduler the task is
    // never completed.
    if (scheduler)
        scheduler->schedule([source] { source.resolve(); }, duration);
    return source.getTask();
}

Task<void> whenAll(std::vector<Task<void>>&& tasks, const std::shared_ptr<TaskScheduler>& scheduler)
{
    return whenResolved(tasks.size(), tasks, scheduler);
}

Task<void> whenAny(std::vector<Task<void>>&& tasks, const std::shared_ptr<TaskScheduler>& scheduler)
{
    // A rejection ahead of the first success rejects the result, even if other tasks resolve
    // later.
    return whenResolved(1, tasks, scheduler);
}

} // namespace TaskFactory
} // namespace zadurodi::concurrency
