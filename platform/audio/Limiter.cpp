#include "platform/audio/Limiter.h"

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace audio {
namespace {

constexpr float ReleaseSeconds = 0.08f;
const float releaseStep = 1 - std::exp(-1 / (ReleaseSeconds * Mixer::SampleRate));

} // namespace

Limiter::Limiter()
{
    _needed.fill(1);
    _gains.fill(1);
}

void Limiter::process(std::span<float> samples)
{
    for (float& sample : samples) {
        const float size = std::abs(sample);
        _inputs[_next] = sample;
        _needed[_next] = size > Ceiling ? Ceiling / size : 1;

        // A peak holds the gain down for a whole window, and the window's average of the gain then reaches the peak's
        // need just as the peak leaves the delay: the gain falls smoothly and yet soon enough.
        const float held = std::ranges::min(_needed);
        _gain = std::min(held, _gain + (1 - _gain) * releaseStep);
        if (_gain > 0.99999f)
            _gain = 1;
        _gains[_next] = _gain;
        const float average = std::accumulate(_gains.begin(), _gains.end(), 0.f) / Window;

        _next = (_next + 1) % Window;
        // Rounding alone could pass the ceiling by a hair.
        sample = std::clamp(_inputs[_next] * std::min(1.f, average), -Ceiling, Ceiling);
    }
}

} // namespace audio
