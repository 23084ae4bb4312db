// Chance for looks and sounds. Whatever decides a player's gains is drawn by the server. Main thread only.
#pragma once

#include <cmath>
#include <random>

namespace Utils {

inline std::mt19937& sharedRandomEngine()
{
    static std::mt19937 engine{std::random_device()()};
    return engine;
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
