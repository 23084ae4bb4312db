// The base of everything that can be touched without writing a listener.
//
// A widget takes a touch when it is touch-enabled, enabled, visible with all its ancestors and hit inside every
// clipping panel above it. The widgets above it hear of the touch too, which is how a drag that begins on a row scrolls
// its list.
#pragma once

#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Node.h"

namespace engine {

class Sprite;

/// Whether a picture's name is that of a file or of a sprite frame.
enum class PictureKind { File, Frame };

/// Anchored at its centre; cascades colour and opacity.
class Widget : public Node {
public:
    static Widget* create() { return make<Widget>(); }
    Widget();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _listener; }
    /// On unless switched off.
    void setSwallowTouches(bool swallows);
    bool isSwallowTouches() const { return _swallows; }
    /// A disabled widget takes no touch, and a disabled button looks it.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    /// Held down with the finger still on it.
    bool isHighlighted() const { return _highlighted; }

    /// A release outside the widget, or after the touch became a scroll, is Cancelled rather than Ended.
    void setTouchListener(std::function<void(Widget*, TouchPhase)> listener) { _onTouch = std::move(listener); }
    /// Runs after the touch listener's Ended.
    void setClickListener(std::function<void(Widget*)> listener) { _onClick = std::move(listener); }
    /// An area, in the widget's own space, that takes touches in place of its content size.
    void setTouchRect(std::optional<Rect> area) { _touchRect = area; }
    Rect getTouchRect() const { return _touchRect.value_or(Rect({0, 0}, getContentSize())); }

    /// Whether the content size follows the text or picture. On unless a layout states a size.
    void setAdaptsToContent(bool adapts);
    bool adaptsToContent() const { return _adapts; }
    void setContentSize(Size size) override;

    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    /// The touch in progress will not end in a click.
    void cancelPress();

    void onExit() override;

protected:
    /// Hears the touches of this widget and of every widget below it, before their own listeners do.
    virtual void observeTouch(TouchPhase /*phase*/, Widget& /*touched*/, Touch& /*touch*/) {}
    /// False when the location is clipped away for the nodes below this one.
    virtual bool showsChildrenAt(Vec2 /*location*/) const { return true; }
    /// The size of the text or picture, for a widget that has one.
    virtual std::optional<Size> contentExtent() const { return {}; }
    virtual void onSizeChanged() {}
    virtual void onLookChanged() {}
    virtual void onClicked() {}

    void adaptToContent();
    /// An empty internal sprite, anchored at its lower-left corner.
    Sprite* addPicturePart(int localZOrder);
    static void showPicture(Sprite* sprite, const std::string& name, PictureKind kind);
    static void stretchPicture(Sprite* sprite, Size size);

private:
    bool isReachableAt(Vec2 location) const;
    void setHighlighted(bool highlighted);
    void announce(TouchPhase phase, Touch& touch);
    void report(TouchPhase phase);

    Ref<TouchListener> _listener;
    std::function<void(Widget*, TouchPhase)> _onTouch;
    std::function<void(Widget*)> _onClick;
    std::optional<Rect> _touchRect;
    bool _swallows = true, _enabled = true, _adapts = true, _highlighted = false, _pressCancelled = false;
};

} // namespace engine
