#include "tests/support/game/NewProcess.h"
#include "tests/support/platform/TempFolder.h"
#include "tools/drive/Player.h"

#include <gmock/gmock.h>

namespace {

// The home's way in, as tests/journeys/steps/home.txt walks it.
constexpr const char* ToTheHome = "wait-scene TopScene\n"
                                  "tap-at 320 700\n"
                                  "tap-text ゲームスタート\n"
                                  "patience 120\n"
                                  "wait-no-scene TopScene\n"
                                  "patience 30\n"
                                  "tap InformationLayer/BtnOk\n"
                                  "tap-text 閉じる\n"
                                  "tap LoginBonusView/button_ok\n"
                                  "tap LimitedTimeLoginBonusView/button_ok\n"
                                  "wait-no-node LimitedTimeLoginBonusView\n";

/// What a monkey played from the veteran's home, in a game and a server of their own, as touches at their frames.
std::vector<std::string> monkeyFromTheHome(unsigned seed, int frames)
{
    support::TempFolder folder;
    std::vector<std::string> played;
    {
        drive::Session session(support::asANewProcess({.dataFolder = folder.path(), .account = "veteran"}));
        session.player().run(ToTheHome);
        const size_t before = session.player().transcript().size();
        testing::internal::CaptureStdout();
        session.player().run("monkey " + std::to_string(seed) + " " + std::to_string(frames));
        testing::internal::GetCapturedStdout();
        played.assign(session.player().transcript().begin() + long(before), session.player().transcript().end());
        support::endAsAProcess();
    }
    return played;
}

// The seed that once ended four ways from here: among the private chat's lines, whose avatars are alike, it took
// the first line's in one run and the third's in another.
TEST(MonkeyReplay, TheSameSeedFromTheVeteransHomeTouchesTheSame)
{
    constexpr unsigned Seed = 5570231;
    constexpr int Frames = 18000;
    const std::vector<std::string> first = monkeyFromTheHome(Seed, Frames);
    EXPECT_GT(first.size(), 500u);
    EXPECT_EQ(monkeyFromTheHome(Seed, Frames), first);
}

} // namespace
