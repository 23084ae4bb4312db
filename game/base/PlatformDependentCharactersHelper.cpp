/*
 * Decides which characters a text may hold by looking up its UTF-16 units in a table. The table is
 * built once, by converting the positions of a character grid from code page 932. Texts are
 * converted from UTF-8 for the lookup, and back after trimming.
 */
#include "game/base/PlatformDependentCharactersHelper.h"

#include "game/base/Noncopyable.h"
#include "platform/engine/core/Log.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <optional>
#include <string_view>

#include <iconv.h>

namespace QVN::Helper::PlatformDependentCharactersHelper {
namespace {

constexpr const char* Utf8 = "UTF-8";
// Naming the byte order keeps iconv from writing a byte order mark, which would count as a
// character.
constexpr const char* Utf16 = "UTF-16LE";

class Converter : zadurodi::Noncopyable {
public:
    Converter(const char* from, const char* to) : _handle(iconv_open(to, from))
    {
        if (!isOpen())
            engine::logError(engine::format("the C library cannot convert %s to %s", from, to));
    }

    ~Converter()
    {
        if (isOpen())
            iconv_close(_handle);
    }

    // All or nothing: invalid or incomplete input gives no value. The text is taken by copy
    // because iconv wants a writable pointer.
    template <class To, class From>
    std::optional<To> convert(From text)
    {
        // The worst case is one UTF-16 unit that becomes three UTF-8 bytes. In the other direction
        // a byte gives at most one unit.
        constexpr size_t MostUnitsPerUnit = 3;
        To result(text.size() * MostUnitsPerUnit, 0);
        auto* in = reinterpret_cast<char*>(text.data());
        auto* out = reinterpret_cast<char*>(result.data());
        size_t inLeft = text.size() * sizeof text[0];
        size_t outLeft = result.size() * sizeof result[0];
        if (!isOpen() || iconv(_handle, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            return std::nullopt;
        // What iconv leaves is counted in bytes. A two-byte UTF-8 character reserves 6 units, or
        // 12 bytes; 10 bytes stay unused, so 6 - 5 = 1 unit is kept.
        result.resize(result.size() - outLeft / sizeof result[0]);
        return result;
    }

private:
    bool isOpen() const { return _handle != reinterpret_cast<iconv_t>(-1); }

    iconv_t _handle;
};

/// The Shift JIS bytes of a position in the standard's 94 x 94 grid, both counted from 1.
std::string shiftJisOf(int row, int cell)
{
    // Two rows share a lead byte. Row 16, cell 1 gives 8 + 0x80 = 0x88 and 1 + 0x9E = 0x9F. In odd
    // rows the trail byte skips 0x7F: cell 63 gives 0x7E and cell 64 gives 0x80.
    const int lead = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
    const int trail = row % 2 == 0 ? cell + 0x9E : cell + (cell <= 63 ? 0x3F : 0x40);
    return {static_cast<char>(lead), static_cast<char>(trail)};
}

using Repertoire = std::bitset<0x10000>;

Repertoire makeRepertoire()
{
    constexpr int LastRow = 84;
    constexpr int LastCell = 94;
    constexpr int VendorRow = 13; // circled digits and the like: in the code page, but not in the standard

    Repertoire enabled;
    for (const char space : std::string_view("\t\n\v\f\r"))
        enabled.set(space);
    for (char ascii = ' '; ascii <= '~'; ++ascii)
        enabled.set(ascii, ascii != ']');

    Converter codePage("CP932", Utf16);
    for (int row = 1; row <= LastRow; ++row) {
        for (int cell = 1; cell <= LastCell && row != VendorRow; ++cell) {
            // Positions without a character fail to convert and stay disabled.
            if (const auto character = codePage.convert<std::u16string>(shiftJisOf(row, cell)))
                enabled.set(character->front());
        }
    }
    return enabled;
}

std::optional<std::u16string> toUtf16(const std::string& utf8)
{
    return Converter(Utf8, Utf16).convert<std::u16string>(utf8);
}

} // namespace

bool isCharacterEnabled(char16_t character)
{
    // Built on the first call and kept, since filling it takes thousands of conversions. Its size
    // covers each value of a char16_t.
    static const Repertoire enabled = makeRepertoire();
    return enabled[character];
}

bool isStringEnabled(const std::string& utf8)
{
    const auto units = toUtf16(utf8);
    // An empty text passes.
    return units && std::ranges::all_of(*units, isCharacterEnabled);
}

std::string trimPlatformDependentChars(const std::string& utf8)
{
    auto units = toUtf16(utf8);
    if (!units)
        return utf8;
    // Characters outside the 16-bit range are two surrogate units; neither is in the table, so
    // both go and no half is left behind.
    std::erase_if(*units, std::not_fn(isCharacterEnabled));
    return Converter(Utf16, Utf8).convert<std::string>(*units).value_or(utf8);
}

} // namespace QVN::Helper::PlatformDependentCharactersHelper
