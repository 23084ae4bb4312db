#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace QVN::View {

/// The settings that a layout keeps as a JSON object in the name of a placeholder's first child. A missing placeholder
/// or a name that is no object has no keys. Numbers may be written as texts; a value of another kind reads as 0 or "".
class PlaceholderParams {
public:
    explicit PlaceholderParams(const engine::Node* placeholder);

    std::optional<std::string> text(const std::string& key) const { return read(key, &Value::text); }
    std::optional<float> number(const std::string& key) const { return read(key, &Value::number); }
    std::optional<int32_t> integer(const std::string& key) const { return read(key, &Value::integer); }
    std::optional<uint32_t> count(const std::string& key) const { return read(key, &Value::count); }

private:
    struct Value {
        std::string text;
        float number = 0;
        int32_t integer = 0;
        uint32_t count = 0;
    };

    template <class T>
    std::optional<T> read(const std::string& key, T Value::*reading) const
    {
        const auto found = _values.find(key);
        return found == _values.end() ? std::nullopt : std::optional(found->second.*reading);
    }

    std::map<std::string, Value> _values;
};

} // namespace QVN::View
