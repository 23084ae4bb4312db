#pragma once

#include "platform/engine/core/Geometry.h"

namespace engine {

class Renderer;

/// Three figures in the lower-left corner: vertices, draw calls and frames per second, from the top. The digits are
/// made of bars, so that the display needs no font and adds one draw call.
class StatisticsDisplay {
public:
    /// Call it last in a frame that took `seconds`.
    void draw(Renderer& renderer, float seconds);

private:
    float _seconds = 0;
    unsigned _frames = 0, _framesPerSecond = 0;
};

} // namespace engine
