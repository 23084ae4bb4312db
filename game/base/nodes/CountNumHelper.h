#pragma once

#include <functional>

namespace QVN::Helper {

/// A number that counts up to a target at a constant speed. Counting down is a jump.
class CountNumHelper {
public:
    /// Both of these stop the counter.
    void reset(float start, float target, float duration);
    void add(float amount, float duration);
    void add(float amount) { add(amount, _duration); }

    void start() { _running = true; }
    void stop() { _running = false; }
    void update(float seconds);
    void complete();

    float getCurrentValue() const { return _current; }
    void setOnComplete(std::function<void()> function) { _onComplete = std::move(function); }

private:
    float _target = 0, _speed = 0, _current = 0, _duration = 0;
    bool _running = false;
    std::function<void()> _onComplete;
};

} // namespace QVN::Helper
