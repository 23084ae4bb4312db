// One-shot completions that can be chained and combined.
//
// A task is resolved or rejected once, through its completion source. Its continuations run on its scheduler, which
// for the ambient one means the next frame's tick.
#pragma once

#include "game/base/TaskScheduler.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace zadurodi::concurrency {

template <class T>
class Task;
template <class T>
class TaskCompletionSource;

namespace Detail {
template <class T>
class TaskBody;
template <>
class TaskBody<void>;
} // namespace Detail

/// Copies share their state. A default-constructed task is empty and never completes.
template <>
class Task<void> {
public:
    Task() = default;

    bool isDone() const;
    /// Runs `continuation` once this task is resolved. A rejection, or what it throws, rejects the returned task.
    Task then(std::function<void()> continuation) const;
    /// Runs `handler` if this task is rejected. The returned task is resolved either way.
    Task onError(std::function<void(const std::exception_ptr&)> handler) const;

private:
    friend class TaskCompletionSource<void>;

    /// `step` is given this task's exception and returns that of the next task.
    Task _chain(std::function<std::exception_ptr(const std::exception_ptr&)> step) const;

    std::shared_ptr<Detail::TaskBody<void>> _body;
};

template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource();
    explicit TaskCompletionSource(const std::shared_ptr<TaskScheduler>& scheduler);
    explicit TaskCompletionSource(const Task<void>& task);

    Task<void> getTask() const { return _task; }
    /// Both throw `std::runtime_error` when the task is done already.
    void resolve() const { reject(nullptr); }
    void reject(const std::exception_ptr& error) const;

private:
    Task<void> _task;
};

namespace TaskFactory {

std::shared_ptr<TaskScheduler> getAmbientScheduler();
/// Ticks the ambient scheduler; once a frame.
void tick();

Task<void> fromResult();
Task<void> delay(TaskScheduler::Seconds duration,
                 const std::shared_ptr<TaskScheduler>& scheduler = getAmbientScheduler());

// Both are rejected by a rejection that comes first, and resolved at once for an empty list.
Task<void> whenAll(std::vector<Task<void>>&& tasks,
                   const std::shared_ptr<TaskScheduler>& scheduler = getAmbientScheduler());
Task<void> whenAny(std::vector<Task<void>>&& tasks,
                   const std::shared_ptr<TaskScheduler>& scheduler = getAmbientScheduler());

} // namespace TaskFactory
} // namespace zadurodi::concurrency
