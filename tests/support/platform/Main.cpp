// The entry of every test program.
#include "platform/engine/core/Log.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ProcessReset.h"
#include "tests/support/platform/BetweenTests.h"

#include <gmock/gmock.h>

#include <vector>

namespace support {
namespace {

std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> functions;
    return functions;
}

/// A test process runs many tests in a row, where the game would run one life of frames.
class BetweenTests : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        endTheEarlierWork();
        // Every process-wide object made so far: the folders that an earlier test searched and wrote to, some of them
        // gone with it, and in a program of the game's tests its singletons too.
        engine::ProcessReset::forgetTheGame();
        for (const auto& reset : resets())
            reset();
        // What an earlier test asked for and lacked, also while its last work ended here, is that test's to answer for.
        engine::takeMisses();
    }
    // Each test ends as a frame does.
    void OnTestEnd(const testing::TestInfo&) override { engine::Object::drainAutoreleased(); }
};

} // namespace

void endTheEarlierWork()
{
    // A job may start more work, whose end queues another, as a picture that is found and then decoded: one round
    // would leave the rest to land in the next game. A job that puts itself off for good is let be after a while.
    for (int round = 0; round < 100; ++round) {
        engine::PendingWork::waitForAll(std::chrono::minutes(1));
        if (!engine::hasMainThreadJobs())
            return;
        engine::runMainThreadJobs();
    }
}

void eachTestStartsWith(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

} // namespace support

// Read by the race detector where the tests are built with it: glibc guards the time zone that it reads again at each
// local midnight asked for with a lock of its own, which the detector does not see, and the server asks on many
// threads at once.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:tzset_internal\n";
}

int main(int count, char** arguments)
{
    testing::InitGoogleMock(&count, arguments);
    testing::UnitTest::GetInstance()->listeners().Append(new support::BetweenTests);
    return RUN_ALL_TESTS();
}
