// Where a motion puts each part at a moment.
#pragma once

#include "platform/cutout/MotionFile.h"

namespace cutout {

struct PartPose {
    engine::Vec2 position, scale;
    float rotation;
    float opacity; ///< With the ancestors'.
    engine::Vec3 color;
    int32_t cell, order;
    bool visible;
    engine::Mat4 joint; ///< In the player's space.
};

/// Fills one entry for each of the rig's parts. Without a motion, that is the rest pose.
void samplePose(const Rig& rig, const Motion* motion, float frame, std::vector<PartPose>& poses);

} // namespace cutout
