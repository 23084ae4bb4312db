// Aids for development: a log function, a stopwatch and a store for debug values. Main thread only.
#pragma once

#include "game/base/Singleton.h"

#include <map>
#include <string>

namespace QVN {

/// Only negative levels are printed.
using _QVKLogLevel = int;
[[gnu::format(printf, 2, 3)]] void __qvn_log(_QVKLogLevel level, const char* format, ...);

} // namespace QVN

namespace DebugTools {

struct ClockProcess {
    static void start();
    /// Microseconds since `start`.
    static long long end();

    static inline long long s_StartTime = 0;   ///< Nanoseconds.
    static inline long long s_ElapsedTime = 0; ///< What `end` last returned.
};

} // namespace DebugTools

/// Registering a key again keeps its first value. An unknown key reads as empty, zero or false.
class DebugDataManager : public QVN::Helper::Singleton<DebugDataManager> {
public:
    void registerString(const std::string& key, const std::string& value) { _strings.emplace(key, value); }
    void registerInt(const std::string& key, int value) { _ints.emplace(key, value); }
    void registerFloat(const std::string& key, float value) { _floats.emplace(key, value); }
    void registerBool(const std::string& key, bool value) { _bools.emplace(key, value); }

    std::string getString(const std::string& key) const { return _valueIn(_strings, key); }
    int getInt(const std::string& key) const { return _valueIn(_ints, key); }
    float getFloat(const std::string& key) const { return _valueIn(_floats, key); }
    bool getBool(const std::string& key) const { return _valueIn(_bools, key); }

    void removeString(const std::string& key) { _strings.erase(key); }
    void removeInt(const std::string& key) { _ints.erase(key); }
    void removeFloat(const std::string& key) { _floats.erase(key); }
    void removeBool(const std::string& key) { _bools.erase(key); }

    void clear() { *this = {}; }

private:
    template <class T>
    static T _valueIn(const std::map<std::string, T>& values, const std::string& key)
    {
        const auto found = values.find(key);
        return found == values.end() ? T() : found->second;
    }

    std::map<std::string, std::string> _strings;
    std::map<std::string, int> _ints;
    std::map<std::string, float> _floats;
    std::map<std::string, bool> _bools;
};
