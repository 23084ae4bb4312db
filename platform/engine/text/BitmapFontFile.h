// A bitmap font (".fnt") as plain data: where each character lies in one picture. The content builder shares it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BitmapGlyph {
    uint32_t code = 0;                           ///< Unicode.
    int32_t x = 0, y = 0, width = 0, height = 0; ///< In the picture's pixels, from its upper-left corner.
    int32_t offsetX = 0, offsetY = 0;            ///< Right of the pen and down from the line's top.
    int32_t advance = 0;
    bool operator==(const BitmapGlyph&) const = default;
};

struct BitmapFontFile {
    std::string image; ///< Relative to the font file's folder.
    int32_t lineHeight = 0;
    std::vector<BitmapGlyph> glyphs;

    std::string encode() const;
    /// Empty, with the reason in `error`, for anything but a whole and consistent file.
    static std::optional<BitmapFontFile> decode(std::string_view bytes, std::string& error);
    bool operator==(const BitmapFontFile&) const = default;
};

} // namespace engine
