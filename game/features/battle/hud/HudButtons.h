// The buttons of the HUD that show a quantity.
#pragma once

#include "game/features/battle/hud/UILayer.h"
#include "platform/engine/widgets/Widget.h"

namespace engine {
class RadialProgress;
}

namespace QVN {
namespace View::Common {
class TouchbleSprite;
}

/// An arc that fills with the burst gauge, round a button that is there only while the gauge is full.
class UILayer::BurstGaugeButton : public engine::Node, public HoldsLayout<BurstGaugeButton> {
public:
    static constexpr const char* Layout = "QuestBattle/BurstButton.csb";
    /// `root` is a copy of `Layout`.
    static BurstGaugeButton* create(engine::Node* root) { return engine::makeWithInit<BurstGaugeButton>(root); }
    using Node::init;
    bool init(engine::Node* root);

    /// While inactive only the arc changes.
    void setActive(bool active) { _active = active; }
    /// Whether a tap is reported.
    void setRootEnable(bool enable) { _rootEnabled = enable; }
    /// Can enable only while the gauge is full.
    void setEnable(bool enable);
    void setSpPercent(float percent);
    void setOpacity(uint8_t opacity) override;

private:
    engine::Node* _root = nullptr;
    View::Common::TouchbleSprite* _button = nullptr;
    engine::Sprite* _light = nullptr;
    engine::RadialProgress* _arc = nullptr;
    bool _active = true, _rootEnabled = true, _isFull = false;
};

/// The potion button, a tab on the edge of the window.
class UILayer::ItemButton : public engine::Node, public HoldsLayout<ItemButton> {
public:
    static constexpr const char* Layout = "QuestBattle/ItemButtonView.csb";
    using TouchListener = std::function<void(engine::Widget*, engine::TouchPhase)>;

    static ItemButton* create() { return engine::make<ItemButton>(); }
    bool init() override;

    /// While inactive it ignores every touch.
    void setActive(bool active) { _active = active; }
    void setOnPressedListener(std::function<void(int)> listener) { _onPressed = std::move(listener); }
    /// Replaces the one before.
    void addTouchEventListener(TouchListener listener) { _onTouch = std::move(listener); }
    /// Flipped, it points left, from the right edge.
    void setFlippedX(bool flipped);
    void setCount(int count);
    engine::Size getContentSize() const override;
    /// The widget that takes its touches.
    engine::Widget* getTouchArea() const { return _button; }

private:
    void _onButtonTouch(engine::Widget* sender, engine::TouchPhase phase);

    engine::Sprite *_picture = nullptr, *_cross = nullptr, *_number = nullptr;
    engine::Widget* _button = nullptr;
    std::function<void(int)> _onPressed;
    TouchListener _onTouch;
    bool _active = true, _flipped = false;
};

} // namespace QVN
