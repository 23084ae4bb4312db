// Reads a sound between its samples, for any speed of playback.
//
// A straight line from sample to sample leaves faint copies of the sound's spectrum mirrored around its sample rate,
// up to the top of the output's band. A windowed sinc keeps them some ninety decibels down, and at a whole sample it
// gives that sample back unchanged. A cue that plays faster than the output's own rate (ours, pitched more than an
// octave up) is not filtered again for it, and may alias.
#pragma once

#include <array>

namespace audio {

/// How many samples around a position make the value there.
inline constexpr int InterpolationTaps = 32;
/// The first of them, from the sample at or before the position.
inline constexpr int FirstTap = 1 - InterpolationTaps / 2;

using InterpolationWeights = std::array<float, InterpolationTaps>;

/// The weight of each sample, from FirstTap on, for a position `fraction` (0 to 1) past a sample. They add up to 1.
/// They are worked out in `scratch`, unless the fraction is one of those kept ready, as halves and quarters are.
const InterpolationWeights& interpolationWeights(double fraction, InterpolationWeights& scratch);

} // namespace audio
