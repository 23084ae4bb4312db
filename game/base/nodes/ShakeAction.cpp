/*
 * Moves the target to a new random offset from its starting place in each update. startWithTarget
 * must come first, as both update and stop work from the position it saved.
 */
#include "game/base/nodes/ShakeAction.h"

#include "platform/engine/core/Clock.h"
#include "platform/engine/scene/Node.h"

namespace zadurodi {

using enum ShakeActionEaseType;

ShakeAction* ShakeAction::create(float duration, float strengthX, float strengthY)
{
    auto* action = engine::make<ShakeAction>();
    action->initWithDuration(duration, strengthX, strengthY, Constant);
    return action;
}

bool ShakeAction::initWithDuration(float duration, float strengthX, float strengthY, ShakeActionEaseType easeType)
{
    setDuration(duration);
    _strength = {strengthX, strengthY};
    _easeType = easeType;
    return true;
}

void ShakeAction::startWithTarget(engine::Node* target)
{
    IntervalAction::startWithTarget(target);
    _start = target->getPosition();
}

void ShakeAction::update(float progress)
{
    // Fading at progress 0.25 gives 0.75, so a strength of 10 moves the target by up to 7.5.
    const float share = _easeType == Growing ? progress : _easeType == Fading ? 1 - progress : 1;
    const engine::Vec2 jolt{engine::randomFloat(-1, 1), engine::randomFloat(-1, 1)};
    // Offsets are added to _start and not to the present position, so they do not pile up.
    getTarget()->setPosition(_start + jolt * _strength * share);
}

void ShakeAction::stop()
{
    getTarget()->setPosition(_start);
}

ShakeAction* ShakeAction::clone() const
{
    // _start is left out: the copy takes its own when it starts.
    ShakeAction* copy = create(getDuration(), _strength.x, _strength.y);
    copy->setEaseType(_easeType);
    copy->setTag(getTag());
    return copy;
}

ShakeAction* ShakeAction::reverse() const
{
    ShakeAction* copy = clone();
    copy->setEaseType(_easeType == Growing ? Fading : _easeType == Fading ? Growing : Constant);
    return copy;
}

} // namespace zadurodi
