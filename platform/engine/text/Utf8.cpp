/*
 * Converts text between UTF-8 bytes and code points. Decoding calls takeCode until nothing is
 * left, which ends because each call removes at least one byte.
 */
#include "platform/engine/text/Utf8.h"

#include <bit>

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
// Indexed by length in bytes: the smallest code that needs that many. Decoding refuses longer
// forms than needed by it, and encoding counts the following bytes with it.
constexpr char32_t FirstCodeOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

char32_t takeCode(std::string_view& text)
{
    const unsigned char lead = text.front();
    text.remove_prefix(1);
    // The leading ones give the length: 0xE3 has three. A single one marks a following byte
    // without its lead.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return Replacement;

    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte stays in the text and starts the next code: E3 41 gives U+FFFD and
        // then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return Replacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < FirstCodeOfLength[length] || code > 0x10FFFF || surrogate ? Replacement : code;
}

} // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string codes;
    while (!text.empty())
        codes += takeCode(text);
    return codes;
}

std::string encodeUtf8(std::u32string_view text)
{
    constexpr unsigned char Leads[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    for (char32_t code : text) {
        int following =
            (code >= FirstCodeOfLength[2]) + (code >= FirstCodeOfLength[3]) + (code >= FirstCodeOfLength[4]);
        // U+3042 has two following bytes and becomes E3 81 82.
        bytes += char(Leads[following] | code >> 6 * following);
        while (following-- > 0)
            bytes += char(0x80 | (code >> 6 * following & 0x3F));
    }
    return bytes;
}

} // namespace engine
