// A two-state button. Its looks are the children "normal_on" and "normal_off", and optionally "selected_on",
// "selected_off" and "touch_area".
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/buttons/PressState.h"

#include <optional>

namespace QVN::View {

class ToggleButtonView : public LayoutView<ToggleButtonView> {
public:
    static constexpr const char* Layout = "Common/ToggleButtonView.csb";

    std::function<void(ToggleButtonView*, bool checked)> pressAction;
    /// Runs once when a finger rests on the toggle; the release still flips it.
    std::function<void(ToggleButtonView*)> holdAction;

    bool init() override;
    void onEnter() override;
    void update(float seconds) override;

    /// Reports nothing.
    void setChecked(bool checked);
    bool isChecked() const { return _checked; }
    /// A touch can then only switch it on, as a radio button needs.
    void setEnableSelectStateOn(bool enabled) { _onlySwitchesOn = enabled; }
    bool isEnableSelectStateOn() const { return _onlySwitchesOn; }
    void setSwallowsTouch(bool swallows) { _touchListener->setSwallowsTouches(swallows); }

    void setNormalOnView(engine::Node* view) { _replaceLook(_on.normal, view); }
    void setNormalOffView(engine::Node* view) { _replaceLook(_off.normal, view); }
    void setSelectedOnView(engine::Node* view) { _replaceLook(_on.selected, view); }
    void setSelectedOffView(engine::Node* view) { _replaceLook(_off.selected, view); }
    void setTouchRectNode(engine::Node* node) { _touchArea.node = node; }
    void setTouchRect(std::optional<engine::Rect> rect) { _touchArea.rect = rect; }

    bool containsTouch(const engine::Touch* touch) const;
    void selected();
    void pressed(bool inside);
    void unselected();
    void cancelled();
    void cancelTouchForce() { cancelled(); }
    void updateView();

protected:
    void bind() override;

private:
    struct Looks {
        engine::Ref<engine::Node> normal, selected;
    };

    void _onPress(bool checked) { Maybe::call(pressAction, this, checked); }
    void _onHold() { Maybe::call(holdAction, this); }
    void _replaceLook(engine::Ref<engine::Node>& look, engine::Node* view);
    void _show(const Looks& looks, bool current);

    engine::Ref<engine::TouchListener> _touchListener;
    Looks _on, _off;
    TouchArea _touchArea;
    engine::Color _pressedColor = engine::Color::Gray;
    PressState _press;
    bool _checked = false, _onlySwitchesOn = false;
};

} // namespace QVN::View
