/*
 * Sorts one touch at a time with a small state machine. A touch that begins on the pad moves it
 * from Idle to Touched; from there travel turns it into a slide, time turns it into a hold, and
 * release makes it a tap. The end or cancellation of the touch reports what it had become and
 * returns the pad to Idle.
 */
#include "game/ui/touch/TouchPad.h"

#include "platform/engine/scene/EventDispatcher.h"

namespace QVN::View {

using engine::Touch;

namespace {

constexpr float SlideDistance = 15;
constexpr float HoldSeconds = 0.5f;

} // namespace

bool TouchPad::init()
{
    _touchListener = engine::TouchListener::create();
    _touchListener->onBegan = [this](Touch& touch) { return _onBegan(touch); };
    _touchListener->onMoved = [this](Touch& touch) { _onMoved(touch); };
    _touchListener->onEnded = [this](Touch& touch) {
        _finish(touch, onVerticalSlideEnded, onHorizontalSlideEnded, onTap);
    };
    _touchListener->onCancelled = [this](Touch& touch) {
        _finish(touch, onVerticalSlideCancelled, onHorizontalSlideCancelled, {});
    };
    engine::events().add(_touchListener, this);
    return LazilyBound::init();
}

void TouchPad::bind()
{
    if (engine::Node* area = optionalChild("_toucharea")) {
        rect = area->getBoundingBox();
        area->removeFromParent();
    }
}

void TouchPad::onEnter()
{
    LazilyBound::onEnter();
    // Without this reset, a touch cut off when the pad left the scene could keep the state from
    // being Idle, and _onBegan would refuse every later touch.
    _state = State::Idle;
    _currentTouch = nullptr;
    scheduleUpdate();
}

void TouchPad::update(float seconds)
{
    if (_state != State::Touched)
        return;
    _holdTimer += seconds;
    if (holdEnabled && _holdTimer > HoldSeconds) {
        // Settled before the callback, so the hold is reported once and letting go is not taken
        // for a tap as well.
        _state = State::Settled;
        Maybe::call(onHold, _currentTouch.get());
    }
}

bool TouchPad::_onBegan(Touch& touch)
{
    if (_state != State::Idle || !containsTouch(&touch) || !Helper::NodeHelper::touchEventReachChild(this, &touch))
        return false;
    _state = State::Touched;
    _holdTimer = 0;
    _currentTouch = &touch;
    Maybe::call(onTouched, &touch);
    return true;
}

void TouchPad::_onMoved(Touch& touch)
{
    if (_state == State::Touched) {
        const engine::Vec2 travel =
            glm::abs(convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(touch.getStartLocation()));
        // Horizontal is tested first, so a travel of (20, 40) counts as horizontal. The travel is
        // measured in the pad's own space.
        if (travel.x > SlideDistance)
            _beginSlide(touch, horizontalSlideEnabled, State::HorizontalSlide, onHorizontalSlideBegan);
        else if (travel.y > SlideDistance)
            _beginSlide(touch, verticalSlideEnabled, State::VerticalSlide, onVerticalSlideBegan);
    }
    // Not an else of the block above: the movement that begins a slide is also reported as its
    // first move.
    if (_state == State::VerticalSlide)
        Maybe::call(onVerticalSlideMoved, &touch);
    else if (_state == State::HorizontalSlide)
        Maybe::call(onHorizontalSlideMoved, &touch);
}

void TouchPad::_beginSlide(Touch& touch, bool enabled, State slide, const Callback& onBegan)
{
    // A slide in a disabled direction settles the touch, so it can't turn into the other slide, a
    // hold or a tap later.
    _state = enabled ? slide : State::Settled;
    if (!enabled)
        return;
    Maybe::call(onBegan, &touch);
    touch.cancelForLaterListeners();
}

void TouchPad::_finish(Touch& touch, const Callback& vertical, const Callback& horizontal, const Callback& tap)
{
    _currentTouch = nullptr;
    // The state is back to Idle before a callback runs, while the switch still sees the old one.
    switch (std::exchange(_state, State::Idle)) {
    case State::VerticalSlide: return Maybe::call(vertical, &touch);
    case State::HorizontalSlide: return Maybe::call(horizontal, &touch);
    case State::Touched: return Maybe::call(tap, &touch);
    case State::Idle:
    case State::Settled: return;
    }
}

} // namespace QVN::View
