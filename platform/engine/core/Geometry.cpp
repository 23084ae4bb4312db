/*
 * Works on the low and high corners of rectangles. Touching edges count as meeting in
 * `intersects`, although the `intersection` is then empty.
 */
#include "platform/engine/core/Geometry.h"

#include <algorithm>

namespace engine {

bool Rect::contains(Vec2 point) const
{
    return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
}

bool Rect::intersects(const Rect& other) const
{
    return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
}

Rect Rect::intersection(const Rect& other) const
{
    const Vec2 low = glm::max(origin, other.origin);
    const Vec2 high = glm::min(origin + size.vec(), other.origin + other.size.vec());
    // Rectangles that lie apart would give a negative extent, so it is clamped to zero.
    return {low, Size(glm::max(high - low, Vec2(0)))};
}

Rect Rect::united(const Rect& other) const
{
    const Vec2 low = glm::min(origin, other.origin);
    const Vec2 high = glm::max(origin + size.vec(), other.origin + other.size.vec());
    return {low, Size(high - low)};
}

Rect Rect::transformed(const Mat4& transform) const
{
    // Starts at a real corner, because a default rectangle would pull (0, 0) into the bounds.
    // `united` counts a rectangle of no size as a point.
    Rect bounds(transformPoint(transform, origin), {});
    for (const Vec2 corner : {Vec2(maxX(), minY()), Vec2(minX(), maxY()), Vec2(maxX(), maxY())})
        bounds = bounds.united({transformPoint(transform, corner), {}});
    return bounds;
}

} // namespace engine
