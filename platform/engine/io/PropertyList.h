// The XML property lists that describe particles and sprite sheets: <plist><dict> with <key> and value pairs, where a
// value is <string>, <real>, <integer>, <true/>, <false/> or another <dict>.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PropertyList {
    std::string key;
    std::string text;
    std::vector<PropertyList> entries;

    /// Nothing, and an error that names the file, when it is missing or malformed.
    static std::optional<PropertyList> load(const std::string& file);

    const PropertyList* find(std::string_view name) const;
    std::string string(std::string_view name) const;
    float number(std::string_view name, float fallback = 0) const;
};

} // namespace engine
