#include "platform/rooms/JString.h"

#include <bit>
#include <cstdint>

namespace ExitGames::Common {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

bool isScalarValue(char32_t code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

char32_t takeCharacter(std::string_view& rest)
{
    const auto lead = static_cast<uint8_t>(rest.front());
    rest.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return kReplacement;

    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (rest.empty() || (rest.front() & 0xC0) != 0x80)
            return kReplacement;
        code = code << 6 | (rest.front() & 0x3F);
        rest.remove_prefix(1);
    }
    return code >= kSmallestOfLength[length] && isScalarValue(code) ? code : kReplacement;
}

void appendCharacter(std::string& utf8, char32_t code)
{
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
        return;
    }
    const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    int shift = 6 * (length - 1);
    utf8 += static_cast<char>(0xFF00 >> length | code >> shift);
    while ((shift -= 6) >= 0)
        utf8 += static_cast<char>(0x80 | (code >> shift & 0x3F));
}

} // namespace

JString JString::fromUtf8(std::string_view utf8)
{
    std::wstring text;
    while (!utf8.empty())
        text += static_cast<wchar_t>(takeCharacter(utf8));
    return JString(std::move(text));
}

std::string JString::toUtf8() const
{
    std::string utf8;
    for (const char32_t code : _text)
        appendCharacter(utf8, isScalarValue(code) ? code : kReplacement);
    return utf8;
}

} // namespace ExitGames::Common
