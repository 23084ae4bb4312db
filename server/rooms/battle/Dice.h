#pragma once

#include <random>

namespace server::rooms {

/// A battle's only source of chance, so that a seed replays it.
class Dice {
public:
    explicit Dice(uint32_t seed) : _engine(seed) {}

    float between(float low, float high) { return std::uniform_real_distribution(low, high)(_engine); }
    bool chance(float probability) { return between(0, 1) < probability; }
    /// `count` must not be 0.
    size_t below(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(_engine); }

private:
    std::mt19937 _engine;
};

} // namespace server::rooms
