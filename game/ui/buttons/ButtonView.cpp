/*
 * Turns one finger's touches into a press, a hold or nothing, and shows the state through a normal
 * look and an optional selected one. The listener's events lead to selected, pressed, unselected
 * or cancelled, which change the shared press state and then redraw through updateView. While the
 * button is on stage, update counts the time towards a hold. The listener is made anew on each
 * entry and taken away on exit, and binding the layout supplies the looks and the touch area.
 */
#include "game/ui/buttons/ButtonView.h"

#include "game/base/sound/SoundController.h"
#include "platform/engine/scene/EventDispatcher.h"

namespace QVN::View {
namespace {

constexpr float DragDistance = 10;

} // namespace

bool ButtonView::init()
{
    cascadeColorAndOpacity();
    return LayoutView::init();
}

void ButtonView::bind()
{
    // The plain name wins; the one with the underscore is looked up only when the plain one is
    // missing.
    const auto eitherSpelling = [this](const std::string& name) {
        engine::Node* plain = optionalChild(name);
        return plain ? plain : optionalChild("_" + name);
    };
    if (auto* normal = eitherSpelling("normal"))
        setNormalView(normal);
    if (auto* selected = eitherSpelling("selected"))
        setSelectedView(selected);
    if (auto* area = eitherSpelling("touch_area"))
        setTouchRectNode(area);
    if (const auto* tint = eitherSpelling("param_color_normal_selected"))
        _pressedColor = tint->getColor();
    if (optionalChild("_enable_swallow"))
        setSwallowsTouch(true);
    if (optionalChild("_disable_se"))
        setEnableTapSE(false);
    // The swap needs a normal look that is an image. Its own texture and rectangle are noted here,
    // before _showFace first overwrites them, so that enabling can put them back. The redraw makes
    // a setEnable(false) from before the binding show the disabled face.
    auto* look = dynamic_cast<engine::ImageView*>(_normalView.get());
    if (auto* face = optionalChild<engine::ImageView>("_disabled_face"); look && face) {
        engine::Sprite* picture = look->getSprite();
        _face = {look, picture->getTexture(), picture->getTextureRect(), face->getSprite()};
        updateView();
    }
}

void ButtonView::onEnter()
{
    LayoutView::onEnter();
    // Brings back the listener that onExit removed, and is the first registration for a nonzero
    // priority set off stage.
    setTouchPriority(_touchPriority);
    scheduleUpdate();
}

void ButtonView::onExit()
{
    _removeListeners();
    unscheduleUpdate();
    // With the listener gone, no end of the touch arrives, and the button would come back still
    // pressed.
    cancelled();
    LayoutView::onExit();
}

void ButtonView::update(float seconds)
{
    if (_press.advance(seconds))
        _onHold();
}

// Replaces the listener instead of changing it. A priority of -5 set off stage is only stored, and
// onEnter then calls this again with it.
void ButtonView::setTouchPriority(int priority)
{
    _touchPriority = priority;
    if (_touchListener)
        _removeListeners();
    // A listener with a fixed priority neither dies with its node nor keeps it alive, so it waits for the entry.
    if (priority != 0 && !isRunning())
        return;

    _touchListener = engine::TouchListener::create();
    _touchListener->setSwallowsTouches(_swallowsTouch);
    _touchListener->onBegan = [this](engine::Touch& touch) { return _onTouchBegan(touch); };
    _touchListener->onMoved = [this](engine::Touch& touch) { _onTouchMoved(touch); };
    _touchListener->onEnded = [this](engine::Touch&) { unselected(); };
    _touchListener->onCancelled = [this](engine::Touch&) { cancelled(); };
    if (priority != 0)
        engine::events().addWithPriority(_touchListener, priority);
    else
        engine::events().add(_touchListener, this);
}

void ButtonView::_removeListeners()
{
    engine::events().remove(_touchListener);
    engine::events().removeAllOf(this);
    _touchListener = nullptr;
}

void ButtonView::setSwallowsTouch(bool swallows)
{
    // Binding comes first so that the caller's value stands: "_enable_swallow" in the layout would
    // otherwise turn swallowing on later.
    lazyInit();
    _swallowsTouch = swallows;
    if (_touchListener)
        _touchListener->setSwallowsTouches(swallows);
}

void ButtonView::setNormalView(engine::Node* view)
{
    _replaceLook(_normalView, view);
}

void ButtonView::setSelectedView(engine::Node* view)
{
    _replaceLook(_selectedView, view);
}

engine::Node* ButtonView::getNormalView() const
{
    lazyInit();
    return _normalView;
}

engine::Node* ButtonView::getSelectedView() const
{
    lazyInit();
    return _selectedView;
}

void ButtonView::_replaceLook(engine::Ref<engine::Node>& look, engine::Node* view)
{
    // Without this, a later bind would put the layout's look in the place of the one given here.
    lazyInit();
    if (replaceLook(*this, look, view))
        updateView();
}

void ButtonView::setTouchRectNode(engine::Node* node)
{
    lazyInit();
    _touchArea.node = node;
}

// Counts only while no touch node is set, since TouchArea asks the node first. With a "touch_area"
// in the layout, clear that node with setTouchRectNode(nullptr).
void ButtonView::setTouchRect(std::optional<engine::Rect> rect)
{
    lazyInit();
    _touchArea.rect = rect;
}

void ButtonView::setEnable(bool enabled)
{
    _enabled = enabled;
    updateView();
}

bool ButtonView::containsTouch(const engine::Touch* touch) const
{
    return _touchArea.contains(*this, _normalView, touch);
}

bool ButtonView::_onTouchBegan(engine::Touch& touch)
{
    // Only the touch with id 0 can press, so a second finger is refused even when the button is
    // free.
    if (touch.getId() != 0 || !_active || !_enabled || !isVisible() || !containsTouch(&touch) ||
        !Helper::NodeHelper::touchEventReachChild(getParent(), &touch))
        return false;
    selected();
    return true;
}

void ButtonView::_onTouchMoved(engine::Touch& touch)
{
    // The distance is measured from where the touch began, not along its path: 10 still counts as
    // a tap, 10.5 gives it up.
    if (isTouching() && cancelOnDrag && glm::distance(touch.getLocation(), touch.getStartLocation()) > DragDistance)
        cancelled();
    // After a cancel this cannot bring the press back, because PressState::move keeps "inside"
    // false once the touch has ended.
    pressed(containsTouch(&touch));
}

void ButtonView::selected()
{
    _press.begin();
    updateView();
}

void ButtonView::pressed(bool inside)
{
    _press.move(inside);
    updateView();
}

void ButtonView::unselected()
{
    // A touch that was given up by dragging still gets its end event, which must do nothing.
    if (!isTouching())
        return;
    // The press action may drop the last other reference to this button, and cancelled still uses
    // its members afterwards.
    const engine::Ref<ButtonView> alive = this;
    if (_tapSEEnabled)
        SoundController::ButtonSE();
    if (isPressed())
        _onPress();
    cancelled();
}

void ButtonView::cancelled()
{
    _press.end();
    updateView();
}

void ButtonView::updateView()
{
    const engine::Color base = _enabled ? engine::Color::White : engine::Color::Gray;
    // With a selected look the two change places. Without one the normal look stays visible and
    // takes the pressed colour, which goes before the grey of a disabled button.
    Maybe::setVisible(_normalView, !(_selectedView && isPressed()));
    Maybe::setColor(_normalView, !_selectedView && isPressed() ? _pressedColor : base);
    Maybe::setVisible(_selectedView, isPressed());
    Maybe::setColor(_selectedView, base);
    _showFace();
}

void ButtonView::_showFace()
{
    if (!_face.look)
        return;
    // Only the look that the layout drew it for; a look that the game put in its place keeps its own picture.
    const bool disabled = !_enabled && _face.look == _normalView;
    engine::Sprite* picture = _face.look->getSprite();
    picture->setTexture(disabled ? _face.disabled->getTexture() : _face.own.get());
    picture->setTextureRect(disabled ? _face.disabled->getTextureRect() : _face.ownRect);
    // Keeps the picture at the size of the look, whatever the size of the rectangle just set.
    picture->setContentSize(_face.look->getContentSize());
}

} // namespace QVN::View
