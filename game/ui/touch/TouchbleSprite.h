#pragma once

#include "platform/engine/scene/Sprite.h"

namespace engine {
class Touch;
}

namespace QVN::View::Common {

/// A picture that can be tapped, and may grow while it is pressed. A finger that wanders does not tap.
class TouchbleSprite : public engine::Sprite {
public:
    /// Null when the picture is missing.
    static TouchbleSprite* create(const std::string& file);
    static TouchbleSprite* createWithSpFrameName(const std::string& name);

    void initOptions() { _touchSize = getContentSize(); }
    void addEvents();

    void setTouchCallBack(std::function<void()> callback) { _touchCallback = std::move(callback); }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setTouchOutValue(float points) { _touchOutValue = points; }
    /// Also takes the present scale as the one at rest.
    void setTouchBeganScaleUp(bool enabled) { setTouchBeganScaleUp(enabled, _scaleFactor); }
    void setTouchBeganScaleUp(bool enabled, float factor);

    void changeTexture(engine::Texture* texture);
    /// Keeps the touch area.
    void changeSpriteFromFile(const std::string& path) { setImage(path); }

    void touchBeganScallAction() { _scaleTo(_baseScale * _scaleFactor); }
    void touchEndScallAction() { _scaleTo(_baseScale); }
    void touchEvent(engine::Touch* touch);

private:
    bool _onBegan(engine::Touch& touch);
    void _onMoved(engine::Touch& touch);
    void _onEnded(engine::Touch& touch);
    void _release();
    void _scaleTo(float scale);

    std::function<void()> _touchCallback;
    engine::Size _touchSize;
    float _baseScale = 1, _scaleFactor = 1.3f, _touchOutValue = 10;
    bool _scaleUpOnTouch = false, _enabled = true, _movedOut = false;
};

} // namespace QVN::View::Common
