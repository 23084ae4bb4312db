/*
 * Maps a rectangle of a texture onto the node's content size and hands the result to the renderer.
 * The image and frame setters all end in one path that stores the texture and then the rectangle,
 * which also resets the content size. Painting derives material and quad afresh from that state,
 * so later changes of tint, flip or texture need no update step. Slice insets switch drawing from
 * a single quad to a grid of nine cells.
 */
#include "platform/engine/scene/Sprite.h"

#include "platform/engine/render/Program.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// The four cuts along one axis, as fractions of `length`. Borders shrink together when they do not fit.
std::array<float, 4> cuts(float length, float first, float last)
{
    // A length of 100 with borders 10 and 20 gives 0, 0.1, 0.8, 1. A length of 20 with borders 10
    // and 30 divides by 40 instead: both inner cuts fall on 0.25 and the middle vanishes. The
    // length must not be zero when both borders are, which draw ensures through getLayer.
    const float room = std::max(length, first + last);
    return {0, first / room, 1 - last / room, 1};
}

} // namespace

Sprite* Sprite::create(const std::string& file)
{
    auto* sprite = create();
    sprite->setImage(file);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    auto* sprite = create();
    sprite->setImage(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    auto* sprite = create();
    sprite->setFrame(SpriteFrame{texture, rect});
    return sprite;
}

Sprite* Sprite::createWithFrame(const std::string& frameName)
{
    auto* sprite = create();
    sprite->setFrame(frameName);
    return sprite;
}

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

bool Sprite::setImage(const std::string& file)
{
    Texture* texture = textures().load(file);
    setImage(texture);
    return texture;
}

void Sprite::setImage(Texture* texture)
{
    // Null gets an empty rectangle, so the white texture that stands in for it is not painted.
    setFrame(SpriteFrame{texture, texture ? Rect({0, 0}, texture->getSize()) : Rect()});
}

bool Sprite::setFrame(const std::string& frameName)
{
    const SpriteFrame* frame = spriteFrames().get(frameName);
    setFrame(frame ? *frame : SpriteFrame{});
    return frame;
}

void Sprite::setFrame(const SpriteFrame& frame)
{
    // setTexture is virtual and runs first, so an override still sees the previous rectangle.
    setTexture(frame.texture);
    setTextureRect(frame.rect);
}

void Sprite::setTexture(Texture* texture)
{
    _texture = texture;
}

Texture* Sprite::getTexture() const
{
    return _texture ? _texture.get() : Texture::white();
}

void Sprite::setTextureRect(const Rect& rect)
{
    _rect = rect;
    setContentSize(rect.size);
}

BlendFunc Sprite::getBlendFunc() const
{
    // Worked out at each call, so a new texture brings its own blend function unless one was set.
    return _blend.value_or(getTexture()->isPremultiplied() ? BlendFunc::Premultiplied : BlendFunc::Straight);
}

void Sprite::setProgram(Program* program)
{
    _program = program;
}

Program* Sprite::getProgram() const
{
    return _program;
}

Material Sprite::getMaterial() const
{
    return {getTexture(), getBlendFunc(), _program};
}

Quad Sprite::getQuad() const
{
    const Vec2 pixels = getTexture()->getSize().vec();
    Rect uvs(_rect.origin / pixels, Size(_rect.size.vec() / pixels));
    // Starts at the far edge and runs backwards: u from 0.25 to 0.5 becomes origin 0.5 with width
    // -0.25.
    if (_flippedX)
        uvs = {uvs.maxX(), uvs.minY(), -uvs.size.width, uvs.size.height};
    if (_flippedY)
        uvs = {uvs.minX(), uvs.maxY(), uvs.size.width, -uvs.size.height};
    // A custom program gives the vertex colour a meaning of its own.
    const bool premultiply = getTexture()->isPremultiplied() && !_program;
    return Quad::of({{0, 0}, getContentSize()}, uvs,
                    premultiply ? getDisplayedRgba().premultiplied() : getDisplayedRgba());
}

std::optional<Renderer::Layer> Sprite::getLayer(const Mat4& transform) const
{
    // Zero opacity rules out painting only with the standard program, since a custom one may use
    // the colour's alpha differently.
    if (_rect.isEmpty() || getContentSize().width == 0 || getContentSize().height == 0 ||
        (getDisplayedOpacity() == 0 && !_program))
        return std::nullopt;
    Material material = getMaterial();
    // Blending can be dropped only if neither the texture nor the tint lets anything through, and
    // no chosen blend function or program says otherwise.
    if (!_blend && !_program && getDisplayedOpacity() == 255 && material.texture->isOpaque())
        material.blend = BlendFunc::Opaque;
    return Renderer::Layer{material, getQuad(), transform, getGlobalZOrder()};
}

void Sprite::draw(Renderer& renderer, const Mat4& transform)
{
    if (!renderer.isPainting())
        return;
    if (_insets != Insets{}) {
        // The layer serves only as a test for something to paint; its quad and opaque blend are
        // not used for slices.
        if (getLayer(transform))
            drawSlices(renderer, transform);
        return;
    }
    if (const std::optional<Renderer::Layer> layer = getLayer(transform))
        renderer.drawQuad(layer->material, layer->quad, transform, layer->globalZ);
}

void Sprite::drawSlices(Renderer& renderer, const Mat4& transform) const
{
    const Quad quad = getQuad();
    const Size size = getContentSize();
    // The quad's texture coordinates are already mirrored when flipped, so the picture's right
    // border appears on the left and the insets must change sides too.
    const auto [left, right] =
        _flippedX ? std::pair(_insets.right, _insets.left) : std::pair(_insets.left, _insets.right);
    const auto [bottom, top] =
        _flippedY ? std::pair(_insets.top, _insets.bottom) : std::pair(_insets.bottom, _insets.top);
    // The same insets cut both lengths. With borders of 10, a rectangle 30 wide is cut at 1/3 and
    // 2/3 and a content width of 100 at 0.1 and 0.9, so the borders stay 10 wide and only the
    // middle stretches.
    const auto xs = cuts(size.width, left, right), us = cuts(_rect.size.width, left, right);
    const auto ys = cuts(size.height, bottom, top), vs = cuts(_rect.size.height, bottom, top);

    std::array<Vertex, 16> vertices;
    std::array<uint16_t, 54> indices;
    auto next = indices.begin();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const int i = row * 4 + column;
            vertices[i] = {Vec3(xs[column] * size.width, ys[row] * size.height, 0), quad.topLeft.color,
                           glm::mix(quad.bottomLeft.uv, quad.topRight.uv, Vec2(us[column], vs[row]))};
            // The last row and column start no cell, which leaves 9 cells of 6 indices, 54 in all.
            // Vertex 5 gives the triangles 5, 6, 9 and 9, 6, 10.
            if (row < 3 && column < 3)
                for (const int corner : {0, 1, 4, 4, 1, 5})
                    *next++ = i + corner;
        }
    renderer.drawTriangles(getMaterial(), vertices, indices, transform, getGlobalZOrder());
}

} // namespace engine
