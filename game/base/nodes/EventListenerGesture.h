#pragma once

#include "platform/engine/input/EventListener.h"

#include <chrono>

namespace QVN::Helper {

/// Tells a tap, a long tap and a swipe of one finger apart.
class EventListenerGesture : public engine::TouchListener {
public:
    enum class SwipeDirection { Up = 1, Down, Left, Right };

    static EventListenerGesture* create() { return engine::make<EventListenerGesture>(); }
    EventListenerGesture();
    ~EventListenerGesture() override;
    EventListenerGesture* clone() const;
    bool checkAvailable() const { return static_cast<bool>(onBegan); }

    /// These two get the touch's last movement.
    std::function<void(engine::Vec2)> onTap, onLongTapEnded;
    /// Gets the touch's location.
    std::function<void(engine::Vec2)> onLongTap;
    std::function<void(SwipeDirection)> onSwipe;

    /// Only values above 0 are taken.
    void setLongTapThreshouldSeconds(float seconds);
    void setSwipeThreshouldDistance(float distance);

private:
    enum class State { None, LongTap, Swipe };

    bool _begin(engine::Touch& touch);
    void _move(engine::Touch& touch);
    void _checkLongTap();
    void _finish();

    float _longTapSeconds = 0.1f, _swipeDistance = 10;
    std::chrono::system_clock::time_point _startTime;
    engine::Vec2 _start{0}, _current{0};
    State _state = State::None;
    bool _inTouch = false;
    /// The finger being followed; once only this listener holds it, the engine has let it go unheard.
    engine::Ref<engine::Touch> _touch;
};

} // namespace QVN::Helper
