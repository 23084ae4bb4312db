#include "game/ui/icons/FixedText.h"

#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void setSqueezedText(engine::Text* widget, const std::string& text, float width)
{
    if (!widget)
        return;
    widget->setAdaptsToContent(false);
    widget->setString(text);
    const engine::Size natural = widget->getNaturalSize();
    widget->setContentSize(natural);
    // Only sideways: a caller may have scaled the text upright to undo its parent's squash.
    widget->setScaleX(natural.width > width ? width / natural.width : 1);
}

void FixedText::bind()
{
    _text = optionalChild<engine::Text>("_text");
    _maxWidth = _text ? _text->getContentSize().width : 0;
}

void FixedText::setString(const std::string& text)
{
    lazyInit();
    setSqueezedText(_text, text, _maxWidth);
}

} // namespace QVN::View
