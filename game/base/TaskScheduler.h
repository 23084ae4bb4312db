// Where the continuations of tasks run.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>

namespace zadurodi::concurrency {

class TaskScheduler {
public:
    using Seconds = std::chrono::duration<double>;

    virtual ~TaskScheduler() = default;
    void schedule(const std::function<void()>& function) { schedule(function, Seconds::zero()); }
    virtual void schedule(const std::function<void()>& function, const Seconds& delay) = 0;
};

/// Runs everything at once and ignores delays.
class ImmediateExecutor final : public TaskScheduler {
public:
    using TaskScheduler::schedule;
    void schedule(const std::function<void()>& function, const Seconds& delay) override;
};

/// Takes functions from any thread and runs them in `tick`: by due time, then in the order they were scheduled.
class TickedScheduler final : public TaskScheduler {
public:
    using Clock = std::chrono::steady_clock;

    explicit TickedScheduler(std::function<Clock::time_point()> now = Clock::now) : _now(std::move(now)) {}

    using TaskScheduler::schedule;
    void schedule(const std::function<void()>& function, const Seconds& delay) override;
    /// What is scheduled during a tick waits for the next one.
    void tick();

private:
    std::function<Clock::time_point()> _now;
    std::mutex _mutex;
    std::multimap<Clock::time_point, std::function<void()>> _entries;
};

} // namespace zadurodi::concurrency
