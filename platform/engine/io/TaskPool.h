// Background work on two serial queues, with completions on the main thread.
#pragma once

#include <array>
#include <functional>
#include <memory>

namespace engine {

class TaskPool {
public:
    enum class Queue { Io, General };

    TaskPool();
    ~TaskPool();

    /// Runs `work` after the queue's earlier jobs, then `completion` on the main thread, even if `work` threw. Both
    /// functions are destroyed on the main thread, so they may hold engine objects. Thread-safe.
    void enqueue(Queue queue, std::function<void()> work, std::function<void()> completion = {});
    /// Returns once the work that has been enqueued so far is done. Completions are left to the next frame.
    void finishWork();

private:
    class Worker;
    std::array<std::unique_ptr<Worker>, 2> _workers;
};

TaskPool& tasks();

} // namespace engine
