// Keeps the master mix under full scale however many sounds stack up.
//
// It looks a short way ahead, so the gain is already down when a peak arrives, and recovers slowly, so that the gain
// moves far below the pitch of what it turns down. A mix that stays under the ceiling passes unchanged, only later.
#pragma once

#include <array>
#include <span>

namespace audio {

class Limiter {
public:
    /// One decibel under full scale.
    static constexpr float Ceiling = 0.891f;
    /// How many samples each one comes out later.
    static constexpr size_t Delay = 63;

    Limiter();

    void process(std::span<float> samples);

private:
    static constexpr size_t Window = Delay + 1;

    float _gain = 1;
    size_t _next = 0;
    std::array<float, Window> _inputs{};
    std::array<float, Window> _needed{};
    std::array<float, Window> _gains{};
};

} // namespace audio
