/*
 * Drives loading steps either frame by frame or at once. A task array starts a step, updates it
 * until it is done, then starts the next, while a picture task advances through the arrivals of
 * its textures instead of through updates. The global task either stores steps for a later array
 * or runs each to its end on the spot.
 */
#include "game/render/LoadingTask.h"

#include "game/base/Singleton.h"
#include "game/base/Weakly.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"

#include <algorithm>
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
    // Frees the finished step now, with what it holds. Its weight must be added first, and
    // `_current` must move on before progress is asked for, as this slot is now null.
    task.reset();
    ++_current;
    LoadingTaskArray::start();
}

float LoadingTaskArray::getProgress()
{
    // With weights 2 and 3, the first step done and the second at 1.5, this gives 2 + 1.5 = 3.5.
    return _current == _tasks.size() ? _totalWeight : _doneWeight + _tasks[_current]->getProgress();
}

PictureLoadingTask::PictureLoadingTask(std::vector<std::string> files, std::vector<std::string> layouts)
    : _files(std::move(files)), _layouts(std::move(layouts))
{
    for (const std::string& file : _files)
        if (engine::Texture* cached =
                file.ends_with(".plist") ? engine::spriteFrames().findSheet(file) : engine::textures().find(file))
            _held.emplace_back(cached);
}

void PictureLoadingTask::start()
{
    // The exchange empties `_layouts`, so a second start adds no pictures.
    for (const std::string& layout : std::exchange(_layouts, {}))
        for (std::string& picture : engine::picturesOfLayout(layout))
            if (std::ranges::find(_files, picture) == _files.end())
                _files.push_back(std::move(picture));
    _loadMore();
}

void PictureLoadingTask::_loadMore()
{
    // Enough to keep the worker busy; the uploads of the ones that arrive share a frame.
    constexpr size_t InFlight = 2;
    while (_requested < _files.size() && _requested - _arrived < InFlight) {
        // The count advances before the request, so an arrival reported within the call would go
        // on to the next file, not this one again.
        const std::string& file = _files[_requested++];
        auto arrive = weakly(this, &PictureLoadingTask::_arrive);
        if (file.ends_with(".plist"))
            engine::spriteFrames().addSheetAsync(file, arrive);
        else
            engine::textures().loadAsync(file, arrive);
    }
}

void PictureLoadingTask::_arrive(engine::Texture* texture)
{
    if (texture)
        _held.emplace_back(texture);
    // A failed load counts too; otherwise `isDone` would never become true.
    ++_arrived;
    _loadMore();
}

GlobalLoadingTask* GlobalLoadingTask::getInstance()
{
    // Assigned anew between games: the steps that the earlier game reserved are for no screen of the next.
    static GlobalLoadingTask* const instance = &Helper::ProcessReset::add(*new GlobalLoadingTask);
    return instance;
}

void GlobalLoadingTask::processTask(const std::shared_ptr<LoadingTask>& task)
{
    if (reserving)
        return _reserved.push_back(task);
    task->start();
    // Loops because one update may not suffice: an array finishes at most one step in each.
    do
        task->update(std::numeric_limits<float>::max());
    while (!task->isDone());
}

std::shared_ptr<LoadingTaskArray> GlobalLoadingTask::takeAllReservedTaskAsSingleTask()
{
    // Leaves the list empty for the next batch. With nothing reserved, the array is done from the
    // start and weighs 0.
    return std::make_shared<LoadingTaskArray>(std::exchange(_reserved, {}));
}

} // namespace QVN
