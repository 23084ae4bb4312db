/*
 * Works on bytes and finds UTF-8 character borders from lead bytes, without validating the text.
 * `Count`, `ByteCount` and `Substring` share the same stepping, so their positions agree, and the
 * line breaker builds on them. Comma-separated numbers all go through `grouped`; the buffer
 * variants add a size check and return the buffer whether or not they wrote to it.
 */
#include "game/base/StringHelper.h"

#include "platform/engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace QVN::Helper {

std::string toString(double value)
{
    // 1234567 gives 1.23457e+06, so large numbers lose digits here.
    return engine::format("%g", value);
}

namespace StringHelper {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// 13 characters of 4,294,967,295 and the terminating null.
constexpr unsigned UInt32BufferSize = 14;
// 14 characters of -2,147,483,648 and the terminating null.
constexpr unsigned Int32BufferSize = 15;
constexpr unsigned Int64BufferSize = 26;

size_t firstCharacter(std::string_view text)
{
    return text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
}

size_t nextCharacter(std::string_view text, size_t offset)
{
    // The leading one bits give the sequence length: 0xE3 is 1110 0011, so 3 bytes. ASCII has none
    // and is raised to 1, or the walk would never advance; a stray continuation byte counts as one
    // character.
    const int length = std::max(1, std::countl_one(static_cast<unsigned char>(text[offset])));
    return std::min(offset + length, text.size());
}

std::string grouped(std::string number)
{
    constexpr int GroupSize = 3;
    const int firstDigit = number.starts_with('-') ? 1 : 0;
    // Going from the right keeps the remaining positions valid: -1234567 gets commas at 5 and 2,
    // while -123456 stops at 1 so that no comma follows the sign. The index is signed because
    // short numbers start at or below zero.
    for (int position = static_cast<int>(number.size()) - GroupSize; position > firstDigit; position -= GroupSize)
        number.insert(position, ",");
    return number;
}

char* writeGrouped(char* buffer, unsigned size, unsigned minimumSize, const std::string& number)
{
    const std::string text = grouped(number);
    if (size >= minimumSize && text.size() < size)
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

} // namespace

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty string is found everywhere, so the loop would never end.
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string ReplaceString(std::string text, const std::string& from, const std::string& to)
{
    ReplaceAll(text, from, to);
    return text;
}

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    SpritString(pieces, text, delimiter);
    return pieces;
}

void SpritString(std::vector<std::string>& pieces, const std::string& text, const std::string& delimiter)
{
    size_t start = 0;
    while (!delimiter.empty()) {
        const size_t end = text.find(delimiter, start);
        if (end == std::string::npos)
            break;
        pieces.push_back(text.substr(start, end - start));
        start = end + delimiter.size();
    }
    pieces.push_back(text.substr(start));
}

int Count(const char* utf8)
{
    const std::string_view text = utf8;
    int count = 0;
    for (size_t offset = firstCharacter(text); offset < text.size(); offset = nextCharacter(text, offset))
        ++count;
    return count;
}

int ByteCount(const char* utf8, int count)
{
    const std::string_view text = utf8;
    // Zero characters still skip the mark, so `Substring` from 0 leaves it out.
    size_t offset = firstCharacter(text);
    for (; count > 0 && offset < text.size(); --count)
        offset = nextCharacter(text, offset);
    return static_cast<int>(offset);
}

std::string Substring(const char* utf8, int start, int length)
{
    const char* begin = utf8 + ByteCount(utf8, start);
    return std::string(begin, ByteCount(begin, length));
}

std::string InsertReturnForStoryText(std::string& text, int width)
{
    std::string broken;
    for (std::string& line : SplitString(ReplaceString(text, "{}", "\n"), "\n")) {
        // Each inserted line feed counts towards the next position, so continuation lines are one character shorter.
        const int step = std::max(width, 2);
        // With width 3, abcdefgh is broken at 3, 6 and 9 into abc, de, fg and h. A step of 1 would
        // land just behind the new line feed and add another without end, hence the minimum of 2.
        // A width of zero or less breaks nothing.
        for (int position = width; width > 0 && position < Count(line.c_str()); position += step)
            line.insert(ByteCount(line.c_str(), position), "\n");
        broken += line + '\n';
    }
    return text = broken;
}

std::string commaSeparated(long long value)
{
    return grouped(std::to_string(value));
}

char* UInt32ToCommaSeparateString(char* buffer, unsigned int size, unsigned int value)
{
    return writeGrouped(buffer, size, UInt32BufferSize, std::to_string(value));
}

char* UInt64ToCommaSeparateString(char* buffer, unsigned int size, unsigned long long value)
{
    return writeGrouped(buffer, size, Int64BufferSize, std::to_string(value));
}

char* Int32ToCommaSeparateString(char* buffer, unsigned int size, int value)
{
    return writeGrouped(buffer, size, Int32BufferSize, std::to_string(value));
}

char* Int64ToCommaSeparateString(char* buffer, unsigned int size, long long value)
{
    return writeGrouped(buffer, size, Int64BufferSize, std::to_string(value));
}

std::string zeroPaddingtring(int value, int width)
{
    // The width includes the minus sign: -5 at width 4 gives -005. The format would take a
    // negative width as left alignment, so it is raised to 0.
    return engine::format("%0*d", std::max(width, 0), value);
}

std::string rapidJsonToString(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace StringHelper
} // namespace QVN::Helper
