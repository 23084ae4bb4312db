#include "game/base/nodes/CountNumHelper.h"

#include "game/base/Maybe.h"

namespace QVN::Helper {

void CountNumHelper::reset(float start, float target, float duration)
{
    _current = start;
    _target = target;
    _duration = duration;
    add(0);
}

void CountNumHelper::add(float amount, float duration)
{
    stop();
    _target += amount;
    _speed = duration > 0 ? (_target - _current) / duration : 0;
}

void CountNumHelper::update(float seconds)
{
    if (!_running)
        return;
    _current += seconds * _speed;
    // Without speed there is nothing to count, and the target would never be passed.
    if (_speed <= 0 || _current > _target)
        complete();
}

void CountNumHelper::complete()
{
    _current = _target;
    stop();
    Maybe::call(_onComplete);
}

} // namespace QVN::Helper
