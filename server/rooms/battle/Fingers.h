// What a player's fingers can press: a few at once, and no more than fingers can in a second. It bounds the presses
// that the weapon's rows cannot pace, so that a flood of them shows the other players no more than a player could.
#pragma once

#include <algorithm>

namespace server::rooms {

struct Fingers {
    static constexpr float kAtOnce = 3;
    static constexpr float kPerSecond = 15;

    /// Whether one more press may count now; if so, it is used up.
    bool press()
    {
        if (left < 1)
            return false;
        left -= 1;
        return true;
    }
    void update(float dt) { left = std::min(left + kPerSecond * dt, kAtOnce); }

    float left = kAtOnce;
};

} // namespace server::rooms
