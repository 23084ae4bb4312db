// Cut-out players whose parts are all drawn through one batch. N is 2 for screens and 3 for perspective cameras.
#pragma once

#include "game/render/outline/EdgedPolygonBatch.h"
#include "platform/cutout/Player.h"

namespace QVN {

class EdgeTextureCoroutine;

template <int N>
class EdgedCustomSprite : public ss::CustomSprite {
public:
    static EdgedCustomSprite* create(EdgedPolygonBatchImpl<N>* batch);
    using CustomSprite::init;
    virtual bool init(EdgedPolygonBatchImpl<N>* batch);

    void draw(engine::Renderer& renderer, const engine::Mat4& transform) override;

private:
    EdgedPolygonBatchImpl<N>* _batch = nullptr;
};

/// Writes into a batch that belongs to the character's top-level player.
template <int N>
class EdgedSS5PlayerImpl : public ss::Player {
public:
    static EdgedSS5PlayerImpl* create(EdgedPolygonBatchImpl<N>* batch, ss::ResourceManager* resourceManager);
    using Player::init;
    virtual bool init(EdgedPolygonBatchImpl<N>* batch, ss::ResourceManager* resourceManager);

protected:
    ss::Player* createSSPlayer(ss::ResourceManager* resourceManager) const override;
    ss::CustomSprite* createCustomSprite() const override;

private:
    EdgedPolygonBatchImpl<N>* _batch = nullptr;
};

template <int N>
class EdgedSS5PlayerParentImpl : public EdgedSS5PlayerImpl<N>, public EdgedCharacter<N> {
public:
    static EdgedSS5PlayerParentImpl* create(ss::ResourceManager* resourceManager);
    using EdgedSS5PlayerImpl<N>::init;
    bool init(ss::ResourceManager* resourceManager) override;

    /// Dresses a cell map in the record's texture, which the player keeps alive.
    void replaceTexture(const std::string& dataKey, const std::string& cellMapName, EdgeTexture* edgeTexture,
                        float textureScale);
    void clearEdgeTexture() { this->_ownBatch.clearEdgeTextureMapping(); }
    /// The work that gives every cell map's texture an outline.
    std::shared_ptr<EdgeTextureCoroutine> getGenEdgeTextureCoroutine(float maxDistance);

    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform) override;
};

extern template class EdgedCustomSprite<2>;
extern template class EdgedCustomSprite<3>;
extern template class EdgedSS5PlayerImpl<2>;
extern template class EdgedSS5PlayerImpl<3>;
extern template class EdgedSS5PlayerParentImpl<2>;
extern template class EdgedSS5PlayerParentImpl<3>;

} // namespace QVN
