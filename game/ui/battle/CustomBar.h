#pragma once

#include "platform/engine/scene/Node.h"

#include <array>

namespace engine {
class ShapeNode;
}

/// A horizontal bar of two flat rectangles, filled to a fixed ratio.
class CustomBar : public engine::Node {
public:
    static CustomBar* create(float width, float height, engine::Rgba fill, engine::Rgba background, float ratio,
                             bool flipped);
    CustomBar(engine::Size size, engine::Rgba fill, engine::Rgba background, float ratio, bool flipped);

    std::array<engine::Vec2, 4> createVertice(float ratio) const;
    void updateBar();
    void update(float) override { updateBar(); }
    /// Is remembered, but does not mirror the fill.
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return _flipped; }

private:
    void createImageView();
    void _draw(engine::ShapeNode* shape, float ratio, engine::Rgba color) const;

    engine::ShapeNode* _fill = nullptr;
    engine::ShapeNode* _background = nullptr;
    engine::Size _size;
    engine::Rgba _fillColor, _backgroundColor;
    float _ratio;
    bool _flipped;
};
