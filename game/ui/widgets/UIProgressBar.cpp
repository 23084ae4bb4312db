/*
 * Fills a loading bar frame by frame, starting again from 0 after a full bar until the repeats are
 * used up. Starting resets the counters and schedules updates. An update moves the bar and reports
 * either progress or a full bar, and completion stops the updates and reports the end.
 */
#include "game/ui/widgets/UIProgressBar.h"

#include "game/model/DeploymentSettings.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/widgets/Bars.h"

namespace QVN::View {
namespace {

constexpr float Full = 100;

} // namespace

void UIProgressBar::onEnter()
{
    LayoutView::onEnter();
    initView();
}

void UIProgressBar::initView()
{
    if (_bar)
        return;
    _bar = optionalChild<engine::LoadingBar>("bar");
    if (_bar)
        _bar->setPercent(0);
    else
        engine::logError("the loading bar of the progress bar was not found");
}

void UIProgressBar::start()
{
    initView();
    if (!_bar)
        return;
    _currentRepeats = 0;
    _totalProgress = 0;
    // From 30 to 50 with 2 repeats the bar covers 70, then 100, then 50 points: 100 - 30 + 50 +
    // 100 = 220.
    _totalLength = Full - _param.startPercent + _param.endPercent + std::max(0, _param.repeat - 1) * Full;
    setViewStartPercent();
    scheduleUpdate();
}

void UIProgressBar::restart()
{
    if (_bar)
        scheduleUpdate();
}

void UIProgressBar::update(float seconds)
{
    // The bar never shows more than 100, so a higher end could not be reached.
    const float end = std::min(_param.endPercent, Full);
    float shown = _bar->getPercent();
    // The end is tested before the bar moves, so the frame that reaches it is still displayed and
    // completion follows on the next update.
    if (_currentRepeats >= _param.repeat && shown >= end)
        return complete();
    // A full bar is emptied only on the next update, so a paused one stays at 100 until the
    // restart.
    if (shown >= Full) {
        ++_currentRepeats;
        shown = 0;
    }

    // A speed of 10 moves 10 points in a frame of nominal length, and 20 in one that took twice as
    // long. Whatever passes 100 is dropped, not carried into the next lap.
    shown += _param.speed * seconds * GetFPS();
    const bool lastLap = _currentRepeats >= _param.repeat;
    shown = std::min(shown, lastLap ? end : Full);
    _bar->setPercent(shown);
    _totalProgress += _param.speed;

    if (shown < Full)
        return Maybe::call(_onProgress, this, shown);
    // A full bar on the last lap is no level-up, and nobody would restart it.
    if (lastLap)
        return;
    // Stopping comes before the callback, so that a callback may call restart at once without
    // being undone.
    if (_param.pauseIfPercentMax)
        stop();
    Maybe::call(_onProgressPercentMax, this, shown);
}

void UIProgressBar::complete()
{
    if (!_bar)
        return;
    stop();
    setViewEndPercent();
    _totalProgress = _totalLength;
    _currentRepeats = _param.repeat;
    Maybe::call(_onProgressComplete, this, _param.endPercent);
}

void UIProgressBar::setViewPercent(float value)
{
    initView();
    if (_bar)
        _bar->setPercent(value);
}

float UIProgressBar::getCurrentBarPercent() const
{
    return _bar ? _bar->getPercent() : 0;
}

float UIProgressBar::getCurrentTotalProgress() const
{
    return _totalLength > 0 ? std::min(1.f, _totalProgress / _totalLength) : 0;
}

} // namespace QVN::View
