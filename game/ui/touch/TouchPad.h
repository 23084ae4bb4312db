// An invisible rectangle that tells a touch apart as a tap, a hold or a slide. When a slide begins, the listeners
// behind it get a cancellation, so that buttons under the pad let go.
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class TouchPad : public LazilyBound<engine::Node> {
public:
    using Callback = std::function<void(engine::Touch*)>;

    Callback onTouched, onTap, onHold;
    Callback onHorizontalSlideBegan, onHorizontalSlideMoved, onHorizontalSlideEnded, onHorizontalSlideCancelled;
    Callback onVerticalSlideBegan, onVerticalSlideMoved, onVerticalSlideEnded, onVerticalSlideCancelled;
    /// In the pad's own space. A child "_toucharea" sets it.
    engine::Rect rect;
    bool holdEnabled = false, horizontalSlideEnabled = false, verticalSlideEnabled = false;

    static TouchPad* create() { return engine::make<TouchPad>(); }
    static TouchPad* createFromWidgetReader() { return create(); }

    bool init() override;
    void onEnter() override;
    void update(float seconds) override;

    void setSwallowsTouch(bool swallows) { _touchListener->setSwallowsTouches(swallows); }
    bool containsTouch(const engine::Touch* touch) const { return hitTest(touch->getLocation(), rect); }

protected:
    void bind() override;

private:
    /// A settled touch goes on, but reports nothing more.
    enum class State { Idle, Touched, VerticalSlide, HorizontalSlide, Settled };

    bool _onBegan(engine::Touch& touch);
    void _onMoved(engine::Touch& touch);
    void _beginSlide(engine::Touch& touch, bool enabled, State slide, const Callback& onBegan);
    void _finish(engine::Touch& touch, const Callback& vertical, const Callback& horizontal, const Callback& tap);

    engine::Ref<engine::TouchListener> _touchListener;
    engine::Ref<engine::Touch> _currentTouch;
    State _state = State::Idle;
    float _holdTimer = 0;
};

} // namespace QVN::View
