/*
 * Turns forwarded touches into the look of a round button and into calls of its owner's callback.
 * A touch passes _take, which drops it unless the button is enabled and receptive, then
 * checkSingleTouch, which picks the handler for its type. The handlers compare the touch with the
 * radius and keep two separate states: _state for the look and _touchState for the finger. The
 * callback hears what the handler made of the touch, not the type that came in.
 */
#include "game/ui/battle/CustomButton.h"

#include "game/base/Maybe.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Widget.h"

using namespace engine;

namespace {

constexpr float PressedScale = 1.05f;
constexpr Color DisabledColor{150, 150, 150};
constexpr int EmissionTag = 0;

} // namespace

CustomButton* CustomButton::create(const std::string& normal, const std::string&, const std::string&)
{
    return make<CustomButton>(Sprite::create(normal));
}

CustomButton* CustomButton::createWithSpriteFrame(const SpriteFrame* normal, const SpriteFrame*, const SpriteFrame*)
{
    // The sprite is created even without a frame, because the constructor measures it and adds it
    // as a child.
    Sprite* sprite = Sprite::create();
    if (normal)
        sprite->setFrame(*normal);
    return make<CustomButton>(sprite);
}

CustomButton* CustomButton::createWithSpriteFrameName(const std::string& normal, const std::string& selected,
                                                      const std::string& disabled)
{
    const SpriteFrames& frames = spriteFrames();
    return createWithSpriteFrame(frames.get(normal), frames.get(selected), frames.get(disabled));
}

// The radius is half the picture's width, so a sprite 80 wide reacts up to 40 from its centre. It
// is measured here once, and loadTexture leaves it alone.
CustomButton::CustomButton(Sprite* sprite) : _sprite(sprite), _touchRadius(sprite->getContentSize().width / 2)
{
    setAnchorPoint({0.5f, 0.5f});
    addChild(_sprite);
    setStateAndSprite(State::Normal);
}

void CustomButton::loadTexture(const std::string& normal, const std::string&, const std::string&, PictureKind kind)
{
    if (kind == PictureKind::File)
        _sprite->setImage(normal);
    else if (kind == PictureKind::Frame)
        _sprite->setFrame(normal);
}

void CustomButton::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    _sprite->setOpacity(opacity);
}

void CustomButton::setColor(Color color)
{
    _sprite->setColor(color);
}

void CustomButton::setButtonScale(float scale)
{
    _touchRadius *= scale;
    // Kept apart from the node's scale, so that a release can return to it after the press has
    // enlarged the button.
    _buttonScale = scale;
    setScale(scale);
}

void CustomButton::setGlossSprite(Sprite* sprite)
{
    _gloss = sprite;
    _gloss->setVisible(false);
    _gloss->setBlendFunc({BlendFactor::SourceAlpha, BlendFactor::One});
    addChild(_gloss);
}

void CustomButton::setBrightSprite(Sprite* sprite)
{
    _bright = sprite;
    _bright->setVisible(false);
    addChild(_bright);
}

void CustomButton::startEmission(int times, float duration)
{
    if (!_bright)
        return;
    // Ends an emission that is still running, so two pulses never fight over the opacity. Other
    // actions of the sprite go on.
    _bright->stopActionsByTag(EmissionTag);
    // One pulse lasts twice the duration: three times at 0.5 seconds take 3 seconds. It starts and
    // ends at opacity 0, so the repeats join smoothly.
    IntervalAction* pulse = act::sequence({act::fadeIn(duration), act::fadeOut(duration)});
    Action* pulses = times == Forever ? act::forever(pulse) : act::repeat(pulse, times);
    _bright->setOpacity(0);
    _bright->runAction(act::tagged(EmissionTag, pulses));
    _bright->setVisible(true);
}

void CustomButton::endEmission()
{
    if (!_bright)
        return;
    _bright->stopActionsByTag(EmissionTag);
    _bright->setVisible(false);
}

void CustomButton::changeStateDisable(bool disable)
{
    if (disable == (_state == State::Disabled))
        return;
    setStateAndSprite(disable ? State::Disabled : State::Normal);
    // Enabling also switches the gloss on, whatever setGlossEnabled was last told.
    _glossEnabled = _enabled = !disable;
    if (disable)
        _showGloss(false);
}

std::string CustomButton::getStringIsEnable() const
{
    return std::string("r: ") + (_receptive ? "t" : "f") + ", e: " + (_enabled ? "t" : "f");
}

void CustomButton::showSprite(State state)
{
    // Compares with the current state but does not change it. State::None is no look of its own
    // and leaves the sprite as it is.
    if (state == _state || state == State::None)
        return;
    _sprite->setVisible(true);
    _sprite->setColor(state == State::Disabled ? DisabledColor : Color::White);
}

void CustomButton::setStateAndSprite(State state)
{
    // The look has to come first: once _state held the new value, showSprite would see no change
    // and return.
    showSprite(state);
    _state = state;
}

void CustomButton::buttonBeganProcess()
{
    setStateAndSprite(State::Pressed);
    if (_glossEnabled)
        _showGloss(true);
}

void CustomButton::buttonEndedProcess()
{
    setStateAndSprite(State::Normal);
    if (_glossEnabled)
        _showGloss(false);
}

void CustomButton::_showGloss(bool pressed)
{
    // At a button scale of 2 a press gives 2.1, and the release goes back to 2. This happens
    // without a gloss sprite too, but not while the gloss is disabled.
    setScale(pressed ? _buttonScale * PressedScale : _buttonScale);
    if (!_gloss)
        return;
    _gloss->setScale(pressed ? PressedScale : _buttonScale);
    _gloss->setVisible(pressed);
}

bool CustomButton::_contains(const Touch& touch) const
{
    // Both points are in the parent's space, so nothing is converted. A touch exactly on the
    // radius still counts.
    return glm::distance(touch.getLocation(), getPosition()) <= _touchRadius;
}

CustomButton::TouchType CustomButton::checkButtonOnBegan(const Touch& touch)
{
    if (!_contains(touch))
        return _touchState = TouchType::None;
    buttonBeganProcess();
    return _touchState = TouchType::Began;
}

CustomButton::TouchType CustomButton::checkButtonOnMoved(const Touch& touch)
{
    // With a radius of 40, a finger moving from 60 to 30, 20 and 50 away gives None, Began, Moved
    // and Ended.
    if (!_contains(touch))
        return checkButtonOnEnded(touch);
    if (_touchState == TouchType::None)
        return checkButtonOnBegan(touch);
    return _touchState = TouchType::Moved;
}

CustomButton::TouchType CustomButton::checkButtonOnEnded(const Touch&)
{
    // Read before the state is cleared, and the position does not matter. After a finger has slid
    // off, its lifting finds nothing held and returns None, so a press ends only once.
    const bool wasHeld = _isHeld();
    _touchState = TouchType::None;
    if (!wasHeld)
        return TouchType::None;
    buttonEndedProcess();
    return TouchType::Ended;
}

CustomButton::TouchType CustomButton::checkButtonOnCancelled(const Touch&)
{
    return _touchState = TouchType::Cancelled;
}

bool CustomButton::checkSingleTouch(TouchType type, const Touch& touch)
{
    TouchType result = TouchType::None;
    switch (type) {
    case TouchType::Began: result = checkButtonOnBegan(touch); break;
    case TouchType::Moved: result = checkButtonOnMoved(touch); break;
    case TouchType::Ended: result = checkButtonOnEnded(touch); break;
    case TouchType::Cancelled: return true;
    case TouchType::None: break;
    }
    if (result == TouchType::None)
        return false;
    QVN::Maybe::call(_touchCallback, this, result);
    return true;
}

bool CustomButton::_take(TouchType type, const Touch& touch)
{
    return _enabled && _receptive && checkSingleTouch(type, touch);
}

void CustomButton::_takeEach(TouchType type, const Touches& touches)
{
    for (const Touch* touch : touches)
        _take(type, *touch);
}
