// Flat transforms as the animation runtimes compose them. Angles are in degrees, clockwise.
#pragma once

#include "platform/engine/core/Geometry.h"

#include <cmath>

namespace engine {

inline Vec2 rotated(Vec2 point, float degrees)
{
    const float sine = std::sin(glm::radians(degrees));
    const float cosine = std::cos(glm::radians(degrees));
    return {point.x * cosine + point.y * sine, point.y * cosine - point.x * sine};
}

/// Scales, then rotates, then moves.
inline Mat4 planarTransform(Vec2 position, float degrees, Vec2 scale)
{
    const Vec2 right = rotated({1, 0}, degrees);
    const Vec2 up(-right.y, right.x);
    return {Vec4(right * scale.x, 0, 0), Vec4(up * scale.y, 0, 0), Vec4(0, 0, 1, 0), Vec4(position, 0, 1)};
}

} // namespace engine
