/*
 * Draws all parts of a cut-out character through the one batch that its top-level player owns.
 * That player hands the batch's address to its base, whose factories pass it on to nested players
 * and sprites. During a visit each sprite adds its corners to the batch, and the top-level player
 * then queues it. The batch pointers are not owning, so sprites and nested players must not draw
 * once the top-level player is gone.
 */
#include "game/render/characters/EdgedPlayer.h"

#include "game/render/outline/EdgeTextureCoroutine.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/Renderer.h"

namespace QVN {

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
    // Static, because the batch is drawn after this method has returned and must still find the
    // program.
    static const GeneralGLProgram program;
    // The corners are added as top left, bottom left, top right, bottom right. The two triangles
    // share the diagonal from bottom left to top right.
    static constexpr std::array<uint16_t, 6> indices{0, 1, 2, 3, 2, 1};
    if (!renderer.isPainting() || getTextureRect().isEmpty() || getDisplayedOpacity() == 0)
        return;

    // The outline lies where the picture is empty, so a piece that has one is drawn whole.
    const engine::Quad quad = _batch->getEdgeVisible() ? getQuad() : getQuad().trimmedTo(*getTexture());
    // Opposite corners that coincide mean that trimming left nothing to draw.
    if (quad.topLeft.position == quad.bottomRight.position)
        return;
    // The texture, blending and program come first, then the indices, then the corners they refer
    // to. The indices are local to this piece, from 0 to 3.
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
    // Stored before the base is set up, so that the factories below have it whenever the base
    // calls them.
    _batch = batch;
    return Player::init(resourceManager);
}

template <int N>
ss::Player* EdgedSS5PlayerImpl<N>::createSSPlayer(ss::ResourceManager* resourceManager) const
{
    // Makes the plain class and not the parent one: a nested player writes into the same batch and
    // queues none itself.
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
    // The player draws the picture alone, while the batch needs the whole record to pair it with
    // its outline. The record must not be null, though its texture may be.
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
    // This visit is what reaches the sprites, so the batch is queued after they have filled it.
    // The whole character therefore shares one global order.
    ss::Player::visit(renderer, parentTransform);
    this->_ownBatch.queue(renderer, this->getGlobalZOrder(), this);
}

// The bodies are in this source file and the header declares these instances extern, so another N
// would compile elsewhere but fail to link.
template class EdgedCustomSprite<2>;
template class EdgedCustomSprite<3>;
template class EdgedSS5PlayerImpl<2>;
template class EdgedSS5PlayerImpl<3>;
template class EdgedSS5PlayerParentImpl<2>;
template class EdgedSS5PlayerParentImpl<3>;

} // namespace QVN
