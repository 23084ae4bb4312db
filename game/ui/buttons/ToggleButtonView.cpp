/*
 * Flips between on and off when a touch is released inside, with a pair of looks for each state.
 * Listener events change the shared press state, and updateView then picks the one look to show
 * from that state and the checked flag. The listener is made once in init and belongs to the node,
 * so it needs no renewal on entry.
 */
#include "game/ui/buttons/ToggleButtonView.h"

#include "platform/engine/scene/EventDispatcher.h"

namespace QVN::View {

bool ToggleButtonView::init()
{
    // Must exist before setSwallowsTouch is called, which uses it without a check.
    _touchListener = engine::TouchListener::create();
    _touchListener->onBegan = [this](engine::Touch& touch) {
        const bool claimed = Helper::NodeHelper::touchEventReachChild(this, &touch) && containsTouch(&touch);
        if (claimed)
            selected();
        return claimed;
    };
    _touchListener->onMoved = [this](engine::Touch& touch) { pressed(containsTouch(&touch)); };
    _touchListener->onEnded = [this](engine::Touch&) { unselected(); };
    _touchListener->onCancelled = [this](engine::Touch&) { cancelled(); };
    engine::events().add(_touchListener, this);
    return LayoutView::init();
}

void ToggleButtonView::bind()
{
    for (auto [name, look] : {std::pair{"normal_on", &_on.normal},
                              {"normal_off", &_off.normal},
                              {"selected_on", &_on.selected},
                              {"selected_off", &_off.selected}}) {
        if (engine::Node* view = optionalChild(name))
            _replaceLook(*look, view);
    }
    if (engine::Node* area = optionalChild("touch_area"))
        setTouchRectNode(area);
    if (const engine::Node* tint = optionalChild("param_color_normal_selected"))
        _pressedColor = tint->getColor();
}

void ToggleButtonView::onEnter()
{
    LayoutView::onEnter();
    // Nothing ends the press on exit, so one cut short by leaving the stage is dropped here.
    cancelled();
    scheduleUpdate();
}

void ToggleButtonView::update(float seconds)
{
    if (_press.advance(seconds))
        _onHold();
}

void ToggleButtonView::setChecked(bool checked)
{
    _checked = checked;
    updateView();
}

void ToggleButtonView::_replaceLook(engine::Ref<engine::Node>& look, engine::Node* view)
{
    if (replaceLook(*this, look, view))
        updateView();
}

bool ToggleButtonView::containsTouch(const engine::Touch* touch) const
{
    // Refusing the touch also stops a press under way: if setChecked(true) comes in the middle,
    // the next move counts as outside and the release does not flip it back.
    if (_onlySwitchesOn && _checked)
        return false;
    return _touchArea.contains(*this, _checked ? _on.normal : _off.normal, touch);
}

void ToggleButtonView::selected()
{
    _press.begin();
    updateView();
}

void ToggleButtonView::pressed(bool inside)
{
    _press.move(inside);
    updateView();
}

void ToggleButtonView::unselected()
{
    // The action may release the last other reference, and cancelled still needs the object.
    const engine::Ref<ToggleButtonView> alive = this;
    if (_press.isInside()) {
        // Flipped before the action runs, so isChecked agrees with its argument, and a setChecked
        // inside the action has the last word.
        _checked = !_checked;
        _onPress(_checked);
    }
    cancelled();
}

void ToggleButtonView::cancelled()
{
    _press.end();
    updateView();
}

void ToggleButtonView::updateView()
{
    _show(_on, _checked);
    _show(_off, !_checked);
}

void ToggleButtonView::_show(const Looks& looks, bool current)
{
    const bool down = _press.isInside();
    // When checked and held down, "normal_on" gives way to "selected_on" if there is one, and
    // otherwise stays and takes the pressed colour. Both looks of the other state are hidden.
    Maybe::setVisible(looks.normal, current && !(looks.selected && down));
    Maybe::setColor(looks.normal, down && !looks.selected ? _pressedColor : engine::Color::White);
    Maybe::setVisible(looks.selected, current && down);
    Maybe::setColor(looks.selected, engine::Color::White);
}

} // namespace QVN::View
