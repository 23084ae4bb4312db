#include "game/base/debug/DebugTools.h"

#include "game/base/debug/Assertion.h"
#include "platform/engine/core/Log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>

namespace {

long long nanosecondsNow()
{
    return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1);
}

} // namespace

bool zadurodi::check(bool condition, std::source_location where)
{
    if (!condition) {
        engine::logError(
            engine::format("%s function:%s line:%u", where.file_name(), where.function_name(), where.line()));
    }
    return condition;
}

void QVN::__qvn_log(_QVKLogLevel level, const char* format, ...)
{
    constexpr size_t LongestLine = 131072;
    if (level >= 0)
        return;
    std::string line(LongestLine + 1, '\0');
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);
    engine::log(engine::LogLevel::Info, line.c_str());
}

void DebugTools::ClockProcess::start()
{
    s_StartTime = nanosecondsNow();
}

long long DebugTools::ClockProcess::end()
{
    s_ElapsedTime = (nanosecondsNow() - s_StartTime) / 1000;
    return s_ElapsedTime;
}
