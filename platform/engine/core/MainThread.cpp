/*
 * Queues jobs from any thread and runs them on the main thread. Jobs and pending work draw numbers
 * from one counter, and a job queued on behalf of some work takes that work's number. Jobs taken
 * in one round thus run in the order their work began, however the threads finished.
 */
#include "platform/engine/core/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

struct Job {
    uint64_t began; ///< When its work began, as the count of work and jobs begun so far.
    std::function<void()> run;
    // Evaluated as the job is built, hence on the thread that queues it.
    bool fromAnotherThread = !isMainThread();
};

struct State {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<Job> jobs;
    int pending = 0;
    uint64_t begun = 0;
    unsigned rounds = 0; ///< Main thread only.
};

// Never destroyed: workers may finish while the process ends.
State& state()
{
    static State& instance = *new State;
    return instance;
}

// The innermost `Doing` on this thread, whose work lends its number to jobs queued meanwhile.
thread_local const PendingWork* doing = nullptr;

} // namespace

bool isMainThread()
{
    // On Linux the main thread's id equals the process id. The answer is cached for each thread.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void runOnMainThread(std::function<void()> job)
{
    if (doing)
        return runOnMainThread(std::move(job), *doing);
    std::lock_guard lock(state().mutex);
    state().jobs.push_back({state().begun++, std::move(job)});
}

void runOnMainThread(std::function<void()> job, const PendingWork& work)
{
    std::lock_guard lock(state().mutex);
    // If work began as 3 and a plain job then took 4, a job queued here later still gets 3 and
    // goes first when both run in one round.
    state().jobs.push_back({work._began, std::move(job)});
}

void runMainThreadJobs()
{
    runMainThreadJobsBefore(UINT64_MAX);
}

bool hasMainThreadJobs()
{
    std::lock_guard lock(state().mutex);
    return !state().jobs.empty();
}

uint64_t workBegunSoFar()
{
    std::lock_guard lock(state().mutex);
    return state().begun;
}

void runMainThreadJobsBefore(uint64_t mark)
{
    ++state().rounds;
    std::unique_lock lock(state().mutex);
    std::vector<Job> jobs;
    // In the order they were queued, so that those that wait keep theirs.
    std::erase_if(state().jobs, [&](Job& job) {
        // With a mark of 5, another thread's job numbered 5 stays queued and one numbered 4 runs.
        // The main thread's own jobs run whatever their number.
        if (job.fromAnotherThread && job.began >= mark)
            return false;
        jobs.push_back(std::move(job));
        return true;
    });
    // Jobs run unlocked so that they can queue more, which wait for the next call.
    lock.unlock();
    // Jobs of the same work share a number, so the sort must be stable to keep their order.
    std::ranges::stable_sort(jobs, {}, &Job::began);
    for (auto& job : jobs)
        std::exchange(job.run, nullptr)();
}

unsigned mainThreadRound()
{
    return state().rounds;
}

PendingWork::PendingWork()
{
    std::lock_guard lock(state().mutex);
    ++state().pending;
    _began = state().begun++;
}

PendingWork::~PendingWork()
{
    std::lock_guard lock(state().mutex);
    if (--state().pending == 0)
        state().idle.notify_all();
}

// Remembers the work it displaces, so nested scopes must end in reverse order.
PendingWork::Doing::Doing(const PendingWork& work) : _outer(std::exchange(doing, &work)) {}

PendingWork::Doing::~Doing()
{
    doing = _outer;
}

bool PendingWork::waitForAll(std::chrono::milliseconds limit)
{
    std::unique_lock lock(state().mutex);
    // False means the limit passed with work still pending. True says nothing about queued jobs,
    // which may not have run yet.
    return state().idle.wait_for(lock, limit, [] { return state().pending == 0; });
}

} // namespace engine
