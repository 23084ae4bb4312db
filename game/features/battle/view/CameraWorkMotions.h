// The scripted camera movements, as tables of one row a frame. They chain: a movement starts where another rests.
#pragma once

#include "platform/engine/core/Geometry.h"

namespace QVN {

/// The pointers stay valid for the life of the process.
struct CameraWorkTable {
    const engine::Vec3* eyes = nullptr;
    const engine::Vec3* centres = nullptr;
    const float* angles = nullptr; ///< Lens angles, for `convertAngle`.
    int frameCount = 0;
};

class CameraWorkMotions {
public:
    static CameraWorkTable getQuestStart();
    static CameraWorkTable getQuestWarning();
    static CameraWorkTable getQuestVezuBoss();
    static CameraWorkTable getQuestVezuBossBack();
    static CameraWorkTable getQuestVezuZako();
    static CameraWorkTable getQuestVezuZakoBack();
    static CameraWorkTable getPvPStart();

    /// A lens angle as a vertical field of view, both in degrees.
    static float convertAngle(float angle);
};

} // namespace QVN
