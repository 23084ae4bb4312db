#include "platform/audio/Interpolation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace audio {
namespace {

constexpr int Phases = 512;
/// The Kaiser window's shape for side lobes about 90 dB down.
constexpr double Beta = 9;

double windowedSinc(double offset)
{
    const double edge = InterpolationTaps / 2.0, along = offset / edge;
    if (std::abs(along) >= 1)
        return 0;
    const double sinc = offset == 0 ? 1 : std::sin(std::numbers::pi * offset) / (std::numbers::pi * offset);
    return sinc * std::cyl_bessel_i(0., Beta * std::sqrt(1 - along * along)) / std::cyl_bessel_i(0., Beta);
}

/// One row of weights for each of Phases + 1 fractions, the last being a whole sample on. An array, which has nothing
/// to destroy: the device's thread may still be mixing while the process's globals are torn down.
const std::array<InterpolationWeights, Phases + 1> table = [] {
    std::array<InterpolationWeights, Phases + 1> rows{};
    for (int phase = 0; phase <= Phases; ++phase) {
        InterpolationWeights& row = rows[phase];
        for (int tap = 0; tap < InterpolationTaps; ++tap)
            row[tap] = float(windowedSinc(tap + FirstTap - double(phase) / Phases));
        const float sum = std::accumulate(row.begin(), row.end(), 0.f);
        for (float& weight : row)
            weight /= sum;
    }
    return rows;
}();

} // namespace

const InterpolationWeights& interpolationWeights(double fraction, InterpolationWeights& scratch)
{
    const double place = std::clamp(fraction, 0., 1.) * Phases;
    const int phase = std::min(int(place), Phases - 1);
    const auto along = float(place - phase);
    if (along == 0)
        return table[phase];
    for (int tap = 0; tap < InterpolationTaps; ++tap)
        scratch[tap] = std::lerp(table[phase][tap], table[phase + 1][tap], along);
    return scratch;
}

} // namespace audio
