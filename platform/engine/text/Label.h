// Text in an outline font, anchored at its centre. Its size is right as soon as a setter returns.
//
// Lines break at "\n" and, when a width is set, where LineBreak.h allows.
#pragma once

#include "platform/engine/scene/Node.h"
#include "platform/engine/text/TextStyle.h"

namespace engine {

class Font;

class Label : public Node {
public:
    static constexpr float DefaultFontSize = 20;

    /// `font` is a font file; a name without an extension, such as "arial" or "", is the system font.
    static Label* create(const std::string& text, const std::string& font, float fontSize, Size dimensions = {},
                         TextAlign align = TextAlign::Left, VerticalAlign verticalAlign = VerticalAlign::Top);
    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    std::string describeText() const override { return _text; }

    void setFontName(const std::string& font);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    /// 0 follows the font size.
    void setLineHeight(float height);
    float getLineHeight() const;

    /// The node's own colour and opacity multiply both of these.
    void setTextColor(Rgba color) { _textColor = color; }
    Rgba getTextColor() const { return _textColor; }
    /// Width 0 is no outline. It does not count towards the size.
    void setOutline(Rgba color, float width);
    Rgba getOutlineColor() const { return _outlineColor; }
    float getOutlineWidth() const { return _outlineWidth; }

    /// A side of 0 follows the text. Lines that do not fit a set height are not shown, except the first.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return _dimensions; }
    void setAlignment(TextAlign align, VerticalAlign verticalAlign);
    TextAlign getAlign() const { return _align; }
    VerticalAlign getVerticalAlign() const { return _verticalAlign; }

    /// What the text would take without dimensions.
    Size getNaturalSize() const;
    size_t getLineCount() const { return _lines.size(); }
    std::string getLineString(size_t index) const;
    /// The lower end of a caret behind the last character.
    Vec2 getTextEnd() const;
    /// The box round the glyphs of each line that it draws, in its own space: tighter than its content. A line of
    /// blanks has none.
    std::vector<Rect> getInkLines() const;

    void draw(Renderer& renderer, const Mat4& transform) override;
    void onEnter() override;

private:
    struct Line {
        size_t first = 0, end = 0;
        float width = 0;
    };

    std::vector<Line> breakLines(float width) const;
    /// Where `preferPhrases`, a wrapped line ends a phrase when one is near the end (LineBreak.h).
    std::vector<Line> wrap(float width, bool preferPhrases) const;
    /// A paragraph's wrapped last line that would hold one short piece, such as "い。", takes the letter before it.
    void avoidLoneEnds(std::vector<Line>& lines, float width) const;
    Size extentOf(const std::vector<Line>& lines) const;
    void layOut();
    size_t shownLineCount() const;
    Vec2 lineTopLeft(size_t index) const;
    void drawGlyphs(Renderer& renderer, const Mat4& transform, Rgba color, float outline) const;
    /// Has a worker draw the glyphs that the label is to paint and the atlas lacks, while it is on the stage.
    void prepareGlyphs() const;

    std::string _text, _fontName;
    std::u32string _codes;
    Font* _font;
    float _fontSize = DefaultFontSize, _lineHeight = 0, _outlineWidth = 0;
    Rgba _textColor, _outlineColor{0, 0, 0};
    Size _dimensions, _box;
    TextAlign _align = TextAlign::Left;
    VerticalAlign _verticalAlign = VerticalAlign::Top;
    std::vector<Line> _lines;
};

} // namespace engine
