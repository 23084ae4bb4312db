// The glyphs of all fonts and sizes, packed into shared textures so that neighbouring labels draw in one call.
//
// It starts afresh when it is full, so labels look their glyphs up each time they draw and keep nothing.
#pragma once

#include "platform/engine/render/Texture.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Font;
struct GlyphImage;

class GlyphAtlas {
public:
    struct Glyph {
        Texture* texture = nullptr; ///< Null for a blank.
        Rect area;                  ///< Relative to the pen on the baseline.
        Rect uvs;
    };

    static GlyphAtlas& instance();

    /// Valid until the next call.
    const Glyph& get(Font& font, char32_t code, float size, float outline);

private:
    struct Key {
        const Font* font;
        char32_t code;
        float size, outline;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            return key.code ^ size_t(key.size) << 21 ^ size_t(key.outline * 2) << 30;
        }
    };

    Glyph pack(const GlyphImage& image);
    void makeRoom(int width, int height);

    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    std::vector<Ref<Texture>> _pages;
    int _x = 0, _y = 0, _shelfHeight = 0;
};

} // namespace engine
