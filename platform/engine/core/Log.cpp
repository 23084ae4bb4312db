/*
 * Keeps the sink and the list of misses behind one mutex. `reportMiss` stores a kind and name once
 * and warns through `log`. `takeMisses` empties the list, after which the same miss is stored and
 * warned about again.
 */
#include "platform/engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::function<void(LogLevel, std::string_view)> sink;
    std::vector<Miss> misses;
};

// Never destroyed: threads and static destructors may log to the very end.
State& state()
{
    static State& instance = *new State;
    return instance;
}

} // namespace

std::string format(const char* pattern, ...)
{
    va_list arguments, again;
    va_start(arguments, pattern);
    // The measuring pass uses up its argument list, so the writing pass needs a copy.
    va_copy(again, arguments);
    // A failed measurement is negative and becomes an empty text.
    std::string text(std::max(0, std::vsnprintf(nullptr, 0, pattern, arguments)), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    va_end(arguments);
    return text;
}

void log(LogLevel level, std::string_view message)
{
    std::unique_lock lock(state().mutex);
    if (const auto sink = state().sink) {
        // The sink runs on a copy and unlocked, so it may itself log or replace the sink without a
        // deadlock. Several threads can therefore be inside it at once.
        lock.unlock();
        sink(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A view need not end in a null, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void setLogSink(std::function<void(LogLevel, std::string_view)> sink)
{
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void reportMiss(std::string_view kind, std::string_view name)
{
    const Miss miss{std::string(kind), std::string(name)};
    {
        std::lock_guard lock(state().mutex);
        if (std::ranges::find(state().misses, miss) != state().misses.end())
            return;
        state().misses.push_back(miss);
    }
    // Outside the locked block, because `log` takes the same mutex.
    logWarning("missing " + miss.kind + ": " + miss.name);
}

std::vector<Miss> takeMisses()
{
    std::lock_guard lock(state().mutex);
    return std::exchange(state().misses, {});
}

} // namespace engine
