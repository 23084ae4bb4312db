#include "server/api/Calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace server::api;

TEST(Calendar, TheKeptDayIsTheOneThatTheZoneGivesAlsoAcrossItsChangesOfTime)
{
    // A zone whose clocks go forward and back, so that days of 23 and 25 hours pass.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // From before the spring's change to past the autumn's, in steps shorter than an hour, and
    // back again, as a clock that is set back would.
    constexpr uint32_t From = 1774000000, To = 1793000000, Step = 37 * 60;
    for (uint32_t time = From; time < To; time += Step)
        ASSERT_EQ(startOfDay(time), findStartOfDay(time)) << time;
    for (uint32_t time = To; time > From; time -= Step)
        ASSERT_EQ(startOfDay(time), findStartOfDay(time)) << time;
    unsetenv("TZ");
    tzset();
}

} // namespace
