// The animated introduction to the game's world.
#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace engine {
class Timeline;
}

namespace QVN {

class OpeningLayer : public BaseLayer, public HoldsLayout<OpeningLayer> {
public:
    static constexpr const char* Layout = "Top/opening.csb";

    /// Null when the layout has no timeline.
    static OpeningLayer* create(const std::function<void()>& end) { return engine::makeWithInit<OpeningLayer>(end); }

    using BaseLayer::init;
    virtual bool init(const std::function<void()>& end);
    void onEnter() override;
    void onExit() override;

    bool isFirstPlay() const { return _firstPlay; }
    /// Skips the present animation, once the timeline has allowed that with its "touchon" event.
    void sendToucheEvent();
    void Replay();

private:
    void setTimeline(engine::Timeline* timeline);
    void advance();

    engine::Ref<engine::Timeline> _timeline;
    std::function<void()> _onEnd;
    size_t _index = 0;
    bool _skippable = false;
    bool _firstPlay = true;
};

/// The opening as a screen of its own: `OpeningScene::createScene(true, finished)`.
class OpeningScene : public BaseScene, public SubSceneHelper<OpeningScene> {
public:
    using SubSceneHelper::create;

    using BaseScene::init;
    virtual bool init(const Callback& finished) { return init(false, finished); }
    /// `finished` runs once: at the end or, if `skippable`, at the first tap.
    virtual bool init(bool skippable, const Callback& finished);
    void onEnter() override;
    void onExit() override;

private:
    void finish();

    Callback _finished;
};

} // namespace QVN
