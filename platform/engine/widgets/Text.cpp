/*
 * Wraps a label in a widget and keeps two sizes in step, the widget's own and the label's text
 * area. The text and font setters pass their value to the label and then let the widget adapt,
 * while onSizeChanged carries a new widget size back and places the label.
 */
#include "platform/engine/widgets/Text.h"

namespace engine {

Text* Text::create(const std::string& text, const std::string& font, float fontSize)
{
    Text* widget = make<Text>();
    widget->setFontName(font);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

Text::Text() : _label(make<Label>())
{
    addInternalChild(_label, -1);
    onSizeChanged();
}

void Text::setString(const std::string& text)
{
    _label->setString(text);
    adaptToContent();
}

void Text::setFontName(const std::string& font)
{
    _label->setFontName(font);
    adaptToContent();
}

void Text::setFontSize(float size)
{
    _label->setFontSize(size);
    adaptToContent();
}

void Text::setAlignment(TextAlign align, VerticalAlign verticalAlign)
{
    _label->setAlignment(align, verticalAlign);
    onSizeChanged();
}

void Text::setTextAreaSize(Size area)
{
    _label->setDimensions(area);
    const Size size = getContentSize();
    // A side given as 0 keeps the widget's current size: area (120, 0) on a 200 x 50 widget gives
    // 120 x 50.
    Node::setContentSize({area.width > 0 ? area.width : size.width, area.height > 0 ? area.height : size.height});
    adaptToContent();
}

Size Text::getTextAreaSize() const
{
    const Size area = _label->getDimensions();
    return area == Size() ? getContentSize() : area;
}

void Text::onSizeChanged()
{
    const Size size = getContentSize();
    const Size area = _label->getDimensions();
    if (!adaptsToContent()) {
        // A side left at 0 stays 0, so a resize neither turns on wrapping nor fixes a free height:
        // area (120, 0) in a 200 x 50 widget becomes (200, 0).
        const Size followed(area.width > 0 ? size.width : 0, area.height > 0 ? size.height : 0);
        if (followed != area)
            _label->setDimensions(followed);
    }
    // Pinned by the aligned corner, the label stays in place even when a caller changes it directly.
    const Vec2 corner(leadingShare(_label->getAlign()), 1 - leadingShare(_label->getVerticalAlign()));
    _label->setAnchorPoint(corner);
    _label->setPosition(corner * size.vec());
}

} // namespace engine
