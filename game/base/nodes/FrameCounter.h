#pragma once

#include <functional>
#include <map>

namespace zadurodi {
namespace detail {

class FrameCounterTask {
public:
    FrameCounterTask(int target, std::function<void()> function) : _target(target), _function(std::move(function)) {}

    void update() { ++_frames; }
    bool isDone() const { return _frames >= _target; }
    std::function<void()> getFunc() const { return _function; }

private:
    int _frames = 0;
    int _target;
    std::function<void()> _function;
};

} // namespace detail

/// Calls functions after a number of its owner's updates.
class FrameCounter {
public:
    /// Returns the id to remove it with.
    int addFrameCallback(int frames, std::function<void()> function);
    void removeFrameCallback(int id) { _tasks.erase(id); }
    /// The functions that are due run in the order they were added, and may add and remove others.
    void update();

private:
    std::map<int, detail::FrameCounterTask> _tasks;
    int _nextId = 0;
};

} // namespace zadurodi
