#include "platform/engine/text/GlyphAtlas.h"

#include "platform/engine/text/Font.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int PageSide = 1024;
constexpr size_t MaxPages = 6;
/// Transparent pixels round each glyph, so that filtering never reaches a neighbour.
constexpr int Border = 1;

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
    const bool drawable = size >= 1 && size + 2 * outline < PageSide;
    const Glyph glyph = drawable ? pack(font.render(code, size, outline)) : Glyph{};
    return _glyphs[key] = glyph;
}

GlyphAtlas::Glyph GlyphAtlas::pack(const GlyphImage& image)
{
    const int width = image.width + 2 * Border;
    const int height = image.height + 2 * Border;
    if (image.coverage.empty() || width > PageSide || height > PageSide)
        return {};

    std::vector<Rgba> pixels(width * height, Rgba(0, 0, 0, 0));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            pixels[(y + Border) * width + x + Border] =
                Rgba(Color::White, image.coverage[y * image.width + x]).premultiplied();
    }
    makeRoom(width, height);
    _pages.back()->update(_x, _y, width, height, pixels.data());

    const Glyph glyph{_pages.back(), Rect(image.left - Border, image.top + Border - height, width, height),
                      Rect(Vec2(_x, _y) / float(PageSide), Size(width, height) * (1.f / PageSide))};
    _x += width;
    _shelfHeight = std::max(_shelfHeight, height);
    return glyph;
}

void GlyphAtlas::makeRoom(int width, int height)
{
    if (_x + width > PageSide) {
        _y += _shelfHeight;
        _x = _shelfHeight = 0;
    }
    if (!_pages.empty() && _y + height <= PageSide)
        return;
    if (_pages.size() == MaxPages) {
        _pages.clear();
        _glyphs.clear();
    }
    const std::vector<Rgba> blank(PageSide * PageSide, Rgba(0, 0, 0, 0));
    _pages.emplace_back(Texture::create(PageSide, PageSide, Texture::Format::Rgba8, blank.data()));
    _x = _y = _shelfHeight = 0;
}

} // namespace engine
