// Small typed values that survive a restart. Changes stay in memory until `flush` replaces the file atomically.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class Settings {
public:
    /// A string may hold any bytes.
    using Value = std::variant<bool, int, float, double, std::string>;

    /// A missing file gives an empty store. So does a damaged one, which is kept beside it as "<path>.damaged".
    explicit Settings(std::string path);

    /// `fallback` stands for a key that was never written. Numbers convert to each other, but not to or from text.
    template <class T>
    T get(const std::string& key, T fallback) const
    {
        const auto found = _values.find(key);
        if (found == _values.end())
            return fallback;
        return std::visit(
            [&]<class Stored>(const Stored& value) -> T {
                if constexpr (std::is_arithmetic_v<Stored> == std::is_arithmetic_v<T>)
                    return static_cast<T>(value);
                else
                    return fallback;
            },
            found->second);
    }

    void set(const std::string& key, Value value) { _values[key] = std::move(value); }
    void remove(const std::string& key) { _values.erase(key); }
    bool flush() const;

    const std::string& path() const { return _path; }

private:
    std::string _path;
    std::map<std::string, Value> _values;
};

/// The store in the current writable path. Main thread only.
Settings& settings();

} // namespace engine
