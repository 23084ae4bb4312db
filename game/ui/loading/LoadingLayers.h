// Indicators of work under way. Each shows as soon as it is added and goes as soon as it is removed.
#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

namespace engine {
class Text;
}

namespace QVN::View::Common {

/// A looping animation over a blocker of all touches.
class LoadingLayerBase : public BaseLayer, public HoldsLayout<LoadingLayerBase> {
protected:
    bool initWithLayout(const std::string& layout);

    engine::Ref<engine::TouchListener> _blocker;
};

class ShortLoadingLayer : public LoadingLayerBase {
public:
    static ShortLoadingLayer* createShortLoadingLayer() { return engine::make<ShortLoadingLayer>(); }
    static constexpr const char* Layout = "Common/ShortLoadingLayer.csb";
    bool init() override { return initWithLayout(Layout); }

    /// On at first.
    void setUILock(bool locks) { _blocker->setSwallowsTouches(locks); }
    bool getUILock() const { return _blocker->swallowsTouches(); }
};

class ProcessLoadingLayer : public LoadingLayerBase {
public:
    static ProcessLoadingLayer* createProcessLoadingLayer() { return engine::make<ProcessLoadingLayer>(); }
    static constexpr const char* Layout = "Common/ProcessLoadingLayer.csb";
    bool init() override { return initWithLayout(Layout); }
};

/// A node that holds at most one short-loading layer.
class ShortLoadingView : public engine::Node {
public:
    static ShortLoadingView* create() { return engine::make<ShortLoadingView>(); }

    void startShortLoading();
    void stopShortLoading() { removeChild(std::exchange(_layer, nullptr)); }

private:
    engine::Ref<engine::Node> _layer;
};

/// A node that holds at most one process-loading layer.
class ProcessLoadingView : public engine::Node {
public:
    static ProcessLoadingView* create() { return engine::make<ProcessLoadingView>(); }

    void startProcessLoading();
    void stopProcessLoading() { removeChild(std::exchange(_layer, nullptr)); }

private:
    engine::Ref<engine::Node> _layer;
};

class LoadingBarView : public LayoutView<LoadingBarView> {
public:
    static constexpr const char* Layout = "Common/LoadingBarView.csb";

    /// From 0 to 1.
    void setProgress(float fraction);

private:
    void bind() override;

    engine::Node* _bar = nullptr;
    engine::Text* _text = nullptr;
};

} // namespace QVN::View::Common
