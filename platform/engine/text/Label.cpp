/*
 * Breaks text into lines, measures them and paints their glyphs from the atlas. Setters that can
 * change the size end in layOut, which rebuilds _lines and _box and asks for the glyphs ahead of
 * time. Painting, the ink boxes and the caret position then read that result through
 * shownLineCount and lineTopLeft, so they agree on where a line is. A line is a range of indices
 * into _codes, so new codes must be followed by a new layout before anything reads _lines.
 */
#include "platform/engine/text/Label.h"

#include "platform/engine/core/ColorMath.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/GlyphAtlas.h"
#include "platform/engine/text/LineBreak.h"
#include "platform/engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

Label* Label::create(const std::string& text, const std::string& font, float fontSize, Size dimensions, TextAlign align,
                     VerticalAlign verticalAlign)
{
    Label* label = make<Label>();
    label->setFontName(font);
    label->setFontSize(fontSize);
    label->setDimensions(dimensions);
    label->setAlignment(align, verticalAlign);
    // Set last, so that the setters before it lay out an empty text.
    label->setString(text);
    return label;
}

Label::Label() : _font(&Font::named({}))
{
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text)
{
    if (text == _text)
        return;
    _text = text;
    _codes = decodeUtf8(text);
    layOut();
}

void Label::setFontName(const std::string& font)
{
    _fontName = font;
    _font = &Font::named(font);
    layOut();
}

void Label::setFontSize(float size)
{
    _fontSize = std::max(0.f, size);
    layOut();
}

void Label::setLineHeight(float height)
{
    _lineHeight = height;
    layOut();
}

float Label::getLineHeight() const
{
    return _lineHeight > 0 ? _lineHeight : Font::lineHeight(_fontSize);
}

// The outline is not part of the size, so nothing is laid out again. The atlas keys glyphs by
// outline width, though, so a new width needs glyphs of its own.
void Label::setOutline(Rgba color, float width)
{
    _outlineColor = color;
    _outlineWidth = width;
    prepareGlyphs();
}

void Label::setDimensions(Size dimensions)
{
    _dimensions = dimensions;
    layOut();
}

// The lines and the box do not depend on the alignment; lineTopLeft reads it each time it is
// asked.
void Label::setAlignment(TextAlign align, VerticalAlign verticalAlign)
{
    _align = align;
    _verticalAlign = verticalAlign;
}

Size Label::getNaturalSize() const
{
    return extentOf(breakLines(0));
}

std::vector<Label::Line> Label::breakLines(float width) const
{
    // Ending phrases never costs a line: a box sized for the text keeps holding it.
    std::vector<Line> lines = wrap(width, width > 0);
    if (width > 0) {
        std::vector<Line> plain = wrap(width, false);
        // If phrases need three lines where plain wrapping needs two, the plain lines win; on a
        // tie the phrases stay.
        if (plain.size() < lines.size())
            return plain;
    }
    return lines;
}

// Adds one character at a time to the last line and, when one would overflow, moves the tail
// behind the chosen break to a new line. Width 0 leaves only the breaks at "\n". Each line's width
// is kept equal to the advances of its range.
std::vector<Label::Line> Label::wrap(float width, bool preferPhrases) const
{
    if (_codes.empty())
        return {};
    std::vector<Line> lines(1);
    for (size_t i = 0; i < _codes.size(); ++i) {
        if (_codes[i] == U'\n') {
            // The "\n" belongs to no line: the one above ends at i and the next starts at i + 1.
            // avoidLoneEnds tells a paragraph's end by this gap. A text that ends in "\n" gets an
            // empty last line.
            lines.push_back({i + 1, i + 1, 0});
            continue;
        }
        const float advance = _font->advance(_codes[i], _fontSize);
        // A line without width is never broken, so a character wider than the label still gets a
        // line. This also means that i lies behind the line's first character, which the search
        // below relies on.
        if (width > 0 && lines.back().width > 0 && lines.back().width + advance > width) {
            // The line ends at the last place where it may; where there is none, it breaks here all the same.
            size_t first = i;
            while (first > lines.back().first + 1 && !mayBreakBetween(_codes[first - 1], _codes[first]))
                --first;
            // The search also stops one character into the line, where a break may still be
            // forbidden.
            if (!mayBreakBetween(_codes[first - 1], _codes[first]))
                first = i;
            // What moves down with the break. With letters 10 wide and width 50, "ab cde"
            // overflows at "e"; the break falls before "c", 20 is carried, the line above keeps
            // 30, and "e" then joins "cd".
            float carried = 0;
            for (size_t j = first; j < i; ++j)
                carried += _font->advance(_codes[j], _fontSize);
            // Within the last third of the line, the end of a phrase reads better than any other place.
            float phraseCarried = carried;
            // phraseCarried is what would move down if the line broke at j. With width 100 and
            // letters 10 wide, places up to three letters before the first choice are tried, as 30
            // is within a third and 40 is not.
            for (size_t j = first; preferPhrases && j > lines.back().first + 1 && phraseCarried <= width / 3; --j) {
                if (endsAPhrase(_codes[j - 1], _codes[j])) {
                    first = j;
                    carried = phraseCarried;
                    break;
                }
                phraseCarried += _font->advance(_codes[j - 1], _fontSize);
            }
            // The line above must be shortened before the push, after which back() is the new
            // line. That one ends at i, and the current character joins it below.
            lines.back().end = first;
            lines.back().width -= carried;
            lines.push_back({first, i, carried});
        }
        lines.back().end = i + 1;
        lines.back().width += advance;
    }
    if (width > 0)
        avoidLoneEnds(lines, width);
    return lines;
}

// Works on finished lines and moves only the boundary between two of them, so the number of lines
// stays the same. If the last line is "い。" at 10 to 12, the boundary goes back to 9 when a break
// is allowed there, and the last line holds three characters.
void Label::avoidLoneEnds(std::vector<Line>& lines, float width) const
{
    constexpr size_t LongestLoneEnd = 3;
    const auto mayBreakAt = [this](size_t index) { return mayBreakBetween(_codes[index - 1], _codes[index]); };
    for (size_t k = 1; k < lines.size(); ++k) {
        Line &above = lines[k - 1], &line = lines[k];
        // Wrapped lines touch; a "\n" leaves one index between them.
        const bool wrapped = above.end == line.first;
        const bool endsParagraph = k + 1 == lines.size() || lines[k + 1].first != line.end;
        if (!wrapped || !endsParagraph || line.end - line.first > LongestLoneEnd)
            continue;
        bool onePiece = true;
        for (size_t j = line.first + 1; j < line.end; ++j)
            onePiece = onePiece && !mayBreakAt(j);
        // Goes back until a break is allowed, but leaves the line above at least two characters.
        // The test below also catches a line above that was too short from the start.
        size_t first = line.first - 1;
        while (first > above.first + 2 && !mayBreakAt(first))
            --first;
        if (!onePiece || first < above.first + 2 || !mayBreakAt(first))
            continue;
        float moved = 0;
        for (size_t j = first; j < line.first; ++j)
            moved += _font->advance(_codes[j], _fontSize);
        // The last line must still fit with what it takes over; otherwise the wrap stays as it
        // was.
        if (line.width + moved > width)
            continue;
        above.end = line.first = first;
        above.width -= moved;
        line.width += moved;
    }
}

std::string Label::getLineString(size_t index) const
{
    if (index >= _lines.size())
        return {};
    return encodeUtf8(std::u32string_view(_codes).substr(_lines[index].first, _lines[index].end - _lines[index].first));
}

Size Label::extentOf(const std::vector<Line>& lines) const
{
    Size extent(0, lines.size() * getLineHeight());
    for (const Line& line : lines)
        extent.width = std::max(extent.width, line.width);
    return extent;
}

void Label::layOut()
{
    _lines = breakLines(_dimensions.width);
    const Size extent = extentOf(_lines);
    // A set side wins over the text, even where the text is larger.
    _box = Size(_dimensions.width > 0 ? _dimensions.width : extent.width,
                _dimensions.height > 0 ? _dimensions.height : extent.height);
    setContentSize(_box);
    prepareGlyphs();
}

size_t Label::shownLineCount() const
{
    // A line counts as fitting while most of it does: callers estimate heights from their own idea of a line.
    const float fitting = std::max(1.f, std::round(_box.height / getLineHeight()));
    return size_t(std::min(float(_lines.size()), fitting));
}

// Heights are measured up from the bottom of the box. Two lines of 20 centred in a box of 100
// leave 60 spare, so the first starts at 70 and the second at 50. An index past the end counts as
// a line without width, which gives an empty text a place for its caret.
Vec2 Label::lineTopLeft(size_t index) const
{
    const float width = index < _lines.size() ? _lines[index].width : 0;
    const float height = std::max<size_t>(shownLineCount(), 1) * getLineHeight();
    const float top = _box.height - (_box.height - height) * leadingShare(_verticalAlign);
    return glm::round(Vec2((_box.width - width) * leadingShare(_align), top - index * getLineHeight()));
}

Vec2 Label::getTextEnd() const
{
    // The last line shown, which may not be the last of the text. With any lines the count is at
    // least 1, so the subtraction cannot wrap round.
    const size_t last = _lines.empty() ? 0 : shownLineCount() - 1;
    return lineTopLeft(last) + Vec2(_lines.empty() ? 0 : _lines[last].width, -getLineHeight());
}

std::vector<Rect> Label::getInkLines() const
{
    std::vector<Rect> lines;
    const float baseline = Font::baseline(_fontSize, getLineHeight());
    for (size_t index = 0; index < shownLineCount(); ++index) {
        std::optional<Rect> ink;
        Vec2 pen = lineTopLeft(index) - Vec2(0, baseline);
        for (size_t i = _lines[index].first; i < _lines[index].end; ++i) {
            // Outline 0, so the boxes leave the outline out.
            const GlyphAtlas::Glyph& glyph = GlyphAtlas::instance().get(*_font, _codes[i], _fontSize, 0);
            if (glyph.texture) {
                const Rect area(pen + glyph.area.origin, glyph.area.size);
                ink = ink ? ink->united(area) : area;
            }
            pen.x += _font->advance(_codes[i], _fontSize);
        }
        if (ink)
            lines.push_back(*ink);
    }
    return lines;
}

void Label::draw(Renderer& renderer, const Mat4& transform)
{
    if (!renderer.isPainting() || getDisplayedOpacity() == 0)
        return;
    // Centring leaves half pixels, which would blur text that is neither scaled nor turned.
    Mat4 placed = transform;
    // Only a transform that merely moves the label is rounded; labels under another camera mask
    // keep their exact place.
    if (Vec2(transform[0]) == Vec2(1, 0) && Vec2(transform[1]) == Vec2(0, 1) && getCameraMask() == Camera::DefaultFlag)
        placed[3] = glm::round(placed[3]);
    // The outline goes first, so that the letters cover its inner part.
    if (_outlineWidth > 0)
        drawGlyphs(renderer, placed, _outlineColor, _outlineWidth);
    drawGlyphs(renderer, placed, _textColor, 0);
}

void Label::onEnter()
{
    Node::onEnter();
    prepareGlyphs();
}

// Setters called before the label is on the stage ask for nothing; onEnter makes up for it with
// the values as they are by then.
void Label::prepareGlyphs() const
{
    // A screen's labels join the stage a frame before they are painted: time enough for the worker.
    if (!isRunning())
        return;
    GlyphAtlas& atlas = GlyphAtlas::instance();
    atlas.prepare(*_font, _codes, _fontSize, 0);
    if (_outlineWidth > 0)
        atlas.prepare(*_font, _codes, _fontSize, _outlineWidth);
}

void Label::drawGlyphs(Renderer& renderer, const Mat4& transform, Rgba color, float outline) const
{
    // Premultiplied like the atlas's texels, as the blend function below expects.
    const Rgba tint = (color * getDisplayedRgba()).premultiplied();
    const float baseline = Font::baseline(_fontSize, getLineHeight());
    for (size_t index = 0; index < shownLineCount(); ++index) {
        Vec2 pen = lineTopLeft(index) - Vec2(0, baseline);
        for (size_t i = _lines[index].first; i < _lines[index].end; ++i) {
            const GlyphAtlas::Glyph& glyph = GlyphAtlas::instance().get(*_font, _codes[i], _fontSize, outline);
            if (glyph.texture) {
                const Quad quad = Quad::of({pen + glyph.area.origin, glyph.area.size}, glyph.uvs, tint);
                renderer.drawQuad({glyph.texture, BlendFunc::Premultiplied}, quad, transform, getGlobalZOrder());
            }
            // Blanks have no texture but still move the pen.
            pen.x += _font->advance(_codes[i], _fontSize);
        }
    }
}

} // namespace engine
