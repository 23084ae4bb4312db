/*
 * Names the texture files of avatar parts and loads them on demand, keeping the results in a cache
 * of limited size. A request is answered from the cache or joins the callers waiting under its
 * key; the first of them starts the load. That load finds the picture, then the mask if there is
 * one, decodes them and ends in onCompleteLoadTexture, which stores the texture and answers the
 * waiting callers. A failed load is not stored, so the next request tries again.
 */
#include "game/render/avatar/AvatarTextureCache.h"

#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetHelper.h"
#include "game/render/avatar/ImageEx.h"
#include "game/render/outline/EdgeTexture.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/EventDispatcher.h"

#include <climits>

namespace QVN {
namespace {

using Model::Assets::AssetHelper;

std::string baseNameOf(const EquipTextureParam& equip)
{
    return Model::ResourceConstants::getEquipBasePath(equip.equipId, equip.equipGender, equip.avatarGender);
}

// One overload for each kind of part, chosen by std::visit in getAvatarTexturePath; a new kind
// needs its own or the visit will not compile.
std::string stemOf(const EquipTextureParam& equip)
{
    return "equips_atlas/e_" + baseNameOf(equip);
}

// Shape 3, colour 12 and gender 1 give "avatars/a_hair_03_12_01".
std::string stemOf(const AvatarHairTextureParam& hair)
{
    return engine::format("avatars/a_hair_%02u_%02u_%02u", hair.shape, hair.color, hair.gender);
}

std::string stemOf(const AvatarFaceTextureParam& face)
{
    return engine::format("avatars/a_face_%02u_%02u", face.shape, face.color);
}

std::string stemOf(const AvatarBodyTextureParam& body)
{
    return engine::format("avatars/a_body_%02u_%02u", body.skinColor, body.gender);
}

std::string stemOf(const AvatarInnerTextureParam& inner)
{
    return engine::format("avatars/a_inner_%02u", inner.gender);
}

// Must name the same sizes as getAvatarTextureScale: "@2d" goes with 0.5 and "@4d" with 0.25.
const char* endingOf(AvatarTextureScaleType scaleType)
{
    switch (scaleType) {
    case AvatarTextureScaleType::Half: return "@2d.png";
    case AvatarTextureScaleType::Quarter: return "@4d.png";
    default: return ".png";
    }
}

} // namespace

AvatarTextureCache::Key AvatarTextureCache::getAvatarTexturePath(const AvatarPartParam& param,
                                                                 AvatarTextureScaleType scaleType, bool isEdge)
{
    const std::string image = std::visit([](const auto& part) { return stemOf(part); }, param) + endingOf(scaleType);
    const auto* hair = std::get_if<AvatarHairTextureParam>(&param);
    // Hair is cut to fit the headgear, so the mask is part of the key: the same hair under another
    // head item is another texture. The edge picture uses the same mask, without the edge suffix.
    const std::string mask = hair ? "avatar_mask/m_" + baseNameOf(hair->head) + "_head" + endingOf(scaleType) : "";
    return {isEdge ? image + EdgeTexture::FileSuffix : image, mask, isEdge};
}

float AvatarTextureCache::getAvatarTextureScale(AvatarTextureScaleType scaleType)
{
    switch (scaleType) {
    case AvatarTextureScaleType::Half: return 0.5f;
    case AvatarTextureScaleType::Quarter: return 0.25f;
    default: return 1;
    }
}

AvatarTextureCache::AvatarTextureCache()
{
    // Empties the stored textures but not the waiting callers, so loads under way still get their
    // answer.
    engine::events().addCustom(engine::RendererRecreatedEvent, PurgePriority, [this] { purge(); });
}

void AvatarTextureCache::getTexture(const Key& key, Callback callback)
{
    if (engine::Texture* texture = getCachedTexture(key)) {
        if (callback)
            callback(texture);
        return;
    }
    const auto [waiting, isNew] = _waiting.try_emplace(key);
    // Added before the load starts, so that a load which ends at once still finds it. An empty
    // callback is stored too and skipped later.
    waiting->second.callbacks.push_back(std::move(callback));
    // A screen that gives up its downloads clears the whole queue, and a load still waiting for its files there
    // would never be answered: this caller and all later ones would wait for ever.
    const Load& load = waiting->second;
    // If the load noted 4 clearings and the queue now reports 5, the files are asked for again and
    // 5 is noted, so the next caller simply waits. Once the files are found, clearing the queue no
    // longer matters.
    if (isNew ||
        (!load.filesFound && load.clearings != Model::Assets::AssetDownloadManager::getInstance()->clearings()))
        this->load(key);
}

engine::Texture* AvatarTextureCache::getCachedTexture(const Key& key)
{
    const auto* stored = _textures.get(key);
    return stored ? stored->get() : nullptr;
}

void AvatarTextureCache::load(const Key& key)
{
    _waiting.at(key).clearings = Model::Assets::AssetDownloadManager::getInstance()->clearings();
    // Looks the entry up afresh, because a repeated request may already have been answered and its
    // entry removed.
    const auto found = [this, key] {
        if (const auto waiting = _waiting.find(key); waiting != _waiting.end())
            waiting->second.filesFound = true;
    };
    const auto complete = [this, key](ImageEx* image) { onCompleteLoadTexture(key, image->createTexture()); };
    const auto decode = [key, complete, found](const std::string& image) {
        // Takes any arguments, so it serves both as a direct call and as the answer to a missing
        // mask. In that case the hair is shown uncut instead of failing. The files count as found
        // only here or in masked, since until then the mask may still be waiting in the queue.
        const auto unmasked = [=](auto...) {
            found();
            ImageEx::createImageAsync(image, complete);
        };
        const auto masked = [=](const std::string& mask) {
            found();
            ImageEx::createMaskedImageAsync(image, std::get<bool>(key), mask, complete);
        };
        if (const std::string& maskPath = std::get<1>(key); !maskPath.empty())
            AssetHelper::checkFile(maskPath, masked, unmasked);
        else
            unmasked();
    };
    AssetHelper::checkFile(std::get<0>(key), decode, [this, key](auto) { onCompleteLoadTexture(key, nullptr); });
}

void AvatarTextureCache::onCompleteLoadTexture(const Key& key, engine::Texture* texture)
{
    // Taken out before the callbacks run, so one that asks for the same key again does not alter
    // the list being walked through.
    const auto waiting = _waiting.extract(key);
    // Keeps the texture alive until the last callback has returned, even if one of them empties
    // the cache.
    const Helper::ScopedRef<engine::Texture> held = texture;
    if (texture)
        _textures.add(key, held);
    // Nobody is waiting when a repeated load ends second; its texture is still stored.
    if (!waiting)
        return;
    for (const Callback& callback : waiting.mapped().callbacks)
        if (callback)
            callback(texture);
}

void AvatarTextureCache::strip(unsigned count)
{
    // The limit is lowered just for the trimming: strip(10) on a cache of 72 leaves at most 10
    // textures and room for 72 again.
    const int cacheSize = _textures.capacity;
    setCacheSize(count);
    _textures.capacity = cacheSize;
}

void AvatarTextureCache::setCacheSize(unsigned size)
{
    // A larger value would turn negative as an int.
    _textures.capacity = int(std::min<unsigned>(size, INT_MAX));
    strip();
}

} // namespace QVN
