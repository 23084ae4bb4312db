/*
 * Builds quads from rectangles, and cuts a quad to the part its texture needs by working in
 * texture coordinates and carrying each kept corner back to a position by its share of the way
 * across.
 */
#include "platform/engine/render/Material.h"

#include "platform/engine/render/Texture.h"

namespace engine {

Quad Quad::of(const Rect& area, const Rect& uvs, Rgba color)
{
    // Positions grow upwards while v grows downwards, so the top corners, at `maxY`, take the
    // least v.
    return {{{area.minX(), area.maxY(), 0}, color, {uvs.minX(), uvs.minY()}},
            {{area.minX(), area.minY(), 0}, color, {uvs.minX(), uvs.maxY()}},
            {{area.maxX(), area.maxY(), 0}, color, {uvs.maxX(), uvs.minY()}},
            {{area.maxX(), area.minY(), 0}, color, {uvs.maxX(), uvs.maxY()}}};
}

Quad Quad::trimmedTo(const Texture& texture) const
{
    const Vec2 first = topLeft.uv, last = bottomRight.uv;
    // Flipped pictures count as upright: only the uvs' corners must agree.
    const bool upright = bottomLeft.uv == Vec2(first.x, last.y) && topRight.uv == Vec2(last.x, first.y) &&
                         first.x != last.x && first.y != last.y;
    // Zero for a parallelogram, whose diagonals share a midpoint; otherwise its two triangles
    // would map the picture differently.
    const Vec3 skew = topLeft.position + bottomRight.position - topRight.position - bottomLeft.position;
    const bool flat =
        bottomLeft.color == topLeft.color && topRight.color == topLeft.color && bottomRight.color == topLeft.color;
    if (!upright || !flat || glm::length(skew) > 0.01f)
        return *this;
    const Vec2 low = glm::min(first, last), high = glm::max(first, last);
    const Rect kept = texture.trimmed({low, Size(high - low)});
    if (kept.size.width <= 0 || kept.size.height <= 0)
        return {topLeft, topLeft, topLeft, topLeft};
    // Returning the quad itself spares its corners the rounding of the interpolation below.
    if (kept == Rect(low, Size(high - low)))
        return *this;
    // `upright` has ruled out a division by zero. Shares run from `first` to `last`, so mirrored
    // pictures work too: with u from 1 to 0 and 0.2 to 0.7 kept, the corners lie 0.3 and 0.8 of
    // the way across.
    const auto at = [&](Vec2 uv) {
        const Vec2 share = (uv - first) / (last - first);
        const Vec3 top = glm::mix(topLeft.position, topRight.position, share.x);
        const Vec3 bottom = glm::mix(bottomLeft.position, bottomRight.position, share.x);
        return Vertex{glm::mix(top, bottom, share.y), topLeft.color, uv};
    };
    // The kept corners, in the order of the quad's own.
    const Vec2 keptFirst(first.x < last.x ? kept.minX() : kept.maxX(), first.y < last.y ? kept.minY() : kept.maxY());
    const Vec2 keptLast(first.x < last.x ? kept.maxX() : kept.minX(), first.y < last.y ? kept.maxY() : kept.minY());
    return {at(keptFirst), at({keptFirst.x, keptLast.y}), at({keptLast.x, keptFirst.y}), at(keptLast)};
}

} // namespace engine
