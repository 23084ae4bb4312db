/*
 * Counts updates for each stored task and runs its function when the count reaches the target; 0
 * and 1 both mean the next update.
 */
#include "game/base/nodes/FrameCounter.h"

#include <vector>

namespace zadurodi {

int FrameCounter::addFrameCallback(int frames, std::function<void()> function)
{
    _tasks.try_emplace(_nextId, frames, std::move(function));
    return _nextId++;
}

void FrameCounter::update()
{
    // Due functions are copied out and their tasks erased before the first one runs, so changing
    // _tasks from inside them upsets no loop.
    std::vector<std::function<void()>> due;
    for (auto& [id, task] : _tasks) {
        task.update();
        if (task.isDone())
            due.push_back(task.getFunc());
    }
    std::erase_if(_tasks, [](const auto& entry) { return entry.second.isDone(); });
    for (const auto& function : due)
        if (function)
            function();
}

} // namespace zadurodi
