/*
 * Lays out a string as letter rectangles from a bitmap font and paints one quad for each. A change
 * of font or text runs the layout again, so the two may be set in either order. Drawing and the
 * ink boxes both read the stored letters and shift them up by the content height.
 */
#include "platform/engine/text/BitmapText.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/text/BitmapFontFile.h"
#include "platform/engine/text/Utf8.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Null for a file that can't be read or decoded; each case is logged in its own way.
std::shared_ptr<const BitmapFontFile> readFont(const std::string& file)
{
    const auto bytes = files().read(file);
    if (!bytes) {
        reportMiss("file", file);
        return nullptr;
    }
    std::string error;
    if (auto font = BitmapFontFile::decode(*bytes, error))
        return std::make_shared<BitmapFontFile>(std::move(*font));
    logError(file + ": " + error);
    return nullptr;
}

} // namespace

BitmapText* BitmapText::create(const std::string& text, const std::string& fontFile)
{
    BitmapText* node = make<BitmapText>();
    node->setFontFile(fontFile);
    node->setString(text);
    return node;
}

BitmapText::BitmapText()
{
    setAnchorPoint({0.5f, 0.5f});
}

void BitmapText::setFontFile(const std::string& file)
{
    _font = file.empty() ? nullptr : readFont(file);
    // The picture's path starts from the font's folder: "fonts/a.fnt" yields "fonts/". Without a
    // slash, npos + 1 wraps to 0 and the prefix is empty.
    _texture = _font ? textures().load(file.substr(0, file.rfind('/') + 1) + _font->image) : nullptr;
    layOut();
}

void BitmapText::setString(const std::string& text)
{
    _text = text;
    layOut();
}

void BitmapText::layOut()
{
    _letters.clear();
    // A texture is loaded only when there is a font, so this test covers a missing font as well.
    if (!_texture || _text.empty()) {
        setContentSize({});
        return;
    }
    const Vec2 textureSize = _texture->getSize().vec();
    Vec2 pen(0);
    float width = 0;
    int line = 0;
    for (const char32_t code : decodeUtf8(_text)) {
        if (code == U'\n') {
            pen = {0, pen.y - _font->lineHeight};
            ++line;
        }
        const auto glyph = std::ranges::find(_font->glyphs, uint32_t(code), &BitmapGlyph::code);
        if (glyph == _font->glyphs.end())
            continue;
        const Vec2 size(glyph->width, glyph->height);
        // y points up, and the rectangle starts at its lower edge. On the first line a glyph 10
        // high with offset 3 starts at -13 and ends at -3.
        _letters.push_back({Rect(pen + Vec2(glyph->offsetX, -size.y - glyph->offsetY), Size(size)),
                            Rect(Vec2(glyph->x, glyph->y) / textureSize, Size(size / textureSize)), line});
        pen.x += glyph->advance;
        width = std::max(width, pen.x);
    }
    // The pen is at or below 0: two lines of height 20 leave it at -20, giving 20 + 20 = 40. A
    // trailing line break therefore adds a line.
    setContentSize({width, _font->lineHeight - pen.y});
}

std::vector<Rect> BitmapText::getInkLines() const
{
    const Vec2 top(0, getContentSize().height);
    std::vector<Rect> lines;
    int line = -1;
    for (const Letter& letter : _letters) {
        const Rect area(top + letter.area.origin, letter.area.size);
        if (letter.line != std::exchange(line, letter.line))
            lines.push_back(area);
        else
            lines.back() = lines.back().united(area);
    }
    return lines;
}

void BitmapText::draw(Renderer& renderer, const Mat4& transform)
{
    const Vec2 top(0, getContentSize().height);
    for (const Letter& letter : _letters) {
        // The tint is read here and not stored with the letters, so a colour change needs no new
        // layout.
        const Quad quad =
            Quad::of({top + letter.area.origin, letter.area.size}, letter.uvs, getDisplayedRgba().premultiplied());
        renderer.drawQuad({_texture, BlendFunc::Premultiplied}, quad, transform, getGlobalZOrder());
    }
}

} // namespace engine
