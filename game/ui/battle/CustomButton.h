// The round buttons of a battle. A button has no touch listener: its owner forwards the touches, in the space of the
// button's parent. A finger that slides onto it presses it, and one that slides off releases it.
#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {
class Sprite;
class Touch;
struct SpriteFrame;
enum class PictureKind;
} // namespace engine

class CustomButton : public engine::Node {
public:
    enum class State { Normal, Pressed, Disabled, None };
    enum class TouchType { Began, Moved, Ended, Cancelled, None };
    using TouchCallback = std::function<void(CustomButton*, TouchType)>;
    using Touches = std::vector<engine::Touch*>;
    static constexpr int Forever = -1;

    // Every look is made from the first picture.
    static CustomButton* create(const std::string& normal, const std::string& selected, const std::string& disabled);
    static CustomButton* createWithSpriteFrame(const engine::SpriteFrame* normal, const engine::SpriteFrame* selected,
                                               const engine::SpriteFrame* disabled);
    static CustomButton* createWithSpriteFrameName(const std::string& normal, const std::string& selected,
                                                   const std::string& disabled);
    explicit CustomButton(engine::Sprite* sprite);
    void loadTexture(const std::string& normal, const std::string& selected, const std::string& disabled,
                     engine::PictureKind kind);

    void setOpacity(uint8_t opacity) override;
    void setColor(engine::Color color) override;
    /// Each call scales the touch radius again.
    void setButtonScale(float scale);
    float getTouchRadius() const { return _touchRadius; }
    /// Shown while pressed.
    void setGlossSprite(engine::Sprite* sprite);
    void setGlossEnabled(bool enabled) { _glossEnabled = enabled; }
    /// Pulsed by the emission.
    void setBrightSprite(engine::Sprite* sprite);
    void startEmission(int times, float duration);
    void endEmission();

    void setTouchCallback(TouchCallback callback) { _touchCallback = std::move(callback); }
    /// Whether touches get through, whatever the look.
    void setReceptive(bool receptive) { _receptive = receptive; }
    bool isReceptive() const { return _receptive; }
    void changeStateDisable(bool disable);
    bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }
    std::string getStringIsEnable() const;

    void showSprite(State state);
    void setStateAndSprite(State state);
    void buttonIdleProcess() { setStateAndSprite(State::Normal); }
    void buttonBeganProcess();
    void buttonEndedProcess();

    TouchType checkButtonOnBegan(const engine::Touch& touch);
    TouchType checkButtonOnMoved(const engine::Touch& touch);
    TouchType checkButtonOnEnded(const engine::Touch& touch);
    TouchType checkButtonOnCancelled(const engine::Touch& touch);
    /// Returns whether the touch counted.
    bool checkSingleTouch(TouchType type, const engine::Touch& touch);

    // These do nothing unless the button is enabled and receptive.
    bool onTouchBegan(const engine::Touch& touch) { return _take(TouchType::Began, touch); }
    void onTouchMoved(const engine::Touch& touch) { _take(TouchType::Moved, touch); }
    void onTouchEnded(const engine::Touch& touch) { _take(TouchType::Ended, touch); }
    void onTouchCancelled(const engine::Touch& touch) { _take(TouchType::Cancelled, touch); }
    void onTouchesBegan(const Touches& touches) { _takeEach(TouchType::Began, touches); }
    void onTouchesMoved(const Touches& touches) { _takeEach(TouchType::Moved, touches); }
    void onTouchesEnded(const Touches& touches) { _takeEach(TouchType::Ended, touches); }
    void onTouchesCancelled(const Touches&) {}

private:
    bool _take(TouchType type, const engine::Touch& touch);
    void _takeEach(TouchType type, const Touches& touches);
    bool _contains(const engine::Touch& touch) const;
    bool _isHeld() const { return _touchState == TouchType::Began || _touchState == TouchType::Moved; }
    void _showGloss(bool pressed);

    engine::Sprite* _sprite;
    engine::Sprite* _gloss = nullptr;
    engine::Sprite* _bright = nullptr;
    TouchCallback _touchCallback;
    State _state = State::None;
    TouchType _touchState = TouchType::None;
    float _touchRadius, _buttonScale = 1;
    bool _glossEnabled = false, _enabled = true, _receptive = true;
};
