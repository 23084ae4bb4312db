// Nodes that draw geometry made at run time.
#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Node.h"

#include <span>

namespace engine {

class Sprite;

/// Flat polygons and lines, tinted by the node's displayed colour.
class ShapeNode : public Node {
public:
    static ShapeNode* create() { return make<ShapeNode>(); }

    void clear() { _vertices.clear(); }
    /// Any simple polygon, convex or not.
    void addPolygon(std::span<const Vec2> points, Rgba fill, float borderWidth = 0, Rgba border = {});
    void addLine(Vec2 from, Vec2 to, float width, Rgba color);

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Rgba color);

    std::vector<Vertex> _vertices;
};

/// Shows a sector of a sprite, swept clockwise from twelve o'clock. Anchored at its centre.
class RadialProgress : public Node {
public:
    static RadialProgress* create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const;
    /// Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setCounterClockwise(bool enabled) { _counterClockwise = enabled; }

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    Ref<Sprite> _sprite;
    float _percentage = 0;
    bool _counterClockwise = false;
};

} // namespace engine
