/*
 * Makes a picture tappable: it listens for touches on itself, grows while pressed if asked to, and
 * runs its callback on a tap. A press starts in _onBegan, a finger that moves too far ends it for
 * good in _onMoved, and _onEnded runs the callback if the sprite is still enabled. The touch size
 * and the resting scale are stored values, not read from the sprite at each touch.
 */
#include "game/ui/touch/TouchbleSprite.h"

#include "game/base/Maybe.h"
#include "game/base/NodeHelper.h"
#include "game/base/sound/SoundController.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/EventDispatcher.h"

namespace QVN::View::Common {

using engine::Touch;

namespace {

constexpr float ScaleSeconds = 0.05f;

} // namespace

TouchbleSprite* TouchbleSprite::create(const std::string& file)
{
    auto* sprite = engine::make<TouchbleSprite>();
    if (!sprite->setImage(file))
        return nullptr;
    sprite->initOptions();
    sprite->addEvents();
    return sprite;
}

TouchbleSprite* TouchbleSprite::createWithSpFrameName(const std::string& name)
{
    auto* sprite = engine::make<TouchbleSprite>();
    sprite->setFrame(name);
    sprite->initOptions();
    sprite->addEvents();
    return sprite;
}

void TouchbleSprite::addEvents()
{
    auto* listener = engine::TouchListener::create();
    listener->setSwallowsTouches(true);
    listener->onBegan = [this](Touch& touch) { return _onBegan(touch); };
    listener->onMoved = [this](Touch& touch) { _onMoved(touch); };
    listener->onEnded = [this](Touch& touch) { _onEnded(touch); };
    listener->onCancelled = [this](Touch&) { _release(); };
    engine::events().add(listener, this);
}

void TouchbleSprite::setTouchBeganScaleUp(bool enabled, float factor)
{
    _scaleUpOnTouch = enabled;
    _scaleFactor = factor;
    // Set the resting scale before this call. A picture 200 wide at scale 0.5 gets a touch width
    // of 100 and, with factor 1.3, grows to 0.65.
    _baseScale = getScale();
    _touchSize = getContentSize() * _baseScale;
}

void TouchbleSprite::changeTexture(engine::Texture* texture)
{
    setTexture(texture);
    initOptions();
}

void TouchbleSprite::touchEvent(Touch*)
{
    if (_enabled)
        Maybe::call(_touchCallback);
}

bool TouchbleSprite::_onBegan(Touch& touch)
{
    const engine::Rect area(convertToWorldSpace(getAnchorPoint()), _touchSize);
    if (!_enabled || !area.contains(touch.getLocation()) || !Helper::NodeHelper::touchEventReachChild(this, &touch))
        return false;
    _movedOut = false;
    if (_scaleUpOnTouch)
        touchBeganScallAction();
    return true;
}

void TouchbleSprite::_onMoved(Touch& touch)
{
    // With the default limit, a finger exactly 10 away still taps.
    if (!_enabled || _movedOut || glm::distance(touch.getLocation(), touch.getStartLocation()) <= _touchOutValue)
        return;
    _movedOut = true;
    _release();
}

void TouchbleSprite::_onEnded(Touch& touch)
{
    // Comes before the checks, so that a sprite disabled during the press still shrinks back.
    _release();
    if (!_enabled || _movedOut)
        return;
    SoundController::ButtonSE();
    touchEvent(&touch);
}

void TouchbleSprite::_release()
{
    if (_scaleUpOnTouch)
        touchEndScallAction();
}

void TouchbleSprite::_scaleTo(float scale)
{
    // Otherwise a quick tap would have the growing and the shrinking action run against each
    // other.
    stopAllActions();
    runAction(engine::act::scaleTo(ScaleSeconds, scale));
}

} // namespace QVN::View::Common
