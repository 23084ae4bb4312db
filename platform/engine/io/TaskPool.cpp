/*
 * Runs jobs on two threads, one for each queue, and passes their completions to the main thread.
 * `enqueue` picks the worker by the queue's index; the worker's `serve` loop takes its jobs in
 * order, and `run` does the work and then posts the completion. The queues do not wait for each
 * other, so order holds only within one.
 */
#include "platform/engine/io/TaskPool.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/MainThread.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace engine {

class TaskPool::Worker {
public:
    void enqueue(std::function<void()> work, std::function<void()> completion)
    {
        const std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(work), std::move(completion)});
        _changed.notify_one();
    }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> completion;
        PendingWork pending;
    };

    void serve(std::stop_token stop)
    {
        std::unique_lock lock(_mutex);
        // The wait also returns true when a stop is requested while jobs remain, so the stop is
        // checked again; those jobs are never run.
        while (_changed.wait(lock, stop, [this] { return !_jobs.empty(); }) && !stop.stop_requested()) {
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            // Unlocked while the job runs, so other threads, and the job itself, can enqueue more.
            lock.unlock();
            run(job);
            lock.lock();
        }
    }

    static void run(Job& job)
    {
        try {
            const PendingWork::Doing doing(job.pending);
            job.work();
        } catch (const std::exception& error) {
            logError(format("a background job failed: %s", error.what()));
        }
        // `work` has already run; it travels along so that what it captured is not destroyed on
        // this thread.
        runOnMainThread(
            [work = std::move(job.work), completion = std::move(job.completion)] {
                if (completion)
                    completion();
            },
            job.pending);
    }

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::deque<Job> _jobs;
    // Declared last, because the thread uses the other members from its start, and its destructor
    // stops and joins it before they go.
    std::jthread _thread{[this](std::stop_token stop) { serve(stop); }};
};

TaskPool::TaskPool() : _workers{std::make_unique<Worker>(), std::make_unique<Worker>()} {}

TaskPool::~TaskPool() = default;

void TaskPool::enqueue(Queue queue, std::function<void()> work, std::function<void()> completion)
{
    _workers[static_cast<size_t>(queue)]->enqueue(std::move(work), std::move(completion));
}

void TaskPool::finishWork()
{
    for (const auto& worker : _workers) {
        // A marker job ends only after all jobs ahead of it. It is shared because `std::function`
        // needs a copyable callable, which a promise is not. Calling this from a job would wait
        // for that job itself and never return.
        const auto reached = std::make_shared<std::promise<void>>();
        const std::future<void> done = reached->get_future();
        worker->enqueue([reached] { reached->set_value(); }, {});
        done.wait();
    }
}

TaskPool& tasks()
{
    static TaskPool pool;
    return pool;
}

} // namespace engine
