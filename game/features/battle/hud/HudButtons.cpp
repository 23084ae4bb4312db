/*
 * Builds the burst button with its gauge arc, and the potion button, and passes their touches on.
 * setSpPercent() decides whether the burst gauge is full and calls setEnable(), which shows the
 * button and blinks its light; the light's visibility doubles as the record of what is shown. The
 * potion button forwards touches to two listeners while active, and swaps its picture and offsets
 * when flipped.
 */
#include "game/features/battle/hud/HudButtons.h"

#include "game/base/Maybe.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/touch/TouchbleSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Shapes.h"

using namespace engine;

namespace QVN {
namespace {

/// A full gauge, which lies evenly about twelve o'clock.
constexpr float ArcDegrees = 134.4f;
constexpr float LightSeconds = 0.7f;
constexpr int PressedValue = 5;

} // namespace

bool UILayer::BurstGaugeButton::init(Node* root)
{
    const Node* socket = childOf(root, "Sprite_Burst_Button");
    Node* arcPlace = childOf(root, "Node_Burst_Gauge_ProgressTimer_Container");
    _light = childOf<Sprite>(root, "Sprite_Burst_Button_Light");
    _button = View::Common::TouchbleSprite::createWithSpFrameName(BattleSprites::path("button_burst.png"));
    if (!socket || !arcPlace || !_light || !_button)
        return false;
    _root = root;
    addChild(root);

    _button->setName("BurstButton");
    _button->setTouchBeganScaleUp(true, 1.1f);
    _button->setPosition(-1, 52);
    _button->setVisible(false);
    _button->setTouchCallBack([this] {
        if (_rootEnabled)
            BattleEvent::BurstButtonPressed.raise();
    });
    root->addChild(_button, socket->getLocalZOrder());

    _light->setBlendFunc(BlendFunc::Additive);
    _light->setLocalZOrder(8);
    _arc = RadialProgress::create(BattleSprites::create("button_burst_gauge_rotate.png"));
    _arc->setRotation(-ArcDegrees / 2);
    arcPlace->addChild(_arc);
    // Needs the arc and the light in place. It also hides the light if the layout shows it, as the
    // gauge starts empty.
    setSpPercent(0);
    return true;
}

void UILayer::BurstGaugeButton::setEnable(bool enable)
{
    // The gauge, not the light, decides: a disable hides the light, and must not keep the button away after it.
    if (!_active || (enable && !_isFull))
        return;
    // A light that is already visible keeps its blinking; a repeated enable must not restart it.
    if (enable && !_light->isVisible()) {
        _light->stopAllActions();
        _light->setOpacity(0);
        _light->runAction(act::forever(act::sequence({act::fadeIn(LightSeconds), act::fadeOut(LightSeconds)})));
    }
    _button->setVisible(enable);
    _button->setEnabled(enable);
    _light->setVisible(enable);
}

void UILayer::BurstGaugeButton::setSpPercent(float percent)
{
    // The progress counts the whole circle, so a full gauge is 134.4 / 360, about 37.3 percent of
    // it, and half a gauge about 18.7.
    _arc->setPercentage(percent * ArcDegrees / 360);
    _isFull = percent >= 100;
    // Acts only when the gauge and the light disagree. _isFull is kept up even while inactive, so
    // the first call after setActive(true) catches up. With a full gauge, a call also brings back
    // a button that setEnable(false) had hidden.
    if (!_active || _isFull == _light->isVisible())
        return;
    if (!_isFull)
        _light->stopAllActions();
    setEnable(_isFull);
}

void UILayer::BurstGaugeButton::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    for (Node* part : std::initializer_list<Node*>{_arc, _button, _root})
        part->setOpacity(opacity);
}

bool UILayer::ItemButton::init()
{
    Node* layout = createLayout();
    _button = childOf<Widget>(layout, "Button");
    _picture = childOf<Sprite>(layout, "Sprite_Item");
    _cross = childOf<Sprite>(layout, "Sprite_Cross");
    _number = childOf<Sprite>(layout, "Sprite_Num");
    if (!_button || !_picture || !_cross || !_number)
        return false;
    setCascadeOpacityEnabled(true);
    addChild(layout);
    _button->setTouchListener(std::bind_front(&ItemButton::_onButtonTouch, this));
    return true;
}

void UILayer::ItemButton::_onButtonTouch(Widget* sender, TouchPhase phase)
{
    if (!_active)
        return;
    // The press listener hears only the start of a touch, and before the general listener, which
    // gets each phase.
    if (phase == TouchPhase::Began)
        Maybe::call(_onPressed, PressedValue);
    Maybe::call(_onTouch, sender, phase);
}

void UILayer::ItemButton::setFlippedX(bool flipped)
{
    // exchange stores the new side and returns the old one, so an unchanged side stops here.
    if (flipped == std::exchange(_flipped, flipped))
        return;
    _picture->setFrame(BattleSprites::path(flipped ? "button_item_left.png" : "button_item_right.png"));
    // Cross and number both move 10 to the left, which keeps them 27 apart.
    _cross->setPositionX(flipped ? -18 : -8);
    _number->setPositionX(flipped ? 9 : 19);
}

void UILayer::ItemButton::setCount(int count)
{
    // The sheet needs a frame for the count: 3 asks for button_item_num_3.png.
    _number->setFrame(BattleSprites::path("button_item_num_" + std::to_string(count) + ".png"));
}

Size UILayer::ItemButton::getContentSize() const
{
    // The size is empty until init() has found the picture.
    return _picture ? _picture->getContentSize() : Size();
}

} // namespace QVN
