#pragma once

#include "game/render/avatar/AvatarTextureParam.h"
#include "game/render/outline/EdgeTexture.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
class EventListener;
}

namespace QVN {

/// Keeps one avatar part's texture loaded. An answer that a newer request has overtaken is dropped.
class EdgeTextureLoader : public std::enable_shared_from_this<EdgeTextureLoader> {
public:
    using Answer = std::function<void(engine::Texture*)>;

    static std::shared_ptr<EdgeTextureLoader> create();
    ~EdgeTextureLoader();

    void setScaleType(AvatarTextureScaleType scaleType) { _scaleType = scaleType; }
    void startLoadingAvatarTexture(const AvatarPartParam& param);
    /// Drops the texture and asks the requester again.
    void updateTexture();
    void resetTexture();

    /// Always the same record. It has no texture while loading, or after a failure.
    EdgeTexture* getTexture() const { return _texture.get(); }
    float getTextureScale() const { return _textureScale; }

    bool isLoading() const { return _normalLoading || _edgeLoading; }
    void setTextureLoadingState(bool normal, bool edge);
    void setNormalTextureLoadingState(bool loading) { setTextureLoadingState(loading, _edgeLoading); }
    void setEdgeTextureLoadingState(bool loading) { setTextureLoadingState(_normalLoading, loading); }

    /// Hears each change of `isLoading`.
    std::function<void(EdgeTextureLoader*)> stateChangedCallback;
    std::function<void(AvatarTextureScaleType, bool edge, Answer)> requester;

private:
    EdgeTextureLoader() = default;
    void _onStateChanged();

    bool _normalLoading = false, _edgeLoading = false;
    unsigned _requestCount = 0;
    Helper::ScopedRef<EdgeTexture> _texture = EdgeTexture::create(nullptr, nullptr);
    AvatarTextureScaleType _scaleType = AvatarTextureScaleType::Default;
    float _textureScale = 1;
    engine::Ref<engine::EventListener> _rendererListener;
};

/// The nine loaders of one hunter, and how a player is dressed from them.
class AvatarTextureLoaders {
public:
    AvatarTextureLoaders();

    EdgeTextureLoader& operator[](int type) const { return *_loaders.at(type); }
    void setStateChangedCallback(const std::function<void(EdgeTextureLoader*)>& callback);
    void setScaleType(AvatarTextureScaleType scaleType);
    void load(const AvatarTextureParam& param);
    bool isLoading() const;

    /// Gives each cell map of a plain or outlined `CustomSSPlayerImpl` its loader's texture. One that is not there, or
    /// that `isShown` rejects, gets a transparent placeholder.
    template <class Player>
    void dress(Player& player, const std::function<bool(AvatarTextureType::Enum)>& isShown = {}) const
    {
        EdgeTexture* const placeholder = createPlaceholder();
        for (const auto& [type, cellMap] : AvatarTextureConstants::CellMapNames) {
            const EdgeTextureLoader& loader = (*this)[type];
            const bool shown = loader.getTexture()->_texture && (!isShown || isShown(type));
            EdgeTexture* texture = shown ? loader.getTexture() : placeholder;
            const float scale = shown ? loader.getTextureScale() : 1;
            if constexpr (requires { player.clearEdgeTexture(); })
                player.replaceTexture(player.getAnimeKey(), cellMap, texture, scale);
            else
                player.replaceTexture(player.getAnimeKey(), cellMap, texture->_texture.get(), scale);
        }
    }
    static EdgeTexture* createPlaceholder();

private:
    std::array<std::shared_ptr<EdgeTextureLoader>, AvatarTextureType::Count> _loaders;
};

} // namespace QVN
