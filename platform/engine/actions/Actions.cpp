/*
 * Builds each ready-made action from a length, a `Plan` and, where one exists, a way to make its
 * reverse. When a run starts, `Planned` lets the plan look at the node and keeps the `Pose` it
 * returns; `update` then calls that pose with the progress. Starting values are thus read when the
 * run begins, not when the action is made, and `startWithTarget` must come before the first
 * `update`. Poses hold the node as a plain pointer, so it has to outlive their use.
 */
#include "platform/engine/actions/Actions.h"

#include "platform/engine/scene/Node.h"

#include <cmath>

namespace engine::act {
namespace {

using Pose = std::function<void(float progress)>;
/// Looks at the node as a run begins, and returns how to pose it during that run.
using Plan = std::function<Pose(Node*)>;
using Reverser = std::function<IntervalAction*()>;

class Planned : public IntervalAction {
public:
    Planned(float seconds, Plan plan, Reverser reverser = {})
        : IntervalAction(seconds), _plan(std::move(plan)), _reverser(std::move(reverser))
    {
    }

    void startWithTarget(Node* target) override
    {
        IntervalAction::startWithTarget(target);
        // Held by pointer because a pose may carry state, as the one from `follow` does. A copy of
        // the function would advance its own state and leave this one behind.
        _pose = std::make_shared<Pose>(_plan(target));
    }
    // Through a copy of the pointer, because a callback may start this very action again.
    void update(float progress) override { (*std::shared_ptr(_pose))(progress); }
    // The copy gets the plan but no pose, so it has to be started before it can be updated. The
    // reverse does not take over the tag.
    IntervalAction* clone() const override { return tagged(getTag(), make<Planned>(getDuration(), _plan, _reverser)); }
    IntervalAction* reverse() const override { return _reverser ? _reverser() : nullptr; }

private:
    Plan _plan;
    Reverser _reverser;
    std::shared_ptr<Pose> _pose;
};

/// Exact at both ends, and free to overshoot in between.
template <class T>
T between(T from, T to, float progress)
{
    return progress == 1 ? to : from + (to - from) * progress;
}

uint8_t betweenBytes(uint8_t from, uint8_t to, float progress)
{
    // The clamp is needed for curves that overshoot: from 0 to 255 at a progress of 1.2 gives 306,
    // which would wrap to 50 as a byte.
    return static_cast<uint8_t>(std::lround(glm::clamp(between<float>(from, to, progress), 0.f, 255.f)));
}

/// `place` maps the starting point and the progress to a position. Moves made by others shift the whole path.
Pose follow(Node* node, std::function<Vec3(Vec3, float)> place)
{
    const Vec3 start = node->getPosition3D();
    return [=, last = start, shift = Vec3(0)](float progress) mutable {
        // Whatever changed the position since the last call is added to the shift. If a move from
        // 0 to 10 has set 5 and something else makes it 8, the shift becomes 3 and the move ends
        // at 13. Two moves on one node add up in this way.
        shift += node->getPosition3D() - last;
        last = place(start, progress) + shift;
        node->setPosition3D(last);
    };
}

Plan moving(std::function<Vec3(Vec3)> goal)
{
    return [=](Node* node) {
        return follow(node, [=](Vec3 start, float progress) { return between(start, goal(start), progress); });
    };
}

// Unlike moves, scalings set the value outright, so of two that run on one node at once the later
// update wins.
Plan scaling(std::function<Vec3(Vec3)> goal)
{
    return [=](Node* node) -> Pose {
        const Vec3 start = node->getScale3D();
        return [=](float progress) { node->setScale3D(between(start, goal(start), progress)); };
    };
}

// The pose ignores the progress and acts on each update. It acts once per run because a length of
// 0 makes the first update also the last. The reverse is the same effect again, so `show` played
// backwards still shows.
IntervalAction* instant(std::function<void(Node*)> effect)
{
    const Plan plan = [=](Node* node) -> Pose { return [=](float) { effect(node); }; };
    return make<Planned>(0.f, plan, [=] { return instant(effect); });
}

} // namespace

IntervalAction* moveTo(float seconds, Vec2 position)
{
    // No reverse is given, because the starting point is known only once a run begins. The same
    // holds for the other actions with an absolute goal.
    return make<Planned>(seconds, moving([=](Vec3 start) { return Vec3(position, start.z); }));
}

IntervalAction* moveTo3D(float seconds, Vec3 position)
{
    return make<Planned>(seconds, moving([=](Vec3) { return position; }));
}

IntervalAction* moveBy(float seconds, Vec2 offset)
{
    return moveBy3D(seconds, {offset, 0});
}

IntervalAction* moveBy3D(float seconds, Vec3 offset)
{
    return make<Planned>(seconds, moving([=](Vec3 start) { return start + offset; }),
                         [=] { return moveBy3D(seconds, -offset); });
}

IntervalAction* jumpBy(float seconds, Vec2 offset, float height, int jumps)
{
    const auto place = [=](Vec3 start, float progress) {
        // Each jump is a parabola that reaches `height` at its middle. With 2 jumps, a progress of
        // 0.25 is the top of the first and 0.5 is back on the ground. At 1 the phase is 0, so the
        // node lands exactly at the offset.
        const float phase = std::fmod(progress * jumps, 1.f);
        return start + Vec3(offset * progress + Vec2(0, 4 * height * phase * (1 - phase)), 0);
    };
    return make<Planned>(
        seconds, [=](Node* node) { return follow(node, place); },
        [=] { return jumpBy(seconds, -offset, height, jumps); });
}

IntervalAction* scaleTo(float seconds, float scale)
{
    return scaleTo3D(seconds, Vec3(scale));
}

// Keeps z, whereas the version with a single factor sets all three axes.
IntervalAction* scaleTo(float seconds, float x, float y)
{
    return make<Planned>(seconds, scaling([=](Vec3 start) { return Vec3(x, y, start.z); }));
}

IntervalAction* scaleTo3D(float seconds, Vec3 scale)
{
    return make<Planned>(seconds, scaling([=](Vec3) { return scale; }));
}

IntervalAction* scaleBy(float seconds, float factor)
{
    // The reverse divides by the factor instead of negating it: doubling is undone by halving.
    return make<Planned>(seconds, scaling([=](Vec3 start) { return start * factor; }),
                         [=] { return scaleBy(seconds, 1 / factor); });
}

IntervalAction* rotateBy(float seconds, float degrees)
{
    const Plan plan = [=](Node* node) -> Pose {
        // Computed from the starting angle each time, so rounding does not pile up, but turns made
        // by others during the run are overwritten.
        return [=, start = node->getRotation()](float progress) { node->setRotation(start + degrees * progress); };
    };
    return make<Planned>(seconds, plan, [=] { return rotateBy(seconds, -degrees); });
}

IntervalAction* fadeTo(float seconds, uint8_t opacity)
{
    return make<Planned>(seconds, [=](Node* node) -> Pose {
        return [=, start = node->getOpacity()](float progress) {
            node->setOpacity(betweenBytes(start, opacity, progress));
        };
    });
}

IntervalAction* fadeIn(float seconds)
{
    // Starts from the current opacity, so a node that is already opaque shows no fade. Set it to 0
    // beforehand for a full one.
    return fadeTo(seconds, 255);
}

IntervalAction* fadeOut(float seconds)
{
    return fadeTo(seconds, 0);
}

IntervalAction* tintTo(float seconds, Color color)
{
    return make<Planned>(seconds, [=](Node* node) -> Pose {
        return [=, start = node->getColor()](float progress) {
            // Each channel is rounded and limited on its own.
            node->setColor({betweenBytes(start.r, color.r, progress), betweenBytes(start.g, color.g, progress),
                            betweenBytes(start.b, color.b, progress)});
        };
    });
}

IntervalAction* tween(float seconds, float from, float to, std::function<void(float)> report)
{
    // The node is not used at all. `report` must not be empty, since calling an empty
    // `std::function` throws.
    const Plan plan = [=](Node*) -> Pose { return [=](float progress) { report(between(from, to, progress)); }; };
    return make<Planned>(seconds, plan, [=] { return tween(seconds, to, from, report); });
}

IntervalAction* delay(float seconds)
{
    // A tween that reports to nobody: it takes up time and, unlike the `To` actions, can be
    // reversed.
    return tween(seconds, 0, 1, [](float) {});
}

IntervalAction* call(std::function<void()> function)
{
    // An empty function is allowed here and does nothing. In a reversed sequence the function is
    // called as well.
    return instant([function = std::move(function)](Node*) {
        if (function)
            function();
    });
}

IntervalAction* show()
{
    return instant([](Node* node) { node->setVisible(true); });
}

IntervalAction* hide()
{
    return instant([](Node* node) { node->setVisible(false); });
}

IntervalAction* removeSelf()
{
    return instant([](Node* node) { node->removeFromParent(); });
}

} // namespace engine::act
