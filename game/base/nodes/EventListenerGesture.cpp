/*
 * Follows one finger at a time and settles its touch as one gesture. _begin takes the finger and
 * starts a repeated check; then either _move finds a swipe or _checkLongTap a long tap, whichever
 * comes first. If neither has by the time the finger lifts, it was a tap. _state holds the
 * decision, and _finish clears it for the next touch.
 */
#include "game/base/nodes/EventListenerGesture.h"

#include "game/base/Maybe.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/scene/Scheduler.h"

namespace QVN::Helper {

EventListenerGesture::EventListenerGesture()
{
    onBegan = [this](engine::Touch& touch) { return _begin(touch); };
    onMoved = [this](engine::Touch& touch) { _move(touch); };
    onCancelled = [this](engine::Touch&) { _finish(); };
    onEnded = [this](engine::Touch& touch) {
        // Needs _state as the touch left it, so _finish has to come after.
        if (_state != State::Swipe)
            Maybe::call(_state == State::None ? onTap : onLongTapEnded, touch.getDelta());
        _finish();
    };
}

EventListenerGesture::~EventListenerGesture()
{
    _finish();
}

EventListenerGesture* EventListenerGesture::clone() const
{
    // The constructor binds the copy's touch handlers to the copy itself; handlers taken from here
    // would still point at this listener.
    EventListenerGesture* copy = create();
    copy->onTap = onTap;
    copy->onLongTap = onLongTap;
    copy->onLongTapEnded = onLongTapEnded;
    copy->onSwipe = onSwipe;
    copy->_longTapSeconds = _longTapSeconds;
    copy->_swipeDistance = _swipeDistance;
    return copy;
}

void EventListenerGesture::setLongTapThreshouldSeconds(float seconds)
{
    if (seconds > 0)
        _longTapSeconds = seconds;
}

void EventListenerGesture::setSwipeThreshouldDistance(float distance)
{
    if (distance > 0)
        _swipeDistance = distance;
}

bool EventListenerGesture::_begin(engine::Touch& touch)
{
    // A finger lifted while the node was off the stage never told us, and would keep every later touch out.
    if (_inTouch && _touch && _touch->getReferenceCount() == 1)
        _finish();
    // A second finger is turned away, and the first one's gesture goes on.
    if (std::exchange(_inTouch, true))
        return false;
    _touch = &touch;
    _startTime = engine::now();
    _start = _current = touch.getLocation();
    engine::scheduler().schedule(this, "EventListenerGesture::check", 0.05f, [this](float) { _checkLongTap(); });
    return true;
}

void EventListenerGesture::_move(engine::Touch& touch)
{
    if (_state != State::None)
        return;
    _current = touch.getLocation();
    const glm::ivec2 moved = _current - _start;
    // Equal distances count as horizontal. A move of (3, -14) is vertical, passes the default 10
    // and gives Down.
    const bool vertical = std::abs(moved.x) < std::abs(moved.y);
    if (std::abs(vertical ? moved.y : moved.x) <= _swipeDistance)
        return;
    _state = State::Swipe;
    using enum SwipeDirection;
    Maybe::call(onSwipe, vertical ? (moved.y >= 0 ? Up : Down) : (moved.x >= 0 ? Right : Left));
}

void EventListenerGesture::_checkLongTap()
{
    if (_state != State::None)
        return engine::scheduler().unscheduleAll(this);
    if (std::chrono::duration<float>(engine::now() - _startTime).count() <= _longTapSeconds)
        return;
    _state = State::LongTap;
    Maybe::call(onLongTap, _current);
}

void EventListenerGesture::_finish()
{
    // The scheduled check holds a bare this, so the destructor relies on this line too.
    engine::scheduler().unscheduleAll(this);
    _state = State::None;
    _inTouch = false;
    _touch = nullptr;
}

} // namespace QVN::Helper
