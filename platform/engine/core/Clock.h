// The device clock and the random source. A driver can take over both, which makes a play-through repeatable.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace engine {

/// Wall-clock time. Thread-safe.
std::chrono::system_clock::time_point now();
int64_t unixTime();

/// Stops the clock at `time`; from then on it moves only by `advanceClock`, which the director calls every frame.
void setClock(std::chrono::system_clock::time_point time);
void advanceClock(double seconds);

/// The random source belongs to the main thread. Both ends of `randomInt` are included.
void seedRandom(uint32_t seed);
/// The same source, for the standard library's shuffles and distributions.
std::mt19937& randomEngine();
int randomInt(int low, int high);
float randomFloat(float low = 0, float high = 1);

} // namespace engine
