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

inline uint32_t startOfDay(uint32_t time)
{
    std::tm parts = localTime(time);
    parts.tm_hour = parts.tm_min = parts.tm_sec = 0;
    parts.tm_isdst = -1;
    return static_cast<uint32_t>(std::mktime(&parts));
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
