/*
 * Keeps a texture loaded for each part of an avatar and tells a listener when loading starts and
 * ends. `startLoadingAvatarTexture` stores a requester and `updateTexture` runs it, at once and
 * again whenever the renderer is recreated. The answer fills the loader's one lasting record and
 * lowers a loading flag. `AvatarTextureLoaders` passes each call on to its loaders. The scale type
 * must be set before a load, since setting it asks for nothing by itself.
 */
#include "game/render/avatar/EdgeTextureLoader.h"

#include "game/base/Weakly.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/EventDispatcher.h"

#include <algorithm>

namespace QVN {

std::shared_ptr<EdgeTextureLoader> EdgeTextureLoader::create()
{
    const std::shared_ptr<EdgeTextureLoader> loader(new EdgeTextureLoader);
    // Registered here and not in the constructor: until the `shared_ptr` exists, the object has no
    // shared owner.
    loader->_rendererListener = engine::events().addCustom(engine::RendererRecreatedEvent, -1,
                                                           weakly(loader.get(), &EdgeTextureLoader::updateTexture));
    return loader;
}

EdgeTextureLoader::~EdgeTextureLoader()
{
    engine::events().remove(_rendererListener);
}

void EdgeTextureLoader::startLoadingAvatarTexture(const AvatarPartParam& param)
{
    requester = [param](AvatarTextureScaleType scaleType, bool edge, Answer answer) {
        AvatarTextureCache::getInstance()->getTexture(AvatarTextureCache::getAvatarTexturePath(param, scaleType, edge),
                                                      std::move(answer));
    };
    updateTexture();
}

void EdgeTextureLoader::updateTexture()
{
    // The state callback may drop the last outside owner while this method still runs.
    const auto alive = shared_from_this();
    resetTexture();
    setTextureLoadingState(true, true);
    // A copy, so that the running function survives if a callback replaces the member.
    const auto ask = requester;
    if (!ask)
        return setTextureLoadingState(false, false);

    _textureScale = AvatarTextureCache::getAvatarTextureScale(_scaleType);
    // The number is taken before the request goes out. With requests 1 and 2 under way, the answer
    // to 1 finds the count at 2 and touches neither texture nor flags.
    ask(_scaleType, false, weakly(this, [this, request = ++_requestCount](engine::Texture* texture) {
            if (request != _requestCount)
                return;
            _texture->_texture = texture;
            setNormalTextureLoadingState(false);
        }));
    // Parts have no edge pictures.
    _texture->_edgeTexture.reset();
    // Lowered after the request, so an answer given at once still ends in one callback: the flags
    // go from both, to edge only, to none.
    setEdgeTextureLoadingState(false);
}

void EdgeTextureLoader::resetTexture()
{
    // The record itself stays, so pointers from `getTexture` remain good.
    _texture->_texture.reset();
    _texture->_edgeTexture.reset();
}

void EdgeTextureLoader::setTextureLoadingState(bool normal, bool edge)
{
    // Only the combined state counts: going from both flags to one is silent, and lowering the
    // last one calls back.
    const bool wasLoading = isLoading();
    _normalLoading = normal;
    _edgeLoading = edge;
    if (isLoading() != wasLoading)
        _onStateChanged();
}

void EdgeTextureLoader::_onStateChanged()
{
    if (const auto callback = stateChangedCallback)
        callback(this);
}

AvatarTextureLoaders::AvatarTextureLoaders()
{
    std::ranges::generate(_loaders, EdgeTextureLoader::create);
}

void AvatarTextureLoaders::setStateChangedCallback(const std::function<void(EdgeTextureLoader*)>& callback)
{
    for (const auto& loader : _loaders)
        loader->stateChangedCallback = callback;
}

void AvatarTextureLoaders::setScaleType(AvatarTextureScaleType scaleType)
{
    for (const auto& loader : _loaders)
        loader->setScaleType(scaleType);
}

void AvatarTextureLoaders::load(const AvatarTextureParam& param)
{
    // A loader whose type has no entry in the table is not asked.
    for (const auto& [type, cellMap] : AvatarTextureConstants::CellMapNames)
        _loaders[type]->startLoadingAvatarTexture(param.get(type));
}

bool AvatarTextureLoaders::isLoading() const
{
    return std::ranges::any_of(_loaders, &EdgeTextureLoader::isLoading);
}

EdgeTexture* AvatarTextureLoaders::createPlaceholder()
{
    const std::string picture = "avatar_motion/avater_protective_head.png";
    return EdgeTexture::create(engine::textures().load(picture),
                               engine::textures().load(picture + EdgeTexture::FileSuffix));
}

} // namespace QVN
