/*
 * Declares an interval action whose jolts have a strength for each axis and an ease type that
 * scales them over time.
 */
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/core/Geometry.h"

namespace zadurodi {

// Growing goes from no shake to full strength, Fading the other way.
enum class ShakeActionEaseType { Constant, Growing, Fading };

/// Shakes its target around where it stood, and puts it back there however it ends.
class ShakeAction : public engine::IntervalAction {
public:
    static ShakeAction* create(float duration, float strength) { return create(duration, strength, strength); }
    static ShakeAction* create(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY, ShakeActionEaseType easeType);

    void setEaseType(ShakeActionEaseType type) { _easeType = type; }

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;
    ShakeAction* clone() const override;
    ShakeAction* reverse() const override;

private:
    // _start holds a real position only after startWithTarget; _strength is the largest offset on
    // each axis.
    engine::Vec2 _start{0}, _strength{0};
    ShakeActionEaseType _easeType = ShakeActionEaseType::Constant;
};

} // namespace zadurodi
