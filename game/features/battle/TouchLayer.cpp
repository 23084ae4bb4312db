/*
 * Passes one finger's touches to the attack, guard and skill buttons and reports their presses to
 * the battle controller. The buttons arrive through events; `_adopt` puts each in its slot and
 * ties it to a pair of controller methods. From then on a touch goes to every stored button, and
 * the button's callback calls the controller.
 */
#include "game/features/battle/TouchLayer.h"

#include "game/base/Weakly.h"
#include "game/features/battle/logic/BattleBaseGameController.h"
#include "game/ui/battle/CustomButton.h"
#include "platform/engine/scene/EventDispatcher.h"

namespace QVN {
namespace {
using Controller = BattleBaseGameController;
}

bool TouchLayer::init()
{
    if (!Layer::init())
        return false;
    auto* listener = engine::AllTouchesListener::create();
    listener->onBegan = [this](Touches touches) { onTouchesBegan(touches); };
    listener->onMoved = [this](Touches touches) { onTouchesMoved(touches); };
    listener->onEnded = [this](Touches touches) { onTouchesEnded(touches); };
    listener->onCancelled = [this](Touches touches) { onTouchesCancelled(touches); };
    // The handlers capture a bare `this`, so the listener is registered with the layer as its node
    // and must not outlive it.
    engine::events().add(listener, this);
    return true;
}

bool TouchLayer::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    setTouchHandleEventAttackButton(event);
    setTouchHandleEventDefenseButton(event);
    setTouchHandleEventSkillButton(event);
    // False even when a button was taken.
    return false;
}

void TouchLayer::setTouchHandleEventAttackButton(const std::shared_ptr<const System::Event>& event)
{
    if (const auto* button = BattleEvent::AttackButtonCreated.match(event))
        _adopt(Attack, *button, &Controller::attackButtonOnTouchBegan, &Controller::attackButtonOnTouchEnded);
}

void TouchLayer::setTouchHandleEventDefenseButton(const std::shared_ptr<const System::Event>& event)
{
    if (const auto* button = BattleEvent::GuardButtonCreated.match(event))
        _adopt(Guard, *button, &Controller::guardButtonOnTouchBegan, &Controller::guardButtonOnTouchEnded);
}

void TouchLayer::setTouchHandleEventSkillButton(const std::shared_ptr<const System::Event>& event)
{
    if (const auto* button = BattleEvent::SkillButtonCreated.match(event))
        _adopt(Skill, *button, &Controller::skillButtonOnTouchBegan, &Controller::skillButtonOnTouchEnded);
}

void TouchLayer::_adopt(Slot slot, CustomButton* button, Report began, Report ended)
{
    using Type = CustomButton::TouchType;
    // A button created later for the same slot replaces the earlier one.
    _buttons[slot] = button;
    button->setTouchCallback(weakly(this, [this, began, ended](CustomButton*, Type type) {
        if (!_controller)
            return;
        // A cancelled touch counts as a release. Otherwise the controller would go on treating the
        // button as held and refuse the other two.
        if (type == Type::Began)
            ((*_controller).*began)();
        else if (type == Type::Ended || type == Type::Cancelled)
            ((*_controller).*ended)();
    }));
}

void TouchLayer::onTouchesBegan(Touches touches)
{
    // A second finger is ignored while the first is tracked, and stays ignored after the first
    // lifts, until it is pressed anew.
    if (_trackedTouch)
        return;
    _trackedTouch = touches.front();
    // A slot is null until its button has been created.
    for (CustomButton* button : _buttons)
        if (button)
            button->onTouchBegan(*touches.front());
}

void TouchLayer::onTouchesMoved(Touches touches)
{
    if (touches.front() != _trackedTouch.get())
        return;
    for (CustomButton* button : _buttons)
        if (button)
            button->onTouchMoved(*touches.front());
}

void TouchLayer::onTouchesEnded(Touches touches)
{
    if (touches.front() != _trackedTouch.get())
        return;
    for (CustomButton* button : _buttons)
        if (button)
            button->onTouchEnded(*touches.front());
    // Forgotten only after the buttons have heard of the release; while it is set,
    // `onTouchesBegan` refuses each new touch.
    _trackedTouch = nullptr;
}

} // namespace QVN
