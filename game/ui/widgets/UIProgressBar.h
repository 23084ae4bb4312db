// An experience gauge: it runs from a start to an end percentage, wrapping through 100 once for each repeat.
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace engine {
class LoadingBar;
}

namespace QVN::View {

struct UIProgressBarParam {
    float startPercent = 0;
    float endPercent = 0;
    int repeat = 0;
    float speed = 10; ///< Percentage points in a frame of nominal length.
    bool pauseIfPercentMax = false;
};

class UIProgressBar : public LayoutView<UIProgressBar> {
public:
    static constexpr const char* Layout = "Common/ProgressBar/UIProgressBar.csb";
    using Callback = std::function<void(UIProgressBar*, float percent)>;

    void onEnter() override;
    void update(float seconds) override;
    void initView();

    void setParam(const UIProgressBarParam& param) { _param = param; }
    UIProgressBar* repeat(int wraps) { return _set(_param.repeat, wraps); }
    UIProgressBar* speed(float points) { return _set(_param.speed, points); }
    UIProgressBar* percent(float value) { return startPercent(value)->endPercent(value); }
    UIProgressBar* startPercent(float value) { return _set(_param.startPercent, value); }
    UIProgressBar* endPercent(float value) { return _set(_param.endPercent, value); }
    /// The run then waits at every full bar for `restart`.
    UIProgressBar* pauseIfPercentMax(bool pauses) { return _set(_param.pauseIfPercentMax, pauses); }

    void setOnProgress(Callback callback) { _onProgress = std::move(callback); }
    void setOnProgressPercentMax(Callback callback) { _onProgressPercentMax = std::move(callback); }
    void setOnProgressComplete(Callback callback) { _onProgressComplete = std::move(callback); }

    void start();
    void stop() { unscheduleUpdate(); }
    void restart();
    void complete();

    /// These report nothing.
    void setViewPercent(float value);
    void setViewStartPercent() { setViewPercent(_param.startPercent); }
    void setViewEndPercent() { setViewPercent(_param.endPercent); }

    float getCurrentBarPercent() const;
    /// From 0 to 1 over the whole run.
    float getCurrentTotalProgress() const;
    int numCurrentRepeats() const { return _currentRepeats; }

private:
    template <class T>
    UIProgressBar* _set(T& field, T value)
    {
        field = value;
        return this;
    }

    engine::LoadingBar* _bar = nullptr;
    UIProgressBarParam _param;
    Callback _onProgress, _onProgressPercentMax, _onProgressComplete;
    int _currentRepeats = 0;
    float _totalProgress = 0, _totalLength = 0;
};

} // namespace QVN::View
