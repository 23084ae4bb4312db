#include "game/base/TaskScheduler.h"

#include "game/base/debug/Assertion.h"

#include <vector>

namespace zadurodi::concurrency {

void ImmediateExecutor::schedule(const std::function<void()>& function, const Seconds&)
{
    if (check(function != nullptr))
        function();
}

void TickedScheduler::schedule(const std::function<void()>& function, const Seconds& delay)
{
    check(delay >= Seconds::zero());
    if (!check(function != nullptr))
        return;
    const std::lock_guard lock(_mutex);
    _entries.emplace(_now() + std::chrono::duration_cast<Clock::duration>(delay), function);
}

void TickedScheduler::tick()
{
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(_mutex);
        const auto end = _entries.upper_bound(_now());
        for (auto entry = _entries.begin(); entry != end; entry = _entries.erase(entry))
            due.push_back(std::move(entry->second));
    }
    for (const auto& function : due)
        function();
}

} // namespace zadurodi::concurrency
