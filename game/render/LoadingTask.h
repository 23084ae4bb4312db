// The steps that a loading screen runs. A step's progress goes from 0 to its weight.
#pragma once

#include "platform/engine/render/Texture.h"

#include <list>
#include <memory>
#include <string>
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

/// Decodes pictures and sheets (".plist") on a worker, a few at a time so that no frame uploads many, and holds them
/// for as long as it lives, so that the screen that it prepares finds them cached even after a purge.
class PictureLoadingTask : public LoadingTask, public std::enable_shared_from_this<PictureLoadingTask> {
public:
    /// The pictures of `layouts` are added when the task starts. Pictures and sheets that are in already are held from
    /// now on, so that a purge before the start keeps them rather than have them decoded again.
    explicit PictureLoadingTask(std::vector<std::string> files, std::vector<std::string> layouts = {});

    void start() override;
    bool isDone() override { return _arrived == _files.size(); }
    float getProgress() override { return _files.empty() ? 1 : float(_arrived) / float(_files.size()); }

private:
    void _loadMore();
    void _arrive(engine::Texture* texture);

    std::vector<std::string> _files, _layouts;
    std::vector<engine::Ref<engine::Texture>> _held;
    size_t _requested = 0, _arrived = 0;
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
