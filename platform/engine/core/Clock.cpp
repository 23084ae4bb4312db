/*
 * Serves time and random numbers from two shared states, one atomic tick count and one generator.
 * `now` answers from the tick count once `setClock` has filled it and from the system clock
 * otherwise. `unixTime` goes through `now`, so the two agree.
 */
#include "platform/engine/core/Clock.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

using std::chrono::system_clock;

/// Zero while the real clock is in use.
std::atomic<system_clock::rep> manualTicks = 0;

} // namespace

std::mt19937& randomEngine()
{
    static std::mt19937 instance(std::random_device{}());
    return instance;
}

system_clock::time_point now()
{
    const auto ticks = manualTicks.load();
    return ticks ? system_clock::time_point(system_clock::duration(ticks)) : system_clock::now();
}

int64_t unixTime()
{
    return system_clock::to_time_t(now());
}

void setClock(system_clock::time_point time)
{
    manualTicks = time.time_since_epoch().count();
}

void advanceClock(double seconds)
{
    // While the real clock runs the count is zero, and it must stay so.
    if (manualTicks)
        manualTicks += duration_cast<system_clock::duration>(std::chrono::duration<double>(seconds)).count();
}

void seedRandom(uint32_t seed)
{
    randomEngine().seed(seed);
}

int randomInt(int low, int high)
{
    // The distribution requires its bounds in order, so (5, 2) draws from 2 to 5.
    return std::uniform_int_distribution<int>(std::min(low, high), std::max(low, high))(randomEngine());
}

float randomFloat(float low, float high)
{
    return low + (high - low) * std::uniform_real_distribution<float>()(randomEngine());
}

} // namespace engine
