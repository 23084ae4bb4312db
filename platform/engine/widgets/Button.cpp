/*
 * Shows one of three stacked pictures with a title above them, and tints the normal one where a
 * state has no picture of its own. Loading a picture adapts the size and then chooses the look
 * again. onSizeChanged fits all the parts to the button, while onLookChanged only switches
 * visibility and colour.
 */
#include "platform/engine/widgets/Button.h"

#include "platform/engine/scene/Sprite.h"
#include "platform/engine/text/Label.h"

namespace engine {
namespace {

constexpr Color PressedTint{200, 200, 200};
constexpr Color DisabledTint{128, 128, 128};

} // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       PictureKind kind)
{
    Button* button = make<Button>();
    button->loadTextures(normal, pressed, disabled, kind);
    return button;
}

Button::Button()
    : _normal(addPicturePart(-2)), _pressed(addPicturePart(-2)), _disabled(addPicturePart(-2)), _title(make<Label>())
{
    _title->setAlignment(TextAlign::Center, VerticalAlign::Center);
    addInternalChild(_title, -1);
    setTouchEnabled(true);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          PictureKind kind)
{
    loadTextureNormal(normal, kind);
    loadTexturePressed(pressed, kind);
    loadTextureDisabled(disabled, kind);
}

void Button::loadTextureNormal(const std::string& name, PictureKind kind)
{
    load(_normal, name, kind);
}

void Button::loadTexturePressed(const std::string& name, PictureKind kind)
{
    load(_pressed, name, kind);
}

void Button::loadTextureDisabled(const std::string& name, PictureKind kind)
{
    load(_disabled, name, kind);
}

void Button::load(Sprite* state, const std::string& name, PictureKind kind)
{
    showPicture(state, name, kind);
    adaptToContent();
    // The choice depends on which pictures are empty, so a new one can change what is shown even
    // when the state stays the same.
    onLookChanged();
}

void Button::setSliceInsets(const Insets& insets)
{
    for (Sprite* state : {_normal, _pressed, _disabled})
        state->setSliceInsets(insets);
}

void Button::setFlipped(bool x, bool y)
{
    for (Sprite* state : {_normal, _pressed, _disabled}) {
        state->setFlippedX(x);
        state->setFlippedY(y);
    }
}

void Button::setTitleText(const std::string& text)
{
    _title->setString(text);
    // Matters while there is no normal picture, since the title then gives the size.
    adaptToContent();
}

std::string Button::describeText() const
{
    return _title->getString();
}

std::optional<Size> Button::contentExtent() const
{
    // Only the normal picture counts; the others are stretched to the same size, so a press does
    // not resize the button.
    const Rect& picture = _normal->getTextureRect();
    return picture.isEmpty() ? _title->getContentSize() : picture.size;
}

void Button::onSizeChanged()
{
    // Hidden pictures are stretched too, as nothing resizes them when they are shown later.
    for (Sprite* state : {_normal, _pressed, _disabled})
        stretchPicture(state, getContentSize());
    _title->setPosition(getContentSize().center());
}

void Button::onLookChanged()
{
    Sprite* wanted = _normal;
    Color tint = Color::White;
    if (!isEnabled() || isHighlighted()) {
        // Disabled wins over highlighted: a disabled button never shows its pressed picture.
        Sprite* own = isEnabled() ? _pressed : _disabled;
        if (own->getTextureRect().isEmpty())
            tint = isEnabled() ? PressedTint : DisabledTint;
        else
            wanted = own;
    }
    for (Sprite* state : {_normal, _pressed, _disabled})
        state->setVisible(state == wanted);
    // With a picture of its own for the state the tint is still white, which also clears an
    // earlier tint from the title.
    _normal->setColor(tint);
    _title->setColor(tint);
}

} // namespace engine
