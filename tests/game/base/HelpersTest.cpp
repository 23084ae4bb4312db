/*
 * Pins the edge cases of the small helpers for time, chance, text, paths, touches and settings:
 * limits, empty input, broken UTF-8 and values out of range. Most tests call a function with
 * literal values on either side of a limit. Some set state that belongs to the whole process, such
 * as the clock, the time zone or the random seed, and it remains set for the tests that run after
 * them.
 */
#include "game/base/NodeHelper.h"
#include "game/base/PathHelper.h"
#include "game/base/PlatformDependentCharactersHelper.h"
#include "game/base/QVNUserDefault.h"
#include "game/base/Random.h"
#include "game/base/StringHelper.h"
#include "game/base/TimeHelper.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/io/Settings.h"
#include "platform/engine/widgets/Panel.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace QVN::Helper {
namespace {

using namespace std::literals;
using namespace StringHelper;
using namespace TimeHelper;
using testing::ElementsAre;

constexpr unsigned Day = 86400;

TEST(Time, RelativeTexts)
{
    constexpr unsigned now = 1'800'000'000;
    engine::setClock(std::chrono::system_clock::time_point(std::chrono::seconds(now)));
    // Less than a minute still reads as one minute. Beyond that, units are cut off and not
    // rounded: 3599 seconds are 59 minutes, and 800 days are two years.
    const std::pair<unsigned, const char*> intervals[] = {
        {59, "1分"}, {3599, "59分"}, {3600, "1時間"}, {Day - 1, "23時間"}, {364 * Day, "364日"}, {800 * Day, "2年"}};
    for (const auto& [seconds, text] : intervals)
        EXPECT_EQ(GetTimeInterval(seconds), text);
    // A login in the future counts as online, as does one exactly 600 seconds ago; one second more
    // gives ten minutes.
    const std::pair<unsigned, const char*> logins[] = {
        {now + 5, "オンライン"}, {now - 600, "オンライン"}, {now - 601, "10分前"}, {now - 14 * Day, "2週間以上前"}};
    for (const auto& [then, text] : logins)
        EXPECT_EQ(GetLastLoginTime(then), text);
    EXPECT_EQ(GetLastUpdateTime(now + 100), "1分前");
}

TEST(Time, WindowsAndRepairs)
{
    // A zero bound means open on that side, and the end itself still belongs to the window.
    EXPECT_TRUE(CheckInTime(0, 0, 5));
    EXPECT_TRUE(CheckInTime(100, 200, 200));
    EXPECT_FALSE(CheckInTime(100, 200, 201));
    EXPECT_FALSE(CheckInTime(100, 0, 99));
    // Each started hour costs one: 3610 - 10 is exactly an hour and costs 1, one second more costs
    // 2. A time already past still costs 1.
    EXPECT_EQ(calcRepairShortcutCost(5, 10), 1);
    EXPECT_EQ(calcRepairShortcutCost(3610, 10), 1);
    EXPECT_EQ(calcRepairShortcutCost(3611, 10), 2);
    // Zero means there is no end and gives -1. Otherwise started days count in full: 86,401
    // seconds are 2 days.
    EXPECT_EQ(getLeftDay(0, 10), -1);
    EXPECT_EQ(getLeftDay(10, 10), 0);
    EXPECT_EQ(getLeftDay(11 + Day, 10), 2);
    // Hours are not wrapped into days: 360,125 seconds are 100 hours, 2 minutes and 5 seconds.
    EXPECT_EQ(getRepairTime(360125), "100:02:05");
    EXPECT_EQ(getRepairTimeLeft(5, 10), "00:00:00");
}

TEST(Time, TheCalendarIsLocalAlsoWhenSummerTimeBegins)
{
    // In this zone the clocks go forward on the day tested, so its midnight lies 11 hours before
    // noon and the next one 12 hours after. Arithmetic with fixed days of 86,400 seconds would
    // miss one of them.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    constexpr unsigned noon = 1'711'879'200;
    EXPECT_EQ(Strftime(noon, DateTime), "24/03/31 12:00");
    EXPECT_EQ(Strftime(GetTodayTimestamp(noon), DateTime), "24/03/31 00:00");
    EXPECT_EQ(Strftime(GetTomorrowTimestamp(noon), DateTime), "24/04/01 00:00");
    EXPECT_EQ(GetDayTimestamp(noon), 31u);
    EXPECT_EQ(GetWeekDayTimestamp(noon), 0u);
    engine::setClock(std::chrono::system_clock::time_point(std::chrono::seconds(noon) + 7ms));
    // The milliseconds are padded with spaces to three places.
    EXPECT_EQ(GetCurrentTimeWithMilliSec(), "2024/03/31 12:00:00:  7 ");
}

// A driver seeds the engine's source; the game's looks, shuffles and drops must follow it, or a play-through is not
// repeatable.
TEST(Chance, TheGamesDrawsFollowTheEnginesSeed)
{
    // Draws once through each way the game uses and once through the engine's own. A source that
    // ignored the seed would almost surely differ between the two calls.
    const auto draws = [] {
        engine::seedRandom(42);
        std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 8};
        std::ranges::shuffle(order, Utils::sharedRandomEngine());
        order.push_back(Utils::randIntInRange(0, 1'000'000));
        order.push_back(int(Utils::randFloatInRange(0, 1e6f)));
        order.push_back(engine::randomInt(0, 1'000'000));
        return order;
    };
    EXPECT_EQ(draws(), draws());
}

TEST(Strings, ReplaceSplitAndCount)
{
    // The inserted text is not searched again, or replacing "a" by "aa" would not end. An empty
    // pattern changes nothing.
    EXPECT_EQ(ReplaceString("aba", "a", "aa"), "aabaa");
    EXPECT_EQ(ReplaceString("aba", "", ""), "aba");
    EXPECT_THAT(SplitString("a::b::", "::"), ElementsAre("a", "b", ""));
    EXPECT_THAT(SplitString("ab", ""), ElementsAre("ab"));
    // The byte order mark is no character, but its three bytes count towards the length: 3 and 3
    // for あ make 6.
    EXPECT_EQ(Count("\xEF\xBB\xBFあz"), 2);
    EXPECT_EQ(ByteCount("\xEF\xBB\xBFあz", 1), 6);
    // The lead byte announces four bytes, but the string ends right after it. Counting must stop
    // at the terminator and not run on into the bytes behind.
    EXPECT_EQ(Count("z\xF0\0zzzz"), 2);
    EXPECT_EQ(ByteCount("z\xF0\0zzzz", 9), 2);
    EXPECT_EQ(Substring("あいうえ", 1, 2), "いう");
    std::string story = "あいうえおか{}きくけ";
    InsertReturnForStoryText(story, 3);
    EXPECT_EQ(story, "あいう\nえお\nか\nきくけ\n");
}

TEST(Strings, Numbers)
{
    char buffer[27] = "untouched";
    // The size must suit the type's longest value, not the one given: 4,294,967,295 takes 13
    // characters and a terminator, so 13 is refused even for 1. The 64-bit types need 27 for the
    // same reason, and a refused buffer stays as it was.
    EXPECT_STREQ(UInt32ToCommaSeparateString(buffer, 13, 1), "untouched");
    EXPECT_STREQ(UInt64ToCommaSeparateString(buffer, 26, ULLONG_MAX), "untouched");
    // This value has no positive counterpart in its type, so simply negating it would overflow.
    EXPECT_STREQ(Int64ToCommaSeparateString(buffer, 27, LLONG_MIN), "-9,223,372,036,854,775,808");
    EXPECT_STREQ(Int32ToCommaSeparateString(buffer, 15, -100000), "-100,000");
    EXPECT_EQ(zeroPaddingtring(0, 3), "000");
    EXPECT_EQ(zeroPaddingtring(1234, 3), "1234");
    EXPECT_EQ(toString(5.f), "5");
    EXPECT_EQ(toString(4'000'000'000u), "4000000000");
}

TEST(Strings, Paths)
{
    using namespace zadurodi::PathHelper;
    EXPECT_EQ(join("a/", "/b"), "a//b");
    EXPECT_EQ(join("", "b", "c"), "b/c");
    EXPECT_EQ(getDirectory("a/b/"), "a/b/");
    EXPECT_EQ(getDirectory("a/b"), "a");
    EXPECT_EQ(getFilename("a.d/b.c.png"), "b.c");
    EXPECT_EQ(getExtension("b.c.png"), "png");
}

TEST(EnabledCharacters, AreAsciiAndTheJisRepertoire)
{
    using namespace PlatformDependentCharactersHelper;
    // The counter is an int because a char16_t would wrap after 0xFFFF and the loop would not end.
    const auto countIn = [](int first, int last) {
        int count = 0;
        for (int code = first; code <= last; ++code)
            count += isCharacterEnabled(static_cast<char16_t>(code));
        return count;
    };
    EXPECT_EQ(countIn(0, 0x1F), 5);
    // The range has 96 codes; one of the two left out is the closing bracket, which the trimming
    // below removes.
    EXPECT_EQ(countIn(0x20, 0x7F), 94);
    EXPECT_EQ(countIn(0x80, 0xFFFF), 6879);
    EXPECT_EQ(countIn(0x4E00, 0x9FA0), 6355 + 1); // the kanji, and the sign 仝
    EXPECT_TRUE(isStringEnabled("[\uFF5E\uFF0D\u2225\uFFE0\uFFE1\uFFE2§¨°±´¶×÷亜熙\t"));
    EXPECT_EQ(trimPlatformDependentChars("A]\u301C\u2212\u2016¢£¬ｱ①髙😀あ"), "Aあ");
    // A sequence cut short makes the whole string invalid. Trimming then returns its input
    // unchanged, even the bracket it would otherwise drop.
    EXPECT_FALSE(isStringEnabled("a\xE3\x81"));
    EXPECT_EQ(trimPlatformDependentChars("]\xFF"), "]\xFF");
}

TEST(TouchReach, StopsAtAHiddenNodeAClosedGateOrOutsideAClippingPanel)
{
    struct Gate : engine::Node, TouchGate {
        bool isActive() const override { return open; }
        bool open = false;
    };
    using NodeHelper::touchEventReachChild;
    auto* gate = engine::make<Gate>();
    auto* panel = engine::Panel::create();
    panel->setContentSize({100, 50});
    // The panel covers x from 10 to 110 and y from 20 to 70. Its edges count as inside, so (110,
    // 70) is reached and 110.5 is not.
    panel->setPosition(10, 20);
    gate->addChild(panel);
    auto* target = engine::Node::create();
    panel->addChild(target);
    const auto at = [](float x, float y) { return engine::make<engine::Touch>(0, engine::Vec2(x, y)); };

    EXPECT_FALSE(touchEventReachChild(target, at(110, 70))) << "every node is visible, but the gate is closed";
    gate->open = true;
    EXPECT_TRUE(touchEventReachChild(target, at(500, 500))) << "a panel that does not clip lets anything through";
    panel->setClippingEnabled(true);
    EXPECT_TRUE(touchEventReachChild(target, at(110, 70))) << "the far corner is inside";
    EXPECT_FALSE(touchEventReachChild(target, at(110.5f, 30)));
    target->setVisible(false);
    EXPECT_FALSE(touchEventReachChild(target, at(50, 40)));
    EXPECT_FALSE(touchEventReachChild(nullptr, at(50, 40)));
}

TEST(UserDefault, WritesReachTheDiskAtOnceUnderTheirKeys)
{
    using Store = QVNUserDefault;
    const support::TempSave save;
    // Opens the file anew at each call, so the checks see what was written and not what the live
    // settings hold in memory.
    const auto onDisk = [] { return engine::Settings(engine::settings().path()); };
    EXPECT_EQ(Store::LoadData(Store::BgmVolume, 80), 80);
    Store::SaveData(Store::BgmVolume, 35);
    EXPECT_EQ(onDisk().get("__bgm_volume__", 0), 35);
    Store::SaveData(Store::GuildChatLastRead, "12");
    EXPECT_EQ(onDisk().get("__guild_chat_last_read__", ""s), "12");

    // Loading a key that is missing must empty the target, not leave its old bytes there.
    QVKData token("stale");
    Store::LoadData(Store::AccountToken, token);
    EXPECT_EQ(token.getSize(), 0u);
    // The zero byte in front shows that the data is stored by its length and not as text up to a
    // terminator.
    Store::SaveData(Store::AccountToken, QVKData("\0\1"s));
    EXPECT_EQ(onDisk().get("__act__", ""s), "\0\1"s);
    Store::DeleteData(Store::AccountToken);
    EXPECT_EQ(onDisk().get("__act__", "gone"s), "gone");

    // What lies past the settings, such as the equipment lists' order, is neither written nor read.
    for (const unsigned past : {Store::AssetOption + 1u, 100u}) {
        const auto unknown = static_cast<Store::QVNUserDefaultType>(past);
        Store::SaveData(unknown, 1);
        Store::SaveData(unknown, "text");
        EXPECT_FALSE(Store::SaveData(unknown, QVKData("bytes")));
        EXPECT_EQ(Store::LoadData(unknown, 2), 2);
        EXPECT_EQ(Store::LoadData(unknown, "none"s), "none");
    }
    EXPECT_EQ(onDisk().get("__equip_sort_filter__", "none"s), "none");
}

} // namespace
} // namespace QVN::Helper
