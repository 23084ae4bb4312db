/*
 * Turns one part's sampled pose into the opacity, tint, texture rectangle and matrix that its
 * sprite is drawn with.
 */
#include "platform/cutout/CustomSprite.h"

#include "platform/cutout/Pose.h"
#include "platform/cutout/ResourceManager.h"
#include "platform/engine/core/ColorMath.h"
#include "platform/engine/core/Planar.h"

namespace ss {
namespace {

/// A picture this close to full size is cut as if it were.
constexpr float ScaleTolerance = 0.01f;
constexpr engine::Texture* NoPicture = nullptr;

uint8_t toByte(float unit)
{
    return uint8_t(unit * 255 + 0.5f);
}

} // namespace

bool CustomSprite::init()
{
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    initState();
    return true;
}

void CustomSprite::initState()
{
    setImage(NoPicture);
    setOpacity(255);
    _placement = engine::Mat4(1);
    _animatedColor = {};
}

void CustomSprite::setPose(const cutout::PartPose& pose, const ResourceSet& data)
{
    setOpacity(toByte(pose.opacity));
    _animatedColor = {toByte(pose.color.r), toByte(pose.color.g), toByte(pose.color.b)};
    _placement = pose.joint;
    if (pose.cell == cutout::None)
        return setImage(NoPicture);

    const cutout::Cell& cell = data.file->cells[pose.cell];
    const ResourceSet::Picture& picture = data.pictures[cell.cellMap];
    const float cut = std::abs(picture.scale - 1) < ScaleTolerance ? 1 : picture.scale;
    const engine::Rect rect(picture.origin + cell.rect.origin * cut, cell.rect.size * cut);
    setTexture(picture.shown);
    setTextureRect(picture.shown ? rect : engine::Rect());
    setContentSize(rect.size);

    const engine::Vec2 pivot = engine::Vec2(cell.pivot.x, cell.rect.size.height - cell.pivot.y) * cut;
    // Puts the pivot on the joint and undoes the picture's scale. At scale 2, a 30 by 40 cell is
    // cut as 60 by 80 and its pivot (5, 10) becomes (5, 40 - 10) * 2 = (10, 60); the shift by (-5,
    // -30) and the factor 1/2 show it at 30 by 40 again.
    _placement *= engine::planarTransform(-pivot / picture.scale, 0, engine::Vec2(1 / picture.scale));
}

engine::Quad CustomSprite::getQuad() const
{
    engine::Quad quad = Sprite::getQuad();
    // Multiplied in here, so that the sprite's own colour stays as the game set it.
    for (engine::Vertex* corner : {&quad.topLeft, &quad.bottomLeft, &quad.topRight, &quad.bottomRight})
        corner->color = corner->color * _animatedColor;
    return quad;
}

} // namespace ss
