// The way back from other threads to the main thread, and the count of work that is still out there.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

/// Whether this is the thread that the process started on.
bool isMainThread();

/// Queues `job` for the scheduler's next step. Thread-safe; never runs it inline.
void runOnMainThread(std::function<void()> job);

/// Runs the jobs queued so far. The scheduler calls this; so may a test that has no frame loop.
void runMainThreadJobs();
/// How many times the jobs have been run: once each frame. A job that puts off its work queues itself again.
unsigned mainThreadRound();

/// Held for as long as a request or a background job is outstanding, and given up only after its completion has been
/// queued. A driver that runs faster than real time waits for these, so the game's clock never outruns them.
class PendingWork {
public:
    PendingWork();
    PendingWork(const PendingWork&) : PendingWork() {}
    PendingWork& operator=(const PendingWork&) { return *this; }
    ~PendingWork();

    /// Returns whether all work finished within `limit`.
    static bool waitForAll(std::chrono::milliseconds limit);
};

} // namespace engine
