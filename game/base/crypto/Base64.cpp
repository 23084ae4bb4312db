#include "game/base/crypto/Base64.h"

#include <string_view>

namespace Base64 {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int DigitBits = 6;
constexpr int ByteBits = 8;
constexpr unsigned DigitMask = (1 << DigitBits) - 1;

} // namespace

std::string encode(const std::vector<unsigned char>& bytes)
{
    std::string text;
    unsigned bits = 0;
    int count = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << ByteBits | byte;
        for (count += ByteBits; count >= DigitBits; count -= DigitBits)
            text += Alphabet[bits >> (count - DigitBits) & DigitMask];
    }
    if (count > 0)
        text += Alphabet[bits << (DigitBits - count) & DigitMask];
    while (text.size() % 4 != 0)
        text += '=';
    return text;
}

std::vector<unsigned char> decode(const std::string& text)
{
    std::vector<unsigned char> bytes;
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const size_t digit = Alphabet.find(c);
        if (digit == Alphabet.npos)
            break;
        bits = bits << DigitBits | static_cast<unsigned>(digit);
        count += DigitBits;
        if (count >= ByteBits) {
            count -= ByteBits;
            bytes.push_back(static_cast<unsigned char>(bits >> count));
        }
    }
    return bytes;
}

} // namespace Base64
