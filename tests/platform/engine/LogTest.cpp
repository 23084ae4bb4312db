/*
 * Reports two kinds of miss, one of them twice, and checks that taking them lists each once, in
 * the order first reported, and leaves none behind.
 */
#include "platform/engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, CountsEachMissOnceUntilTaken)
{
    reportMiss("clip", "In");
    reportMiss("clip", "In");
    reportMiss("child", "In");
    EXPECT_EQ(takeMisses(), (std::vector<Miss>{{"clip", "In"}, {"child", "In"}}));
    EXPECT_TRUE(takeMisses().empty());
}

} // namespace engine
