/*
 * Draws shapes built from triangles, and a sprite uncovered by a sweep around its centre.
 * `ShapeNode` cuts polygons and lines into triangles as they are added, and applies the node's
 * color and opacity only when drawing. `RadialProgress` keeps no geometry: it builds a fan for
 * each draw from the sprite's quad and the percentage.
 */
#include "platform/engine/scene/Shapes.h"

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float FullTurn = 2 * std::numbers::pi_v<float>;

// Twice the signed area of the triangle, positive when it runs counter-clockwise: (0,0), (1,0),
// (0,1) gives 1.
float turn(Vec2 a, Vec2 b, Vec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// A corner of a counter-clockwise outline that can be cut off; the first when the outline crosses itself.
size_t findEar(const std::vector<Vec2>& outline)
{
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = outline[(i + count - 1) % count], b = outline[i], c = outline[(i + 1) % count];
        const auto inside = [&](Vec2 p) {
            // A point on the cut from `c` to `a` counts as inside, since the cut would run through
            // it; points on the other two sides do not.
            return turn(a, b, p) > 0 && turn(b, c, p) > 0 && turn(c, a, p) >= 0 && p != a && p != c;
        };
        if (turn(a, b, c) >= 0 && std::ranges::none_of(outline, inside))
            return i;
    }
    // Some corner has to be returned, because `addPolygon` shortens the outline by one each round
    // and ends only that way.
    return 0;
}

} // namespace

void ShapeNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba color)
{
    for (const Vec2 point : {a, b, c})
        _vertices.push_back({Vec3(point, 0), color});
}

void ShapeNode::addPolygon(std::span<const Vec2> points, Rgba fill, float borderWidth, Rgba border)
{
    std::vector<Vec2> outline(points.begin(), points.end());
    float area = 0;
    // Parts of a concave outline that the fan covers wrongly cancel out. The clockwise unit square
    // sums to -2 and is reversed, as `findEar` needs.
    for (size_t i = 2; i < outline.size(); ++i)
        area += turn(outline[0], outline[i - 1], outline[i]);
    if (area < 0)
        std::ranges::reverse(outline);
    while (outline.size() >= 3) {
        const size_t count = outline.size(), ear = findEar(outline);
        addTriangle(outline[(ear + count - 1) % count], outline[ear], outline[(ear + 1) % count], fill);
        outline.erase(outline.begin() + ear);
    }
    if (borderWidth > 0)
        for (size_t i = 0; i < points.size(); ++i)
            addLine(points[i], points[(i + 1) % points.size()], borderWidth, border);
}

void ShapeNode::addLine(Vec2 from, Vec2 to, float width, Rgba color)
{
    // A line without length has no direction to normalize.
    if (from == to)
        return;
    // Half the width to each side: (0,0) to (10,0) at width 2 covers y from -1 to 1 and ends flush
    // with both points.
    const Vec2 along = glm::normalize(to - from), across = Vec2(-along.y, along.x) * (width / 2);
    addTriangle(from - across, to - across, to + across, color);
    addTriangle(from - across, to + across, from + across, color);
}

void ShapeNode::draw(Renderer& renderer, const Mat4& transform)
{
    const Rgba tint = getDisplayedRgba();
    constexpr std::array<uint16_t, 3> indices{0, 1, 2};
    for (size_t first = 0; first < _vertices.size(); first += 3) {
        std::array triangle{_vertices[first], _vertices[first + 1], _vertices[first + 2]};
        // Copied before the loop overwrites it; `addTriangle` gives all three corners the same
        // color.
        const Rgba own = triangle[0].color;
        for (Vertex& vertex : triangle)
            vertex.color = Rgba(own.r * tint.r / 255, own.g * tint.g / 255, own.b * tint.b / 255, own.a * tint.a / 255)
                               .premultiplied();
        renderer.drawTriangles({}, triangle, indices, transform, getGlobalZOrder());
    }
}

RadialProgress* RadialProgress::create(Sprite* sprite)
{
    auto* progress = make<RadialProgress>();
    progress->setAnchorPoint({0.5f, 0.5f});
    progress->setSprite(sprite);
    return progress;
}

void RadialProgress::setSprite(Sprite* sprite)
{
    _sprite = sprite;
    // The size is copied, so a sprite that is resized later has to be set again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

Sprite* RadialProgress::getSprite() const
{
    return _sprite;
}

void RadialProgress::setPercentage(float percentage)
{
    _percentage = std::clamp(percentage, 0.f, 100.f);
}

void RadialProgress::draw(Renderer& renderer, const Mat4& transform)
{
    // Written as a negation so that NaN stops here too.
    if (!_sprite || !(_percentage > 0))
        return;
    const Quad quad = _sprite->getQuad();
    const Rgba color = getDisplayedRgba().premultiplied();
    const auto at = [&](Vec2 unit) {
        return Vertex{Vec3(unit * getContentSize().vec(), 0), color,
                      glm::mix(quad.bottomLeft.uv, quad.topRight.uv, unit)};
    };
    const auto onEdge = [&](float fraction) {
        // Fraction 0 points straight up. Dividing by the longer component stretches the ray to the
        // square's edge: 0.125 points at 45 degrees and lands on the corner (1, 1).
        const Vec2 ray(std::sin(fraction * FullTurn) * (_counterClockwise ? -1 : 1), std::cos(fraction * FullTurn));
        return at(0.5f + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y))));
    };

    // A fan from the centre, with a vertex at each corner that the sweep has passed.
    const float swept = _percentage / 100;
    // At 50 percent the sweep has passed the corners at 0.125 and 0.375, which makes five vertices
    // and three triangles.
    std::vector<Vertex> vertices{at({0.5f, 0.5f}), onEdge(0)};
    for (float corner = 0.125f; corner < swept; corner += 0.25f)
        vertices.push_back(onEdge(corner));
    vertices.push_back(onEdge(swept));
    std::vector<uint16_t> indices;
    for (uint16_t i = 2; i < vertices.size(); ++i)
        indices.insert(indices.end(), {0, uint16_t(i - 1), i});
    renderer.drawTriangles(_sprite->getMaterial(), vertices, indices, transform, getGlobalZOrder());
}

} // namespace engine
