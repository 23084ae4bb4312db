/*
 * Turns raw touches into presses on three round buttons, and stands those buttons where the player
 * arranged the battle's own. SingleTouchListener picks one finger and passes its phases to its
 * registered delegates; each ActButton tests that finger against its circle, changes its look and
 * reports through `touchCallback`. PvPUILayer builds the buttons below the screen, so its owner
 * has to connect them with `entryTouchListener` and bring them up with `slideInBattleButtons`
 * before they can be used. Being disabled as a state and being deaf to touches are kept apart, and
 * the layer offers a switch for each.
 */
#include "game/features/pvp/PvPControls.h"

#include "game/base/QVNUserDefault.h"
#include "game/features/battle/hud/HUDCustomizeScene.h"
#include "game/features/pvp/PvPUtility.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Button.h"

namespace QVN::PvP {
namespace {

using Settings = Helper::QVNUserDefault;
using Key = Settings::QVNUserDefaultType;

// `picture` fills the frame name patterns, while `word` finds the layout node and names the new
// button. The guard row, for example, draws "guard" frames, takes its place from "Button_Defence"
// and becomes "DefenceButton". A row's index is also its ActType, so the rows have to stay in the
// order attack, guard, skill.
struct ActButtonSpec {
    const char* picture;
    const char* word;
    Key size, offsetX, offsetY;
};

/// The battle's own stored arrangement of the three buttons, as its editor keeps it.
constexpr ActButtonSpec ActButtons[] = {
    {"attack", "Attack", Key::AttackButtonSize, Key::AttackButtonPositionX, Key::AttackButtonPositionY},
    {"guard", "Defence", Key::DefenceButtonSize, Key::DefenceButtonPositionX, Key::DefenceButtonPositionY},
    {"skill", "Skill", Key::SkillButtonSize, Key::SkillButtonPositionX, Key::SkillButtonPositionY},
};

// Where they overlap, the menu button lies over the chat button, and both lie over the round ones.
constexpr int ActButtonZOrder = 10, ChatZOrder = 11, MenuZOrder = 12;
constexpr float PressedScale = 1.05f, GlossPressedScale = 1.1f;

// The pattern has to take exactly one string, since `word` is the only argument passed.
std::string picture(const std::string& pattern, const char* word)
{
    return engine::format(pattern.c_str(), word);
}

} // namespace

// One finger at a time.

SingleTouchListener* SingleTouchListener::create()
{
    return engine::make<SingleTouchListener>();
}

// Whole batches of touches are asked for, because the choice of which finger to follow is made
// here and not by the engine.
bool SingleTouchListener::init()
{
    if (!Layer::init())
        return false;
    auto* listener = engine::AllTouchesListener::create();
    listener->onBegan = [this](std::span<engine::Touch* const> touches) { touchesBegan(touches); };
    listener->onMoved = [this](std::span<engine::Touch* const> touches) { touchesMoved(touches); };
    listener->onEnded = [this](std::span<engine::Touch* const> touches) { touchesEnded(touches); };
    listener->onCancelled = [this](std::span<engine::Touch* const> touches) { touchesCancelled(touches); };
    engine::events().add(listener, this);
    return true;
}

// The list holds plain pointers and owns nothing, so a delegate has to be removed before it is
// destroyed. One added twice hears each phase twice.
void SingleTouchListener::addTouchObject(TouchDelegete* delegate)
{
    _delegates.push_back(delegate);
}

// Takes out the first match only; an unknown delegate is ignored.
void SingleTouchListener::removeTouchObject(TouchDelegete* delegate)
{
    if (const auto found = std::ranges::find(_delegates, delegate); found != _delegates.end())
        _delegates.erase(found);
}

// While a finger is followed, new ones are ignored until it ends or is cancelled. If two land in
// one batch, the first is followed and the second is never reported.
void SingleTouchListener::touchesBegan(std::span<engine::Touch* const> touches)
{
    if (_trackedTouch || touches.empty())
        return;
    _trackedTouch = touches.front();
    // A copy is walked because a button's callback may add or remove delegates, which would
    // invalidate iterators into the live list. The bool that `onTouchBegan` returns is not used: a
    // delegate that refuses the touch still hears its later phases, which lets a finger slide onto
    // a button.
    for (TouchDelegete* delegate : std::vector(_delegates))
        delegate->onTouchBegan(*_trackedTouch);
}

void SingleTouchListener::touchesMoved(std::span<engine::Touch* const> touches)
{
    if (touches.empty() || touches.front() != _trackedTouch)
        return;
    for (TouchDelegete* delegate : std::vector(_delegates))
        delegate->onTouchMoved(*_trackedTouch);
}

void SingleTouchListener::touchesEnded(std::span<engine::Touch* const> touches)
{
    if (touches.empty() || touches.front() != _trackedTouch)
        return;
    // The finger is released before the delegates hear of it, so a callback already finds the
    // listener free to follow another.
    engine::Touch* touch = std::exchange(_trackedTouch, nullptr);
    for (TouchDelegete* delegate : std::vector(_delegates))
        delegate->onTouchEnded(*touch);
}

// The batch is not looked at: a cancel of any touch drops the followed finger. With none followed
// there is nothing to tell.
void SingleTouchListener::touchesCancelled(std::span<engine::Touch* const>)
{
    engine::Touch* touch = std::exchange(_trackedTouch, nullptr);
    if (!touch)
        return;
    for (TouchDelegete* delegate : std::vector(_delegates))
        delegate->onTouchCancelled(*touch);
}

// The round button.

ActButton* ActButton::createWithSpriteFrameName(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled)
{
    auto* button = engine::make<ActButton>();
    if (!button->_initActButton(engine::Sprite::createWithFrame(normal), engine::Sprite::createWithFrame(pressed),
                                engine::Sprite::createWithFrame(disabled)))
        return nullptr;
    return button;
}

// All three sprites are required, and one missing makes the creation return null. The gloss and
// the light are optional and come later through their setters.
bool ActButton::_initActButton(engine::Sprite* normal, engine::Sprite* pressed, engine::Sprite* disabled)
{
    if (!normal || !pressed || !disabled)
        return false;
    _normalSprite = normal;
    _pressedSprite = pressed;
    _disabledSprite = disabled;
    setAnchorPoint({0.5f, 0.5f});
    for (engine::Sprite* sprite : {normal, pressed, disabled}) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        addChild(sprite);
    }
    // The circle comes from the width alone: a picture 120 wide gives a radius of 60, whatever its
    // height.
    _radius = 0.5f * normal->getContentSize().width;
    // `_currentState` starts as None, so this first call passes the equality test in `_setState`
    // and hides the pressed and disabled sprites. Starting from Normal would leave all three
    // showing.
    _setState(State::Normal);
    return true;
}

// The touch is brought into the parent's space because `getPosition` is measured there. The node's
// own scale plays no part in that space, so `_radius` has to carry it. A touch exactly on the edge
// counts as inside.
bool ActButton::_isInside(const engine::Touch& touch) const
{
    const engine::Vec2 location =
        getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return glm::distance(location, getPosition()) <= _radius;
}

void ActButton::_report(int type)
{
    if (touchCallback)
        touchCallback(this, type);
}

bool ActButton::onTouchBegan(engine::Touch& touch)
{
    if (!_enabled || !_isInside(touch))
        return false;
    _insideRadius = true;
    _pressedLook();
    _report(Began);
    return true;
}

// With `_touchEndOutOfRadius` on, crossing the edge acts as a press or a release: sliding out
// reports Ended, sliding back in reports Began and then Moved. A finger that came down elsewhere
// can press the button this way too. With it off, a press begun inside goes on reporting Moved
// even beyond the circle.
void ActButton::onTouchMoved(engine::Touch& touch)
{
    if (!_enabled)
        return;
    const bool inside = _isInside(touch);
    if (_touchEndOutOfRadius && inside != _insideRadius) {
        if (inside) {
            _pressedLook();
            _report(Began);
        } else {
            _normalLook();
            _report(Ended);
        }
        _insideRadius = inside;
    }
    if (_insideRadius)
        _report(Moved);
}

// `_insideRadius` is already false if the finger slid out and Ended was reported then, so lifting
// it outside does not report a second Ended.
void ActButton::onTouchEnded(engine::Touch&)
{
    if (!_enabled || !_insideRadius)
        return;
    _insideRadius = false;
    _normalLook();
    _report(Ended);
}

void ActButton::onTouchCancelled(engine::Touch&)
{
    if (!_enabled || !_insideRadius)
        return;
    _insideRadius = false;
    _report(Cancelled);
}

// Exactly one of the three sprites shows at a time. They are used unchecked, so this may run only
// after `_initActButton` has stored them.
void ActButton::_setState(State state)
{
    if (state == _currentState)
        return;
    _currentState = state;
    _normalSprite->setVisible(state == State::Normal);
    _pressedSprite->setVisible(state == State::Pressed);
    _disabledSprite->setVisible(state == State::Disabled);
}

void ActButton::_pressedLook()
{
    _setState(State::Pressed);
    if (_glossEnabled && _glossSprite) {
        // The press grows from the player's chosen size: a base scale of 1.2 becomes 1.26 while
        // held.
        setScale(PressedScale * _baseScale);
        _glossSprite->setScale(GlossPressedScale);
        _glossSprite->setVisible(true);
    }
}

void ActButton::_normalLook()
{
    _setState(State::Normal);
    if (_glossEnabled && _glossSprite) {
        setScale(_baseScale);
        _glossSprite->setScale(_baseScale);
        _glossSprite->setVisible(false);
    }
}

// The gloss is blended additively, so it brightens the picture beneath it, and stays hidden until
// a press shows it.
void ActButton::setGlossSprite(engine::Sprite* sprite)
{
    if (!sprite)
        return;
    _glossSprite = sprite;
    sprite->setVisible(false);
    sprite->setBlendFunc(engine::BlendFunc::Additive);
    addChild(sprite);
}

void ActButton::setBrightSprite(engine::Sprite* sprite)
{
    if (!sprite)
        return;
    _brightSprite = sprite;
    sprite->setVisible(false);
    addChild(sprite);
}

// The radius is multiplied along with the node's scale, so that the touch circle matches the drawn
// size: a radius of 60 at scale 1.5 becomes 90. `_baseScale` is what the looks return to after a
// press.
void ActButton::setButtonScale(float scale)
{
    _radius *= scale;
    _baseScale = scale;
    setScale(scale);
}

// Acts only on a real change, so repeated calls are harmless. Disabling also undoes the enlarged,
// glossy look of a press in progress, and enabling turns the gloss back on whatever
// `setGlossEnabled` had said before.
void ActButton::changeStateDisable(bool disable)
{
    if (disable && _currentState != State::Disabled) {
        _setState(State::Disabled);
        _glossEnabled = false;
        setScale(_baseScale);
        if (_glossSprite) {
            _glossSprite->setScale(_baseScale);
            _glossSprite->setVisible(false);
        }
        setEnabled(false);
    } else if (!disable && _currentState == State::Disabled) {
        _setState(State::Normal);
        _glossEnabled = true;
        setEnabled(true);
    }
}

// `duration` is the time of one fade, so a pulse lasts twice as long: a count of 3 at 0.5 takes
// three seconds. A running emission is stopped by its tag first, or two would fight over the
// opacity, and the light starts from dark.
void ActButton::startEmission(int count, float duration)
{
    if (!_brightSprite)
        return;
    _brightSprite->stopActionsByTag(kEmissionTag);
    _brightSprite->setOpacity(0);
    _brightSprite->setVisible(true);
    auto* pulse = engine::act::sequence({engine::act::fadeIn(duration), engine::act::fadeOut(duration)});
    engine::Action* emission = count < 0 ? engine::act::forever(pulse) : engine::act::repeat(pulse, count);
    emission->setTag(kEmissionTag);
    _brightSprite->runAction(emission);
}

void ActButton::endEmission()
{
    if (!_brightSprite)
        return;
    _brightSprite->stopActionsByTag(kEmissionTag);
    _brightSprite->setVisible(false);
}

void ActButton::setColor(engine::Color color)
{
    if (_normalSprite)
        _normalSprite->setColor(color);
}

// The three state sprites get the opacity by hand; the gloss and the light are left out, the
// latter having its own fades. The null checks matter if this is called before the sprites are
// stored.
void ActButton::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    for (engine::Sprite* sprite : {_normalSprite, _pressedSprite, _disabledSprite}) {
        if (sprite)
            sprite->setOpacity(opacity);
    }
}

// The layer of the buttons.

PvPUILayer* PvPUILayer::create()
{
    return engine::make<PvPUILayer>();
}

bool PvPUILayer::init()
{
    if (!Layer::init())
        return false;
    // The sheet comes first because the buttons below ask for their pictures by frame name.
    BattleSprites::loadSheet();
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    for (size_t index = 0; index < std::size(ActButtons); ++index) {
        const ActButtonSpec& spec = ActButtons[index];
        // Normal and pressed share one picture, so a press shows through the scale and the gloss
        // instead.
        ActButton* button = ActButton::createWithSpriteFrameName(
            picture(ResourcePath::ACT_BUTTON, spec.picture), picture(ResourcePath::ACT_BUTTON, spec.picture),
            picture(ResourcePath::ACT_BUTTON_DISABLE, spec.picture));
        if (!button)
            return false;
        button->setGlossSprite(engine::Sprite::createWithFrame(picture(ResourcePath::ACT_BUTTON_GLOSS, spec.picture)));
        button->setGlossEnabled(true);
        button->setBrightSprite(engine::Sprite::createWithFrame(picture(ResourcePath::ACT_BUTTON_LIGHT, spec.picture)));
        // Where the player has put the battle's button, and at its size.
        const engine::Node* place = childOf(layout, std::string("Button_") + spec.word);
        const engine::Vec2 offset{Settings::LoadData(spec.offsetX, 0.f), Settings::LoadData(spec.offsetY, 0.f)};
        button->setButtonScale(
            HUDCustomizeScene::buttonSizeToScale(HUDCustomizeScene::ButtonSize(Settings::LoadData(spec.size, 0))));
        // The stored offset is added to the layout's place, or to the origin if the layout lacks
        // that node. A place at y 100 with an offset of 20 starts at 120 - 1136 = -1016.
        button->setPosition((place ? place->getPosition() : engine::Vec2(0)) + offset - engine::Vec2(0, kOffScreen));
        button->setEnabled(true);
        // Makes a finger leaving the circle release the button at once, and one sliding in press
        // it.
        button->setTouchEndOutOfRadius(true);
        button->setName(std::string(spec.word) + "Button");
        addChild(button, ActButtonZOrder);
        _actButtons[index] = button;
    }

    auto* menu = engine::Button::create(ResourcePath::BUTTON_MENU, ResourcePath::BUTTON_MENU, ResourcePath::BUTTON_MENU,
                                        engine::PictureKind::Frame);
    menu->setAnchorPoint({1, 0});
    menu->setPosition({engine::director().getWinSize().width, 0});
    menu->setVisible(false);
    menu->setName("MenuButton");
    addChild(menu, MenuZOrder);
    _menuButton = menu;

    // The chat button is taken out of the layout rather than built. If the layout has none,
    // `_chatButton` stays null and its callback is silently dropped.
    if (auto* chat = childOf<engine::Widget>(layout, "Button_Chat")) {
        chat->setVisible(false);
        chat->setName("ButtonChat");
        moveChild(chat, this, ChatZOrder);
        _chatButton = chat;
    }
    return true;
}

ActButton* PvPUILayer::getActButton(ActType type) const
{
    return _actButtons[size_t(type)];
}

// Switches only whether touches are heard; the picture stays the same. A button in the Disabled
// state is left alone, since turning touches on there would make a greyed button pressable.
// `changeStateDisable` has to bring it back.
void PvPUILayer::setActButtonEnable(int type, bool on)
{
    if (type < Attack || type > Skill)
        return;
    ActButton* button = _actButtons[size_t(type)];
    if (button->getCurrentState() != ActButton::State::Disabled)
        button->setEnabled(on);
}

void PvPUILayer::setActButtonChangeState(int type, bool on)
{
    if (type >= Attack && type <= Skill)
        _actButtons[size_t(type)]->changeStateDisable(!on);
}

// UIAttack to UISkill share their numbers with ActType and so index the array directly. Chat and
// menu are engine widgets, whose phase is cast to int so that one callback serves both kinds.
// Other types are ignored.
void PvPUILayer::setUIButtonCallBack(int type, std::function<void(engine::Node*, int)> callback)
{
    if (type >= UIAttack && type <= UISkill) {
        _actButtons[size_t(type)]->touchCallback = [callback](ActButton* button, int phase) {
            callback(button, phase);
        };
        return;
    }
    engine::Widget* widget = type == UIChat ? _chatButton : type == UIMenu ? _menuButton : nullptr;
    if (widget)
        widget->setTouchListener(
            [callback](engine::Widget* pressed, engine::TouchPhase phase) { callback(pressed, int(phase)); });
}

void PvPUILayer::entryTouchListener(SingleTouchListener* listener)
{
    for (ActButton* button : _actButtons)
        listener->addTouchObject(button);
}

// Has to run before the buttons go away, as the listener keeps plain pointers to them.
void PvPUILayer::exitTouchListener(SingleTouchListener* listener)
{
    for (ActButton* button : _actButtons)
        listener->removeTouchObject(button);
}

// The moves are relative and sum to exactly `kOffScreen`: 1136 + 30 - 40 + 15 - 5 = 1136, a rise
// with a short bounce that ends on the chosen place after half a second. A second call would lift
// the buttons by another 1136.
void PvPUILayer::slideInBattleButtons()
{
    using namespace engine::act;
    for (ActButton* button : _actButtons)
        button->runAction(sequence({delay(0), moveBy(0.3f, {0, kOffScreen + 30}), moveBy(0.1f, {0, -40}),
                                    moveBy(0.05f, {0, 15}), moveBy(0.05f, {0, -5})}));
}

} // namespace QVN::PvP
