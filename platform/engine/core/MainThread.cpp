#include "platform/engine/core/MainThread.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::function<void()>> jobs;
    int pending = 0;
    unsigned rounds = 0; ///< Main thread only.
};

// Never destroyed: workers may finish while the process ends.
State& state()
{
    static State& instance = *new State;
    return instance;
}

} // namespace

bool isMainThread()
{
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

void runOnMainThread(std::function<void()> job)
{
    std::lock_guard lock(state().mutex);
    state().jobs.push_back(std::move(job));
}

void runMainThreadJobs()
{
    ++state().rounds;
    std::unique_lock lock(state().mutex);
    auto jobs = std::exchange(state().jobs, {});
    lock.unlock();
    for (auto& job : jobs)
        std::exchange(job, nullptr)();
}

unsigned mainThreadRound()
{
    return state().rounds;
}

PendingWork::PendingWork()
{
    std::lock_guard lock(state().mutex);
    ++state().pending;
}

PendingWork::~PendingWork()
{
    std::lock_guard lock(state().mutex);
    if (--state().pending == 0)
        state().idle.notify_all();
}

bool PendingWork::waitForAll(std::chrono::milliseconds limit)
{
    std::unique_lock lock(state().mutex);
    return state().idle.wait_for(lock, limit, [] { return state().pending == 0; });
}

} // namespace engine
