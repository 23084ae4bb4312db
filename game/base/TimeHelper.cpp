#include "game/base/TimeHelper.h"

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>

namespace QVN::Helper::TimeHelper {
namespace {

constexpr unsigned Minute = 60;
constexpr unsigned Hour = 60 * Minute;
constexpr unsigned Day = 24 * Hour;
constexpr unsigned Year = 365 * Day;
constexpr unsigned OnlineWindow = 10 * Minute;
constexpr unsigned LongAbsence = 14 * Day;

std::tm localTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

unsigned midnight(unsigned time, int daysLater)
{
    std::tm local = localTime(time);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_mday += daysLater;
    // Summer time may begin or end between `time` and that midnight.
    local.tm_isdst = -1;
    return static_cast<unsigned>(std::mktime(&local));
}

unsigned secondsBetween(unsigned from, unsigned to)
{
    return to > from ? to - from : 0;
}

int startedUnits(unsigned seconds, unsigned unit)
{
    return static_cast<int>(seconds / unit + (seconds % unit != 0 ? 1 : 0));
}

} // namespace

unsigned GetUnixTimestamp()
{
    return static_cast<unsigned>(engine::unixTime());
}

double GetMiliUnixTimestamp()
{
    return std::chrono::duration<double>(engine::now().time_since_epoch()).count();
}

std::string Strftime(unsigned time, const std::string& pattern)
{
    const std::tm local = localTime(time);
    char text[128];
    return {text, std::strftime(text, sizeof text, pattern.c_str(), &local)};
}

std::string Strftime(unsigned time, FormatTypes type)
{
    static const std::map<FormatTypes, std::string> patterns{{DateTime, "%y/%m/%d %H:%M"}, {Date, "%y/%m/%d"}};
    return Strftime(time, patterns.at(type));
}

std::string GetCurrentTimeWithMilliSec()
{
    const auto milliseconds = engine::now().time_since_epoch() / std::chrono::milliseconds(1);
    return Strftime(static_cast<unsigned>(milliseconds / 1000), "%Y/%m/%d %H:%M:%S") +
           engine::format(":%3d ", static_cast<int>(milliseconds % 1000));
}

unsigned GetTodayTimestamp(unsigned time)
{
    return midnight(time, 0);
}

unsigned GetTomorrowTimestamp(unsigned time)
{
    return midnight(time, 1);
}

unsigned GetDayTimestamp(unsigned time)
{
    return localTime(time).tm_mday;
}

unsigned GetWeekDayTimestamp(unsigned time)
{
    return localTime(time).tm_wday;
}

bool CheckInTime(unsigned start, unsigned end, unsigned now)
{
    return now >= start && (end == 0 || now <= end);
}

int calcRepairShortcutCost(unsigned end, unsigned now)
{
    return std::max(1, startedUnits(secondsBetween(now, end), Hour));
}

int getLeftDay(unsigned end, unsigned now)
{
    return end == 0 ? -1 : startedUnits(secondsBetween(now, end), Day);
}

std::string getRepairTime(unsigned seconds)
{
    return engine::format("%02u:%02u:%02u", seconds / Hour, seconds % Hour / Minute, seconds % Minute);
}

std::string getRepairTimeLeft(unsigned end, unsigned now)
{
    return getRepairTime(secondsBetween(now, end));
}

std::string GetTimeInterval(double seconds)
{
    const auto in = [seconds](unsigned unit, const char* name) {
        return std::to_string(static_cast<long long>(seconds / unit)) + name;
    };
    if (seconds < Minute)
        return "1分";
    if (seconds < Hour)
        return in(Minute, "分");
    if (seconds < Day)
        return in(Hour, "時間");
    return seconds < Year ? in(Day, "日") : in(Year, "年");
}

std::string GetLastUpdateTime(unsigned then, unsigned now)
{
    return GetTimeInterval(secondsBetween(then, now)) + "前";
}

std::string GetLastLoginTime(unsigned then)
{
    const unsigned absence = secondsBetween(then, GetUnixTimestamp());
    if (absence <= OnlineWindow)
        return "オンライン";
    return absence >= LongAbsence ? "2週間以上前" : GetTimeInterval(absence) + "前";
}

} // namespace QVN::Helper::TimeHelper
