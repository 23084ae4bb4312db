#pragma once

#include "game/ui/download/TutorialModalViewType.h"
#include "game/ui/scenes/BaseScene.h"

namespace QVN {

class LoadingTask;

/// The screen before a battle. It advances one task a little in every frame, and reports its end once.
class LoadingScene : public BaseScene {
public:
    using Report = std::function<void(LoadingScene*)>;

    /// Runs first in every frame. Leaving the stage empties it.
    std::function<void(float seconds)> updateHook;

    static LoadingScene* createLayer() { return engine::make<LoadingScene>(); }
    static LoadingScene* createLayer(const View::TutorialModalViewType& tip);
    bool init() override;
    virtual bool init(const View::TutorialModalViewType& tip);
    void onExit() override;
    void update(float seconds) override;

    /// Only the first task is accepted. The limit is in seconds of real time.
    void setLoadingTask(const std::shared_ptr<LoadingTask>& task, Report onComplete,
                        std::optional<double> timeLimit = {}, Report onTimeout = {});

private:
    bool _initWith(engine::Node* waitingLayer);

    std::shared_ptr<LoadingTask> _task;
    Report _onComplete, _onTimeout;
    std::optional<double> _deadline;
    bool _loading = false;
};

} // namespace QVN
