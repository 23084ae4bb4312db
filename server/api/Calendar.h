// Days begin at local midnight, as they do for the client.
#pragma once

#include <cstdint>
#include <ctime>

namespace server::api {

inline constexpr uint32_t Hour = 60 * 60;
inline constexpr uint32_t Day = 24 * Hour;

inline std::tm localTime(uint32_t time)
{
    const std::time_t seconds = time;
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

inline uint32_t findStartOfDay(uint32_t time)
{
    std::tm parts = localTime(time);
    parts.tm_hour = parts.tm_min = parts.tm_sec = 0;
    parts.tm_isdst = -1;
    return static_cast<uint32_t>(std::mktime(&parts));
}

/// mktime reads the zone's file again each time, which cost every request a tenth of its work: each thread keeps the
/// day that it found last, from its start to the next day's. A day is 23 to 25 hours long, so that 26 hours after its
/// start always lie in the next.
inline uint32_t startOfDay(uint32_t time)
{
    thread_local uint32_t start = 1, end = 0;
    if (time < start || time >= end) {
        start = findStartOfDay(time);
        end = findStartOfDay(start + Day + 2 * Hour);
    }
    return start;
}

/// Differs from one calendar month to the next.
inline uint32_t monthOf(uint32_t time)
{
    const std::tm parts = localTime(time);
    return parts.tm_year * 12 + parts.tm_mon;
}

/// For any row with a term; a bound of 0 is open.
bool isInTerm(const auto& row, uint32_t now)
{
    return row.term_from <= now && (row.term_to == 0 || now <= row.term_to);
}

} // namespace server::api
