#include "game/render/LoadingTask.h"

#include <limits>
#include <utility>

namespace QVN {

LoadingTaskArray::LoadingTaskArray(const std::list<std::shared_ptr<LoadingTask>>& tasks)
    : _tasks(tasks.begin(), tasks.end())
{
    for (const auto& task : _tasks)
        _totalWeight += task->getWeight();
}

void LoadingTaskArray::start()
{
    if (_current < _tasks.size())
        _tasks[_current]->start();
}

void LoadingTaskArray::update(float seconds)
{
    if (_current == _tasks.size())
        return;
    std::shared_ptr<LoadingTask>& task = _tasks[_current];
    task->update(seconds);
    if (!task->isDone())
        return;
    _doneWeight += task->getWeight();
    task.reset();
    ++_current;
    LoadingTaskArray::start();
}

float LoadingTaskArray::getProgress()
{
    return _current == _tasks.size() ? _totalWeight : _doneWeight + _tasks[_current]->getProgress();
}

GlobalLoadingTask* GlobalLoadingTask::getInstance()
{
    static GlobalLoadingTask instance;
    return &instance;
}

void GlobalLoadingTask::processTask(const std::shared_ptr<LoadingTask>& task)
{
    if (reserving)
        return _reserved.push_back(task);
    task->start();
    do
        task->update(std::numeric_limits<float>::max());
    while (!task->isDone());
}

std::shared_ptr<LoadingTaskArray> GlobalLoadingTask::takeAllReservedTaskAsSingleTask()
{
    return std::make_shared<LoadingTaskArray>(std::exchange(_reserved, {}));
}

} // namespace QVN
