/*
 * Makes queued writes against the backend and gives their results back on the thread that calls
 * answer(). An errand goes from _waiting to the thread that makes it and then to _answers; _mutex
 * guards both queues and _busy, but is released while the write itself runs. Without a running
 * thread, answer() makes the waiting writes itself.
 */
#include "server/rooms/Writer.h"

#include <iostream>

namespace server::rooms {

void Writer::start()
{
    finish();
    _thread = std::jthread([this](std::stop_token stop) { _run(stop); });
}

void Writer::finish()
{
    if (_thread.joinable()) {
        _thread.request_stop();
        _thread.join();
    }
    // The join comes first, so the worker is no longer making a write when the rest are made here
    // in their order.
    _makeAll();
    const std::lock_guard lock(_mutex);
    _answers.clear();
}

void Writer::hand(Owner owner, Write write, Answer answer)
{
    {
        const std::lock_guard lock(_mutex);
        _waiting.push_back({std::move(owner), std::move(write), std::move(answer)});
    }
    _handed.notify_one();
}

void Writer::answer()
{
    if (!_thread.joinable())
        _makeAll();
    std::deque<Errand> answers;
    {
        const std::lock_guard lock(_mutex);
        // Taken out under the lock but called outside it, since an answer may hand on a further
        // write, which takes the same mutex.
        answers.swap(_answers);
    }
    for (Errand& errand : answers) {
        // An owner that has gone, such as a room whose last player left, has nobody left to tell.
        if (const auto owner = errand.owner.lock(); owner && errand.answer)
            errand.answer(errand.written);
    }
}

bool Writer::await(std::chrono::milliseconds patience)
{
    std::unique_lock lock(_mutex);
    if (!_thread.joinable())
        return true;
    return _made.wait_for(lock, patience, [this] { return _waiting.empty() && !_busy; });
}

bool Writer::idle()
{
    const std::lock_guard lock(_mutex);
    return _waiting.empty() && !_busy && _answers.empty();
}

void Writer::_run(std::stop_token stop)
{
    std::unique_lock lock(_mutex);
    while (true) {
        // finish() makes whatever is still in hand.
        _handed.wait(lock, stop, [this] { return !_waiting.empty(); });
        if (stop.stop_requested())
            return;
        Errand errand = std::move(_waiting.front());
        _waiting.pop_front();
        // Set under the same lock as the pop, or await() and idle() could see an empty queue while
        // a write is still being made.
        _busy = true;
        lock.unlock();
        errand.written = _make(errand.write);
        lock.lock();
        _busy = false;
        _answers.push_back(std::move(errand));
        _made.notify_all();
    }
}

bool Writer::_make(const Write& write)
{
    try {
        return write(_backend);
    } catch (const std::exception& error) {
        std::cerr << "rooms: a write to the game server failed: " << error.what() << '\n';
        return false;
    }
}

void Writer::_makeAll()
{
    std::unique_lock lock(_mutex);
    while (!_waiting.empty()) {
        Errand errand = std::move(_waiting.front());
        _waiting.pop_front();
        lock.unlock();
        errand.written = _make(errand.write);
        lock.lock();
        _answers.push_back(std::move(errand));
    }
}

} // namespace server::rooms
