/*
 * Draws glyphs once and packs them into shared square texture pages, remembering where each one
 * lies. A font image passes through frame, which adds the border and premultiplies the texels, and
 * then through place, which uploads it at the current shelf position. get does both on demand,
 * while prepare has a worker do the drawing and framing and leaves the texels in _drawn for a
 * later get to place. Pages and the entries that point into them are dropped together.
 */
#include "platform/engine/text/GlyphAtlas.h"

#include "platform/engine/io/TaskPool.h"
#include "platform/engine/text/Font.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int PageSide = 1024;
constexpr size_t MaxPages = 6;
/// Transparent pixels round each glyph, so that filtering never reaches a neighbour.
constexpr int Border = 1;
/// A few screens' worth of glyphs drawn ahead, some megabytes.
constexpr size_t MaxDrawnAhead = 1024;

// The outline counts on both sides: size 1000 with outline 12 comes to 1024 and is refused. This
// is only an estimate; frame checks the real image.
bool isDrawable(float size, float outline)
{
    return size >= 1 && size + 2 * outline < PageSide;
}

} // namespace

GlyphAtlas& GlyphAtlas::instance()
{
    // Never destroyed: the GL context may be gone by then.
    static auto& atlas = *new GlyphAtlas;
    return atlas;
}

const GlyphAtlas::Glyph& GlyphAtlas::get(Font& font, char32_t code, float size, float outline)
{
    const Key key{&font, code, size, outline};
    if (const auto found = _glyphs.find(key); found != _glyphs.end())
        return found->second;
    Glyph glyph;
    if (const auto drawn = _drawn.find(key); drawn != _drawn.end()) {
        glyph = place(drawn->second);
        _drawn.erase(drawn);
    } else if (isDrawable(size, outline)) {
        glyph = place(frame(font.render(code, size, outline)));
    }
    // Stored after place, which may empty the map. Blanks and refused sizes are stored too, so
    // they are not tried again.
    return _glyphs[key] = glyph;
}

void GlyphAtlas::prepare(Font& font, std::u32string_view codes, float size, float outline)
{
    if (!isDrawable(size, outline))
        return;
    struct Wanted {
        Key key;
        Font::Shape shape;
    };
    std::vector<Wanted> wanted;
    for (const char32_t code : codes) {
        const Key key{&font, code, size, outline};
        // The insert comes last, so a key is marked only when it is really queued. It also drops
        // repeats: "aab" queues two glyphs.
        if (!_glyphs.contains(key) && !_drawn.contains(key) && _drawing.insert(key).second)
            wanted.push_back({key, font.shapeOf(code)});
    }
    if (wanted.empty())
        return;
    auto framed = std::make_shared<std::vector<Framed>>();
    // The first function works only on what it captured; the atlas's maps change in the second.
    tasks().enqueue(
        TaskPool::Queue::General,
        [wanted, framed] {
            for (const Wanted& glyph : wanted)
                framed->push_back(frame(Font::renderApart(glyph.shape, glyph.key.size, glyph.key.outline)));
        },
        [this, wanted, framed] {
            // Glyphs drawn ahead for labels that never painted them are let go rather than kept without end.
            if (_drawn.size() > MaxDrawnAhead)
                _drawn.clear();
            for (size_t index = 0; index < wanted.size(); ++index) {
                const Key& key = wanted[index].key;
                _drawing.erase(key);
                // get may have drawn the glyph itself in the meantime, and then the worker's copy
                // is dropped.
                if (index < framed->size() && !_glyphs.contains(key))
                    _drawn.try_emplace(key, std::move((*framed)[index]));
            }
        });
}

GlyphAtlas::Framed GlyphAtlas::frame(const GlyphImage& image)
{
    Framed framed{image.width + 2 * Border, image.height + 2 * Border, {}, {}};
    if (image.coverage.empty() || framed.width > PageSide || framed.height > PageSide)
        return {};
    // With top 9 and height 12 the framed height is 14 and the lower edge 9 + 1 - 14 = -4: three
    // below the baseline and one of border.
    framed.origin = Vec2(image.left - Border, image.top + Border - framed.height);
    framed.texels.assign(size_t(framed.width) * framed.height, Rgba(0, 0, 0, 0));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            framed.texels[(y + Border) * framed.width + x + Border] =
                Rgba(Color::White, image.coverage[y * image.width + x]).premultiplied();
    }
    return framed;
}

GlyphAtlas::Glyph GlyphAtlas::place(const Framed& framed)
{
    if (framed.texels.empty())
        return {};
    makeRoom(framed.width, framed.height);
    _pages.back()->update(_x, _y, framed.width, framed.height, framed.texels.data());

    const Glyph glyph{_pages.back(), Rect(framed.origin, Size(framed.width, framed.height)),
                      Rect(Vec2(_x, _y) / float(PageSide), Size(framed.width, framed.height) * (1.f / PageSide))};
    _x += framed.width;
    _shelfHeight = std::max(_shelfHeight, framed.height);
    return glyph;
}

void GlyphAtlas::makeRoom(int width, int height)
{
    // A full shelf is closed and the next one starts above its tallest glyph.
    if (_x + width > PageSide) {
        _y += _shelfHeight;
        _x = _shelfHeight = 0;
    }
    if (!_pages.empty() && _y + height <= PageSide)
        return;
    if (_pages.size() == MaxPages) {
        _pages.clear();
        // The entries hold plain pointers to the pages, so they must go with them. _drawn may
        // stay, as it holds texels and no positions.
        _glyphs.clear();
    }
    _pages.emplace_back(Texture::create(PageSide, PageSide, Texture::Format::Rgba8, nullptr));
    _x = _y = _shelfHeight = 0;
}

} // namespace engine
