// When a window's loop runs its next frame, and whether it paints it. In front, frames come at the director's rate and
// the loop sleeps in between. Minimised or hidden, nothing is painted, but a hidden frame still comes a few times a
// second, so that requests, downloads and rooms carry on.
#pragma once

#include "platform/engine/scene/Director.h"

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr Clock::duration HiddenInterval = std::chrono::milliseconds(100);
    /// After a stall the game goes on from where it was instead of leaping ahead.
    static constexpr float LongestStep = 0.1f;

    struct Step {
        float seconds;
        Frame frame;
    };

    FramePacer(Clock::time_point now, Clock::duration interval) : _lastFrame(now), _nextFrame(now), _interval(interval)
    {
    }

    /// Returns whether the window went out of sight or came back, which each window event may say more than once.
    bool setHidden(bool hidden);
    bool isHidden() const { return _hidden; }

    /// Zero once the next frame is due.
    Clock::duration untilNextFrame(Clock::time_point now) const;
    /// Starts the frame that is due: the seconds that it advances and whether it is painted.
    Step beginFrame(Clock::time_point now);

private:
    Clock::time_point _lastFrame, _nextFrame;
    Clock::duration _interval;
    bool _hidden = false;
};

} // namespace engine
