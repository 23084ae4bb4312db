/*
 * Scrolls a picture endlessly by drawing it as four rectangles that meet at a seam. Binding takes
 * the quad and speed from a child sprite. Each update then advances a phase, from which the
 * sixteen vertices are rebuilt, and drawing submits them with the sprite's material.
 */
#include "game/ui/widgets/HorizontalLoopView.h"

#include "game/model/DeploymentSettings.h"
#include "game/ui/binding/PlaceholderParams.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"

namespace QVN::View::Common {

using engine::Vec2;

namespace {

// Two triangles for each piece, whose four vertices come in the order top left, bottom left, top
// right, bottom right. updateUV must write them in that order.
constexpr uint16_t Indices[] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 8, 9, 10, 10, 9, 11, 12, 13, 14, 14, 13, 15};

/// One side of the seam along one axis: where it is drawn, and which part of the texture it shows.
struct Band {
    float from, to, textureFrom, textureTo;
};

} // namespace

void HorizontalLoopView::bind()
{
    _sprite = getChildren().empty() ? nullptr : dynamic_cast<engine::Sprite*>(getChildren().front());
    if (!_sprite)
        return;
    const PlaceholderParams params(this);
    const auto speed = [&](const char* key) { return params.text(key) == "" ? *params.number(key) : 0; };
    _speed = {speed("vu"), speed("vv")};
    _sprite->getTexture()->setFilter(engine::Texture::Filter::Nearest);
    setQuad(_sprite->getQuad());
    // The reference in _sprite keeps it alive once detached. Left as a child, it would also be
    // drawn unscrolled.
    _sprite->removeFromParent();
}

void HorizontalLoopView::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
}

void HorizontalLoopView::update(float)
{
    lazyInit();
    if (!_sprite)
        return;
    // A larger phase moves the picture left, hence the minus for a rightward speed. At 20 pixels a
    // second, 60 frames a second and a texture 200 wide, the phase falls by 20 / 60 / 200, about
    // 0.0017, in a frame.
    _phase += Vec2(-_speed.x, _speed.y) / GetFPS() / _sprite->getTexture()->getSize().vec();
    // Only a phase outside [0, 1] wraps: one of exactly 1 stays.
    const auto wrap = [](float phase) { return phase > 1 || phase < 0 ? phase - std::floor(phase) : phase; };
    _phase = {wrap(_phase.x), wrap(_phase.y)};
    updateUV(_phase.x, _phase.y);
}

void HorizontalLoopView::setQuad(const engine::Quad& source)
{
    _source = source;
    updateUV(0, 0);
}

void HorizontalLoopView::updateUV(float phaseU, float phaseV)
{
    const engine::Vertex& low = _source.bottomLeft;
    const engine::Vertex& high = _source.topRight;
    const Vec2 phase(phaseU, phaseV);
    // The seam starts at the high edge and moves towards the low one. With x from 0 to 100 and a
    // phase of 0.25 it lies at 75: the left piece shows the texture from 0.25 to 1, the right
    // piece the remaining 0 to 0.25.
    const Vec2 seam = glm::mix(Vec2(high.position), Vec2(low.position), phase);
    const Vec2 cut = glm::mix(low.uv, high.uv, phase);

    // The seam lies on whole points, with overlap rather than a gap.
    const Band columns[] = {{low.position.x, std::min(std::ceil(seam.x), high.position.x), cut.x, high.uv.x},
                            {std::max(std::floor(seam.x), low.position.x), high.position.x, low.uv.x, cut.x}};
    const Band rows[] = {{low.position.y, std::ceil(seam.y - 0.5f), cut.y, high.uv.y},
                         {std::floor(seam.y + 0.5f), high.position.y, low.uv.y, cut.y}};
    auto vertex = _vertices.begin();
    for (const Band& y : rows) {
        for (const Band& x : columns) {
            *vertex++ = {{x.from, y.to, 0}, low.color, {x.textureFrom, y.textureTo}};
            *vertex++ = {{x.from, y.from, 0}, low.color, {x.textureFrom, y.textureFrom}};
            *vertex++ = {{x.to, y.to, 0}, low.color, {x.textureTo, y.textureTo}};
            *vertex++ = {{x.to, y.from, 0}, low.color, {x.textureTo, y.textureFrom}};
        }
    }
}

void HorizontalLoopView::draw(engine::Renderer& renderer, const engine::Mat4& transform)
{
    lazyInit();
    // The detached sprite no longer gets a transform from the scene, so its own offset is applied
    // here.
    if (_sprite)
        renderer.drawTriangles(_sprite->getMaterial(), _vertices, Indices,
                               transform * _sprite->getNodeToParentTransform(), getGlobalZOrder());
}

} // namespace QVN::View::Common
