/*
 * Draws a bar as two polygons that share their left edge: the background at full width and, above
 * it, the fill at its ratio. Both go through _draw, and update redraws the fill on every call.
 */
#include "game/ui/battle/CustomBar.h"

#include "platform/engine/scene/Shapes.h"

using namespace engine;

CustomBar* CustomBar::create(float width, float height, Rgba fill, Rgba background, float ratio, bool flipped)
{
    return make<CustomBar>(Size(width, height), fill, background, ratio, flipped);
}

CustomBar::CustomBar(Size size, Rgba fill, Rgba background, float ratio, bool flipped)
    : _size(size), _fillColor(fill), _backgroundColor(background), _ratio(ratio), _flipped(flipped)
{
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    createImageView();
}

std::array<Vec2, 4> CustomBar::createVertice(float ratio) const
{
    // With a width of 200 and a ratio of 0.25 the right edge lies at 50, while the left edge stays
    // at 0.
    const float right = _size.width * ratio;
    return {Vec2(0, 0), Vec2(0, _size.height), Vec2(right, _size.height), Vec2(right, 0)};
}

void CustomBar::createImageView()
{
    const auto addShape = [this](int zOrder) {
        ShapeNode* shape = ShapeNode::create();
        shape->setAnchorPoint({0.5f, 0.5f});
        addChild(shape, zOrder);
        return shape;
    };
    _background = addShape(6);
    _fill = addShape(8);
    _draw(_background, 1, _backgroundColor);
    updateBar();
}

void CustomBar::updateBar()
{
    _draw(_fill, _ratio, _fillColor);
}

void CustomBar::setFlippedX(bool flipped)
{
    _flipped = flipped;
    updateBar();
    _draw(_background, 1, _backgroundColor);
}

void CustomBar::_draw(ShapeNode* shape, float ratio, Rgba color) const
{
    // Polygons add up in a shape node, so the old one has to go first.
    shape->clear();
    shape->addPolygon(createVertice(ratio), color, 1, color);
}
