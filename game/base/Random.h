// Chance for looks and sounds. Whatever decides a player's gains is drawn by the server. Main thread only.
#pragma once

#include "platform/engine/core/Clock.h"

#include <cmath>
#include <random>

namespace Utils {

/// The engine's source, so that a driver's seed makes the looks, shuffles and drops of a play-through repeatable.
inline std::mt19937& sharedRandomEngine()
{
    return engine::randomEngine();
}

/// Either end may be the larger.
inline float randFloatInRange(float from, float to)
{
    constexpr float negligible = 1e-5f;
    if (std::abs(from - to) < negligible)
        return from;
    return from + (to - from) * std::uniform_real_distribution<float>()(sharedRandomEngine());
}

/// Both ends are included.
inline int randIntInRange(int lowest, int highest)
{
    return std::uniform_int_distribution(lowest, highest)(sharedRandomEngine());
}

} // namespace Utils
