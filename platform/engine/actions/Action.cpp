#include "platform/engine/actions/Action.h"

namespace engine {

void IntervalAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

void IntervalAction::step(float seconds)
{
    // Thirty frames of 1/30 s make a second, whatever the rounding says.
    constexpr float Tolerance = 1e-4f;
    _elapsed += seconds;
    _done = _elapsed + Tolerance >= _duration;
    update(_done ? 1 : _elapsed / _duration);
}

} // namespace engine
