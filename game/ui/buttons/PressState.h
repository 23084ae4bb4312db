#pragma once

#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Node.h"

#include <optional>

namespace QVN::View {

inline bool boundsContain(const engine::Node* node, const engine::Touch* touch)
{
    return node && node->getParent() && node->getParent()->hitTest(touch->getLocation(), node->getBoundingBox());
}

/// Where a button takes touches: the bounds of a node, else a rectangle of the button's own, else its look's bounds.
struct TouchArea {
    engine::Ref<engine::Node> node;
    std::optional<engine::Rect> rect;

    bool contains(const engine::Node& button, const engine::Node* look, const engine::Touch* touch) const
    {
        if (node)
            return boundsContain(node, touch);
        if (rect)
            return button.hitTest(touch->getLocation(), *rect);
        return boundsContain(look, touch);
    }
};

/// Puts `view` in the place of `look` among `owner`'s children. False when it is there already.
inline bool replaceLook(engine::Node& owner, engine::Ref<engine::Node>& look, engine::Node* view)
{
    if (look == view)
        return false;
    if (look)
        look->removeFromParent();
    look = view;
    if (view && view->getParent() != &owner)
        owner.addChild(view);
    return true;
}

/// A finger on a button: whether it is still inside, and whether it has rested long enough for a hold.
class PressState {
public:
    bool isTouching() const { return _touching; }
    bool isInside() const { return _inside; }

    void begin()
    {
        if (_touching)
            return;
        _touching = _inside = _holdPending = true;
        _heldSeconds = 0;
    }

    /// Leaving the button forfeits the hold.
    void move(bool inside)
    {
        _inside = _touching && inside;
        _holdPending = _holdPending && inside;
    }

    void end() { *this = {}; }

    /// True once, when the touch becomes a hold.
    bool advance(float seconds)
    {
        _heldSeconds += _holdPending ? seconds : 0;
        return _heldSeconds > HoldSeconds && std::exchange(_holdPending, false);
    }

private:
    static constexpr float HoldSeconds = 0.6f;

    float _heldSeconds = 0;
    bool _touching = false, _inside = false, _holdPending = false;
};

} // namespace QVN::View
