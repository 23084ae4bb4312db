// Limbs that reach for a joint, so that a pose places hands and feet and the elbows and knees follow. The player knows
// nothing of this: the angles are worked out here, frame by frame.
#pragma once

#include "platform/cutout/MotionFile.h"

namespace content {

/// Unturned, a limb points down.
struct Limb {
    int32_t upper = 0;
    int32_t lower = cutout::None; ///< A child of `upper`; None for a limb of one piece.
    int32_t target = 0;
    float length = 0; ///< Of the last piece.
    float bend = 1;   ///< Above 0, a hanging limb's middle joint goes to the left.
};

/// Replaces the limb's tracks. A limb that is too short stretches, as does one of a single piece.
void bakeLimb(const Limb& limb, const cutout::Rig& rig, cutout::Motion& motion);

float restValue(const cutout::Part& part, cutout::Property property);

} // namespace content
