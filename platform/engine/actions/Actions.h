// The ready-made actions, all autoreleased:
//
//     node->runAction(act::sequence({act::ease(act::scaleTo(0.3f, 1), easing::backOut), act::call(done)}));
//
// A long frame fires every call that it crosses, in order. A call may stop its node's actions or remove the node; the
// instant actions that directly follow it still run, and nothing after them.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/core/Easing.h"
#include "platform/engine/core/Geometry.h"

#include <functional>
#include <vector>

namespace engine::act {

/// Moves add to whatever else moves the node meanwhile. `moveTo` keeps z.
IntervalAction* moveTo(float seconds, Vec2 position);
IntervalAction* moveTo3D(float seconds, Vec3 position);
IntervalAction* moveBy(float seconds, Vec2 offset);
IntervalAction* moveBy3D(float seconds, Vec3 offset);
IntervalAction* jumpBy(float seconds, Vec2 offset, float height, int jumps);
IntervalAction* scaleTo(float seconds, float scale);
IntervalAction* scaleTo(float seconds, float x, float y);
IntervalAction* scaleTo3D(float seconds, Vec3 scale);
IntervalAction* scaleBy(float seconds, float factor);
IntervalAction* rotateBy(float seconds, float degrees);
IntervalAction* fadeTo(float seconds, uint8_t opacity);
IntervalAction* fadeIn(float seconds);
IntervalAction* fadeOut(float seconds);
IntervalAction* tintTo(float seconds, Color color);
/// Reports values from `from` to exactly `to`.
IntervalAction* tween(float seconds, float from, float to, std::function<void(float)> report);
IntervalAction* delay(float seconds);

IntervalAction* call(std::function<void()> function);
IntervalAction* show();
IntervalAction* hide();
IntervalAction* removeSelf();

/// Null members are skipped.
IntervalAction* sequence(const std::vector<IntervalAction*>& actions);
IntervalAction* spawn(const std::vector<IntervalAction*>& actions);
IntervalAction* repeat(IntervalAction* action, int times);
Action* forever(IntervalAction* action);
IntervalAction* ease(IntervalAction* action, std::function<float(float)> curve);
/// Runs `action` on another node, which it retains.
IntervalAction* targeted(Node* target, IntervalAction* action);

template <class T>
T* tagged(int tag, T* action)
{
    action->setTag(tag);
    return action;
}

} // namespace engine::act
