/*
 * Turns a key's choice of easing into the share of the way to the next key that `sampleCurve`
 * applies.
 */
#include "platform/engine/core/Curve.h"

#include "platform/engine/core/Easing.h"

namespace engine {

float eased(KeyEasing curve, float t)
{
    switch (curve) {
    case KeyEasing::Linear: return t;
    // `sampleCurve` therefore holds the key's value until it reaches the next key.
    case KeyEasing::Step: return 0;
    case KeyEasing::In: return easing::quadIn(t);
    case KeyEasing::Out: return easing::quadOut(t);
    case KeyEasing::InOut: return easing::sineInOut(t);
    case KeyEasing::BackIn: return easing::backIn(t);
    case KeyEasing::BackOut: return easing::backOut(t);
    case KeyEasing::BounceOut: return easing::bounceOut(t);
    case KeyEasing::ElasticOut: return easing::elasticOut(t);
    }
    return t;
}

} // namespace engine
