// Times are Unix seconds of the device clock; calendar operations use the device's time zone.
#pragma once

#include <string>

namespace QVN::Helper::TimeHelper {

unsigned GetUnixTimestamp();
/// Seconds with a fractional part, despite the name.
double GetMiliUnixTimestamp();

enum FormatTypes {
    DateTime, ///< "26/12/31 23:59"
    Date      ///< "26/12/31"
};

/// Empty when the result would be longer than 127 bytes.
std::string Strftime(unsigned time, const std::string& pattern);
std::string Strftime(unsigned time, FormatTypes type);
std::string GetCurrentTimeWithMilliSec();

/// The midnights that begin and end the day of `time`.
unsigned GetTodayTimestamp(unsigned time = GetUnixTimestamp());
unsigned GetTomorrowTimestamp(unsigned time = GetUnixTimestamp());
/// The day of the month, from 1.
unsigned GetDayTimestamp(unsigned time = GetUnixTimestamp());
/// The day of the week; 0 is Sunday.
unsigned GetWeekDayTimestamp(unsigned time = GetUnixTimestamp());

/// Both ends are included; 0 leaves that end open.
bool CheckInTime(unsigned start, unsigned end, unsigned now);

/// One crystal for each started hour that is left, and at least one.
int calcRepairShortcutCost(unsigned end, unsigned now = GetUnixTimestamp());
/// Started days that are left; -1 when there is no end.
int getLeftDay(unsigned end, unsigned now = GetUnixTimestamp());
/// "01:02:05"
std::string getRepairTime(unsigned seconds);
std::string getRepairTimeLeft(unsigned end, unsigned now = GetUnixTimestamp());

/// The duration in its largest whole unit, and at least "1分".
std::string GetTimeInterval(double seconds);
std::string GetLastUpdateTime(unsigned then, unsigned now = GetUnixTimestamp());
std::string GetLastLoginTime(unsigned then);

} // namespace QVN::Helper::TimeHelper
