/*
 * Shows a spinner, asks the large thumbnail cache for the hunter's picture and swaps the spinner
 * for a sprite when the answer comes. The three init forms differ only in which overload of the
 * cache's get they reach.
 */
#include "game/render/avatar/AvatarThumbnailView.h"

#include "game/base/Weakly.h"
#include "game/render/LoadingSprite.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN::View {
namespace {

constexpr float Side = 200;

} // namespace

template <class Hunter>
bool AvatarThumbnailView::request(const Hunter& hunter)
{
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Added before the request, so that a picture delivered at once still finds the spinner and
    // removes it.
    addChild(LoadingSprite::create());
    const auto show = [this](const std::optional<Helper::ScopedRef<engine::Texture>>& texture) {
        setThumbnailTexture(texture ? texture->get() : nullptr);
    };
    AvatarLargeThumbnailTextureCache::getInstance()->get(hunter, weakly(this, show));
    return true;
}

bool AvatarThumbnailView::init(unsigned hunterId)
{
    return request(hunterId);
}

bool AvatarThumbnailView::init(const Model::Dto::HunterDto& hunter)
{
    return request(hunter);
}

bool AvatarThumbnailView::init(const Model::Dto::HunterLiteDto& hunter)
{
    return request(hunter);
}

void AvatarThumbnailView::setThumbnailTexture(engine::Texture* texture)
{
    removeAllChildren();
    if (!texture)
        return;
    auto* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setFlippedY(true);
    // Each axis is scaled by itself to 200 units, so a texture of 400 pixels gets 200 / 400 = 0.5.
    sprite->setScale(Side / texture->getWidth(), Side / texture->getHeight());
    addChild(sprite);
}

} // namespace QVN::View
