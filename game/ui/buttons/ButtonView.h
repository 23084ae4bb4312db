// The button of every screen. Its looks are children of its layout: "normal", "selected" and "touch_area", each also
// with a leading "_", and "_disabled_face", a hidden picture that the normal look's own picture gives way to while the
// button is disabled. It is a plain node, so it and a list behind it both get the touch.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/buttons/PressState.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/ImageView.h"

#include <optional>

namespace QVN::View {

class ButtonView : public LayoutView<ButtonView> {
public:
    static constexpr const char* Layout = "Common/ButtonView.csb";

    std::function<void(ButtonView*)> pressAction;
    /// Runs once when a finger rests on the button; the release still presses.
    std::function<void(ButtonView*)> holdAction;
    /// Gives up a touch that is dragged, so that a list can scroll under its rows.
    bool cancelOnDrag = false;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    /// 0 is the button's place in the scene graph.
    void setTouchPriority(int priority);
    void setSwallowsTouch(bool swallows);
    void setNormalView(engine::Node* view);
    void setSelectedView(engine::Node* view);
    engine::Node* getNormalView() const;
    engine::Node* getSelectedView() const;
    void setTouchRectNode(engine::Node* node);
    void setTouchRect(std::optional<engine::Rect> rect);

    /// A disabled button turns grey; an inactive one keeps its look. Both ignore touches.
    void setEnable(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setActive(bool active) { _active = active; }
    bool isActive() const { return _active; }
    void setEnableTapSE(bool enabled) { _tapSEEnabled = enabled; }
    bool getEnableTapSE() const { return _tapSEEnabled; }

    bool containsTouch(const engine::Touch* touch) const;
    bool isTouching() const { return _press.isTouching(); }
    /// Whether the pressed look is shown.
    bool isPressed() const { return _press.isInside(); }

    void selected();
    void pressed(bool inside);
    void unselected();
    void cancelled();
    void cancelTouchForce() { cancelled(); }
    void updateView();

protected:
    void bind() override;

private:
    bool _onTouchBegan(engine::Touch& touch);
    void _onTouchMoved(engine::Touch& touch);
    void _onPress() { Maybe::call(pressAction, this); }
    void _onHold() { Maybe::call(holdAction, this); }
    void _replaceLook(engine::Ref<engine::Node>& look, engine::Node* view);
    void _removeListeners();
    void _showFace();

    /// The layout's normal look, its own picture, and the picture that it shows in its place while disabled: a tint
    /// alone leaves a coloured face coloured.
    struct DisabledFace {
        engine::Ref<engine::ImageView> look;
        engine::Ref<engine::Texture> own;
        engine::Rect ownRect;
        engine::Ref<engine::Sprite> disabled;
    };

    engine::Ref<engine::TouchListener> _touchListener;
    DisabledFace _face;
    engine::Ref<engine::Node> _normalView, _selectedView;
    TouchArea _touchArea;
    engine::Color _pressedColor = engine::Color::Gray;
    PressState _press;
    int _touchPriority = 0;
    bool _active = true, _enabled = true, _swallowsTouch = false, _tapSEEnabled = true;
};

} // namespace QVN::View
