// The steps that a loading screen runs. A step's progress goes from 0 to its weight.
#pragma once

#include <list>
#include <memory>
#include <vector>

namespace QVN {

class LoadingTask {
public:
    virtual ~LoadingTask() = default;

    virtual void start() {}
    virtual void update(float /*seconds*/) {}
    virtual bool isDone() = 0;
    virtual float getWeight() { return 1; }
    virtual float getProgress() { return 0; }
};

/// Runs its steps one after another, at most one finishing in each update, and lets go of each as it finishes.
class LoadingTaskArray : public LoadingTask {
public:
    explicit LoadingTaskArray(const std::list<std::shared_ptr<LoadingTask>>& tasks);

    void start() override;
    void update(float seconds) override;
    bool isDone() override { return _current == _tasks.size(); }
    float getWeight() override { return _totalWeight; }
    float getProgress() override;

private:
    std::vector<std::shared_ptr<LoadingTask>> _tasks;
    size_t _current = 0;
    float _totalWeight = 0;
    float _doneWeight = 0;
};

/// Collects steps for the next loading screen.
class GlobalLoadingTask {
public:
    static GlobalLoadingTask* getInstance();

    /// Reserves the step while `reserving`. Otherwise runs it to its end at once, so it must not wait for frames.
    void processTask(const std::shared_ptr<LoadingTask>& task);
    size_t getTaskCount() const { return _reserved.size(); }
    std::shared_ptr<LoadingTaskArray> takeAllReservedTaskAsSingleTask();

    bool reserving = false;

private:
    std::list<std::shared_ptr<LoadingTask>> _reserved;
};

} // namespace QVN
