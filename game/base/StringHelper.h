// Text helpers. Texts are UTF-8, and "characters" are code points.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <rapidjson/fwd.h>

namespace QVN::Helper {

/// Decimal text; fractions get six significant digits and no trailing zeros.
std::string toString(double value);
template <class T>
std::string toString(T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return toString(static_cast<double>(value));
    else
        return std::to_string(value);
}

namespace StringHelper {

/// Inserted text is not searched again. An empty `from` changes nothing.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);
std::string ReplaceString(std::string text, const std::string& from, const std::string& to);

/// Always at least one piece; a trailing delimiter gives an empty last one.
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter);
/// Appends the pieces to `pieces`.
void SpritString(std::vector<std::string>& pieces, const std::string& text, const std::string& delimiter);

// A leading byte-order mark is no character, and a sequence that is cut short is one.
int Count(const char* utf8);
/// The offset just after the first `count` characters.
int ByteCount(const char* utf8, int count);
std::string Substring(const char* utf8, int start, int length);

/// Turns "{}" into line feeds, breaks long lines and ends each line with a line feed. Changes `text` and returns it.
std::string InsertReturnForStoryText(std::string& text, int width);

/// "-1,234,567"
std::string commaSeparated(long long value);
// These leave a buffer untouched that is too small for their type's range, or for the value.
char* UInt32ToCommaSeparateString(char* buffer, unsigned int size, unsigned int value);
char* UInt64ToCommaSeparateString(char* buffer, unsigned int size, unsigned long long value);
char* Int32ToCommaSeparateString(char* buffer, unsigned int size, int value);
char* Int64ToCommaSeparateString(char* buffer, unsigned int size, long long value);

std::string zeroPaddingtring(int value, int width);

/// Compact JSON text of a value or document.
std::string rapidJsonToString(const rapidjson::Value& value);

} // namespace StringHelper
} // namespace QVN::Helper
