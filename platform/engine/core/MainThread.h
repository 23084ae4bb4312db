// The way back from other threads to the main thread, and the count of work that is still out there.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

/// Whether this is the thread that the process started on.
bool isMainThread();

class PendingWork;

/// Queues `job` for the scheduler's next step. Thread-safe; never runs it inline. The jobs of one step run in the order
/// in which their work began, not in the order in which other threads happened to finish it, so that a driver that
/// waits for all work before each frame sees the same game each time it plays the same touches.
void runOnMainThread(std::function<void()> job);
/// The job that ends `work`, which takes the place in that order where the work began.
void runOnMainThread(std::function<void()> job, const PendingWork& work);

/// Runs the jobs queued so far. The scheduler calls this; so may a test that has no frame loop.
void runMainThreadJobs();
/// Whether a job is queued.
bool hasMainThreadJobs();
/// Where the work begun so far ends, for `runMainThreadJobsBefore`.
uint64_t workBegunSoFar();
/// As `runMainThreadJobs`, but what another thread queued to end work begun at `mark` or later waits for the next
/// round: such work, begun while the frame ran, ends in the next frame however fast the other threads were, so that a
/// driver that waits for all work before each frame sees it end in the same frame each time.
void runMainThreadJobsBefore(uint64_t mark);
/// How many times the jobs have been run: once each frame. A job that puts off its work queues itself again.
unsigned mainThreadRound();

/// Held for as long as a request or a background job is outstanding, and given up only after its completion has been
/// queued. A driver that runs faster than real time waits for these, so the game's clock never outruns them.
class PendingWork {
public:
    PendingWork();
    /// The same work, carried on: it keeps its place.
    PendingWork(const PendingWork& other) : PendingWork() { _began = other._began; }
    PendingWork& operator=(const PendingWork&) { return *this; }
    ~PendingWork();

    /// Returns whether all work finished within `limit`.
    static bool waitForAll(std::chrono::milliseconds limit);

    /// While it lives, the jobs that this thread queues take the place of the work that it does.
    class Doing {
    public:
        explicit Doing(const PendingWork& work);
        Doing(const Doing&) = delete;
        ~Doing();

    private:
        const PendingWork* _outer;
    };

private:
    friend void runOnMainThread(std::function<void()> job, const PendingWork& work);
    uint64_t _began;
};

} // namespace engine
