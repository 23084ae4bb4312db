// The process log, and the count of misses.
//
// The game forgives a missing child, file, frame, clip, motion or cue, so such a gap would never show. Whatever looks
// one up reports a failure here, and journeys fail on it. All functions are thread-safe.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

void log(LogLevel level, std::string_view message);
inline void logWarning(std::string_view message)
{
    log(LogLevel::Warning, message);
}
inline void logError(std::string_view message)
{
    log(LogLevel::Error, message);
}

/// Sends the log somewhere other than standard error; an empty function restores that.
void setLogSink(std::function<void(LogLevel, std::string_view)> sink);

struct Miss {
    std::string kind; ///< "child", "file", "frame", "clip", "motion", "cue", "reader", ...
    std::string name;
    bool operator==(const Miss&) const = default;
};

void reportMiss(std::string_view kind, std::string_view name);

/// The distinct misses since the last call.
std::vector<Miss> takeMisses();

} // namespace engine
