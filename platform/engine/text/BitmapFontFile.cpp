/*
 * Converts a bitmap font to tagged bytes and back through the shared flat coder, which learns the
 * members of each struct from the field lists here.
 */
#include "platform/engine/text/BitmapFontFile.h"

#include "platform/engine/core/FlatFile.h"

namespace engine {

template <>
struct FlatFields<BitmapGlyph> {
    static void list(auto& r, auto& fields)
    {
        fields(r.code, r.x, r.y, r.width, r.height, r.offsetX, r.offsetY, r.advance);
    }
};

template <>
struct FlatFields<BitmapFontFile> {
    static void list(auto& r, auto& fields) { fields(r.image, r.lineHeight, r.glyphs); }
};

constexpr std::string_view Tag = "VBF1";

std::string BitmapFontFile::encode() const
{
    return flat::encode(Tag, *this);
}

std::optional<BitmapFontFile> BitmapFontFile::decode(std::string_view bytes, std::string& error)
{
    return flat::decode<BitmapFontFile>(Tag, bytes, error, [](const BitmapFontFile& font) {
        // Layout needs a positive line height to step down and a picture to load; an empty glyph
        // list is accepted.
        flat::Reader::require(font.lineHeight > 0 && !font.image.empty(), "the font has no line height or no picture");
    });
}

} // namespace engine
