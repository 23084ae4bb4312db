/*
 * Runs a loading task behind a tip and tells its owner how it ended. setLoadingTask starts the
 * task and raises _loading; update then steps it until it is done or the deadline has passed, and
 * chooses the report to call.
 */
#include "game/ui/download/LoadingScene.h"

#include "game/base/Maybe.h"
#include "game/base/TimeHelper.h"
#include "game/render/LoadingTask.h"
#include "game/ui/download/EasyDownloadLayer.h"

namespace QVN {

using Helper::TimeHelper::GetMiliUnixTimestamp;

namespace {

/// What a task is told has passed, whatever the frame took.
constexpr float TaskStep = 30;

} // namespace

LoadingScene* LoadingScene::createLayer(const View::TutorialModalViewType& tip)
{
    return engine::makeWithInit<LoadingScene>(tip);
}

bool LoadingScene::init()
{
    return _initWith(EasyDownloadLayer::createEasyDownloadLayer());
}

bool LoadingScene::init(const View::TutorialModalViewType& tip)
{
    return _initWith(EasyDownloadLayer::createEasyDownloadLayer(tip));
}

bool LoadingScene::_initWith(engine::Node* waitingLayer)
{
    if (!BaseScene::init())
        return false;
    // Below the front layer, where the retry dialog appears.
    getMainLayer()->addChild(waitingLayer);
    scheduleUpdate();
    return true;
}

void LoadingScene::onExit()
{
    BaseScene::onExit();
    updateHook = nullptr;
}

void LoadingScene::setLoadingTask(const std::shared_ptr<LoadingTask>& task, Report onComplete,
                                  std::optional<double> timeLimit, Report onTimeout)
{
    // _task is not reset when it ends, so a second task is refused even after the first one is
    // over.
    if (_task || !task)
        return;
    _task = task;
    _onComplete = std::move(onComplete);
    _onTimeout = std::move(onTimeout);
    _loading = true;
    _task->start();
    if (timeLimit)
        _deadline = GetMiliUnixTimestamp() + *timeLimit;
}

void LoadingScene::update(float seconds)
{
    Maybe::call(updateHook, seconds);
    if (!_loading)
        return;
    // The clock comes before the task: one that is done in a frame past the deadline still counts
    // as timed out.
    const bool timedOut = _deadline && GetMiliUnixTimestamp() > *_deadline;
    if (!timedOut && !_task->isDone())
        return _task->update(TaskStep);
    // Lowered before the report, so that no later frame reports again.
    _loading = false;
    Maybe::call(timedOut ? _onTimeout : _onComplete, this);
}

} // namespace QVN
