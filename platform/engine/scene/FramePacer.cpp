#include "platform/engine/scene/FramePacer.h"

#include <algorithm>

namespace engine {

bool FramePacer::setHidden(bool hidden)
{
    if (hidden == _hidden)
        return false;
    _hidden = hidden;
    // Coming back, the window is painted at once rather than at the end of a hidden interval.
    if (!hidden)
        _nextFrame = _lastFrame;
    return true;
}

FramePacer::Clock::duration FramePacer::untilNextFrame(Clock::time_point now) const
{
    return std::max(_nextFrame - now, Clock::duration::zero());
}

FramePacer::Step FramePacer::beginFrame(Clock::time_point now)
{
    const float seconds = std::min(std::chrono::duration<float>(now - _lastFrame).count(), LongestStep);
    _lastFrame = now;
    // Late frames are not made up for by a burst of early ones.
    _nextFrame = std::max(_nextFrame + (_hidden ? HiddenInterval : _interval), now);
    return {seconds, _hidden ? Frame::Hidden : Frame::Painted};
}

} // namespace engine
