// The glyphs of all fonts and sizes, packed into shared textures so that neighbouring labels draw in one call.
//
// It starts afresh when it is full, so labels look their glyphs up each time they draw and keep nothing. A label
// that joins the stage has its new glyphs drawn on a worker (prepare), which its first painting then only places;
// one that is painted before the worker is done draws them itself, to the same pixels.
#pragma once

#include "platform/engine/render/Texture.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
    /// Draws on a worker those of the glyphs that are neither here nor being drawn.
    void prepare(Font& font, std::u32string_view codes, float size, float outline);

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
    /// A glyph's texels with their transparent frame, as a page takes them; no texels for a blank.
    struct Framed {
        int width = 0, height = 0;
        Vec2 origin; ///< Of its lower-left corner, from the pen on the baseline.
        std::vector<Rgba> texels;
    };

    static Framed frame(const GlyphImage& image);
    Glyph place(const Framed& framed);
    void makeRoom(int width, int height);

    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    std::unordered_set<Key, KeyHash> _drawing;       ///< On a worker.
    std::unordered_map<Key, Framed, KeyHash> _drawn; ///< By a worker, and not asked for yet.
    std::vector<Ref<Texture>> _pages;
    int _x = 0, _y = 0, _shelfHeight = 0;
};

} // namespace engine
