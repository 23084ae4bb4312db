#include "game/render/characters/EdgedPlayer.h"

#include "game/render/outline/EdgeTextureCoroutine.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/Renderer.h"

namespace QVN {
namespace {

/// The part of a piece whose picture adds anything. Only a flat-coloured parallelogram with an upright picture is
/// trimmed, since only its inside follows from its corners alike in both of its triangles.
engine::Quad trimmed(const engine::Quad& quad, const engine::Texture& texture)
{
    const engine::Vec2 first = quad.topLeft.uv, last = quad.bottomRight.uv;
    const bool upright = quad.bottomLeft.uv == engine::Vec2(first.x, last.y) &&
                         quad.topRight.uv == engine::Vec2(last.x, first.y) && first.x < last.x && first.y < last.y;
    const engine::Vec3 skew =
        quad.topLeft.position + quad.bottomRight.position - quad.topRight.position - quad.bottomLeft.position;
    const bool flat = quad.bottomLeft.color == quad.topLeft.color && quad.topRight.color == quad.topLeft.color &&
                      quad.bottomRight.color == quad.topLeft.color;
    if (!upright || !flat || glm::length(skew) > 0.01f)
        return quad;
    const engine::Rect kept = texture.trimmed({first, engine::Size(last - first)});
    if (kept.size.width <= 0 || kept.size.height <= 0)
        return {quad.topLeft, quad.topLeft, quad.topLeft, quad.topLeft};
    const auto at = [&](engine::Vec2 uv) {
        const engine::Vec2 share = (uv - first) / (last - first);
        const engine::Vec3 top = glm::mix(quad.topLeft.position, quad.topRight.position, share.x);
        const engine::Vec3 bottom = glm::mix(quad.bottomLeft.position, quad.bottomRight.position, share.x);
        return engine::Vertex{glm::mix(top, bottom, share.y), quad.topLeft.color, uv};
    };
    const engine::Vec2 end = kept.origin + kept.size.vec();
    return {at(kept.origin), at({kept.origin.x, end.y}), at({end.x, kept.origin.y}), at(end)};
}

} // namespace

template <int N>
EdgedCustomSprite<N>* EdgedCustomSprite<N>::create(EdgedPolygonBatchImpl<N>* batch)
{
    return engine::makeWithInit<EdgedCustomSprite>(batch);
}

template <int N>
bool EdgedCustomSprite<N>::init(EdgedPolygonBatchImpl<N>* batch)
{
    _batch = batch;
    return CustomSprite::init();
}

template <int N>
void EdgedCustomSprite<N>::draw(engine::Renderer& renderer, const engine::Mat4& transform)
{
    static const GeneralGLProgram program;
    static constexpr std::array<uint16_t, 6> indices{0, 1, 2, 3, 2, 1};
    if (!renderer.isPainting() || getTextureRect().isEmpty() || getDisplayedOpacity() == 0)
        return;

    // The outline lies where the picture is empty, so a piece that has one is drawn whole.
    const engine::Quad quad = _batch->getEdgeVisible() ? getQuad() : trimmed(getQuad(), *getTexture());
    if (quad.topLeft.position == quad.bottomRight.position)
        return;
    _batch->mark(getTexture(), getBlendFunc(), &program);
    _batch->addTriangles(indices);
    for (const engine::Vertex& corner : {quad.topLeft, quad.bottomLeft, quad.topRight, quad.bottomRight})
        _batch->addVertex(engine::Vec2(corner.position), transform, corner.color, corner.uv);
}

template <int N>
EdgedSS5PlayerImpl<N>* EdgedSS5PlayerImpl<N>::create(EdgedPolygonBatchImpl<N>* batch,
                                                     ss::ResourceManager* resourceManager)
{
    return engine::makeWithInit<EdgedSS5PlayerImpl>(batch, resourceManager);
}

template <int N>
bool EdgedSS5PlayerImpl<N>::init(EdgedPolygonBatchImpl<N>* batch, ss::ResourceManager* resourceManager)
{
    _batch = batch;
    return Player::init(resourceManager);
}

template <int N>
ss::Player* EdgedSS5PlayerImpl<N>::createSSPlayer(ss::ResourceManager* resourceManager) const
{
    return create(_batch, resourceManager);
}

template <int N>
ss::CustomSprite* EdgedSS5PlayerImpl<N>::createCustomSprite() const
{
    return EdgedCustomSprite<N>::create(_batch);
}

template <int N>
EdgedSS5PlayerParentImpl<N>* EdgedSS5PlayerParentImpl<N>::create(ss::ResourceManager* resourceManager)
{
    return engine::makeWithInit<EdgedSS5PlayerParentImpl>(resourceManager);
}

template <int N>
bool EdgedSS5PlayerParentImpl<N>::init(ss::ResourceManager* resourceManager)
{
    return EdgedSS5PlayerImpl<N>::init(&this->_ownBatch, resourceManager);
}

template <int N>
void EdgedSS5PlayerParentImpl<N>::replaceTexture(const std::string& dataKey, const std::string& cellMapName,
                                                 EdgeTexture* edgeTexture, float textureScale)
{
    ss::Player::replaceTexture(dataKey, cellMapName, edgeTexture->_texture.get(), textureScale);
    this->_ownBatch.addEdgeTexture(edgeTexture);
}

template <int N>
std::shared_ptr<EdgeTextureCoroutine> EdgedSS5PlayerParentImpl<N>::getGenEdgeTextureCoroutine(float maxDistance)
{
    std::vector<engine::Texture*> textures;
    this->getUsedTexture(textures);
    return EdgeTextureCoroutine::forBatch(this->_ownBatch, textures, maxDistance);
}

template <int N>
void EdgedSS5PlayerParentImpl<N>::visit(engine::Renderer& renderer, const engine::Mat4& parentTransform)
{
    ss::Player::visit(renderer, parentTransform);
    this->_ownBatch.queue(renderer, this->getGlobalZOrder(), this);
}

template class EdgedCustomSprite<2>;
template class EdgedCustomSprite<3>;
template class EdgedSS5PlayerImpl<2>;
template class EdgedSS5PlayerImpl<3>;
template class EdgedSS5PlayerParentImpl<2>;
template class EdgedSS5PlayerParentImpl<3>;

} // namespace QVN
