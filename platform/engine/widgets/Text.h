#pragma once

#include "platform/engine/text/Label.h"
#include "platform/engine/widgets/Widget.h"

namespace engine {

/// A label as a widget. When it does not adapt to its content it keeps its size and aligns the text within it; the text
/// wraps only once a text area is set.
class Text : public Widget {
public:
    static Text* create(const std::string& text = {}, const std::string& font = {},
                        float fontSize = Label::DefaultFontSize);
    Text();

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    std::string describeText() const override { return getString(); }

    void setFontName(const std::string& font);
    const std::string& getFontName() const { return _label->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    void setTextColor(Rgba color) { _label->setTextColor(color); }
    Rgba getTextColor() const { return _label->getTextColor(); }
    void setOutline(Rgba color, float width) { _label->setOutline(color, width); }
    void setAlignment(TextAlign align, VerticalAlign verticalAlign);

    /// The text wraps at this width; height 0 lets it grow. The content size takes the sides that are not 0.
    void setTextAreaSize(Size area);
    /// The content size while no area is set.
    Size getTextAreaSize() const;
    /// The size of the text as it is drawn: natural without a text area, wrapped with one.
    Size getRenderedSize() const { return _label->getContentSize(); }
    /// What the text would take without a text area.
    Size getNaturalSize() const { return _label->getNaturalSize(); }
    Label* getLabel() const { return _label; }

protected:
    std::optional<Size> contentExtent() const override { return getRenderedSize(); }
    void onSizeChanged() override;

private:
    Label* _label;
};

} // namespace engine
