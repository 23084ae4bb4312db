/*
 * Fills a hunter's thumbnail in two stages: changeThumbnail empties the sprite, shows the loading
 * indicator and asks the texture cache, whose callback later puts the texture in and hides the
 * indicator. The request number they share lets through no answer but the latest request's.
 */
#include "game/ui/thumbnails/HunterThumbnailView.h"

#include "game/render/LoadingSprite.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN::View::Common {

void HunterThumbnailView::bind()
{
    _avatarSprite = engine::Sprite::create();
    _avatarSprite->setFlippedY(true);
    _loadingIndicator = LoadingSprite::create();
    if ((_icon = child("icon"))) {
        _icon->addChild(_avatarSprite);
        _icon->addChild(_loadingIndicator);
    }
    setThumbnailTexture(nullptr);
}

void HunterThumbnailView::changeThumbnail(unsigned hunterId)
{
    // With requests 1 and 2 under way, _requestNumber is 2, so the answer that captured 1 is
    // dropped even if it arrives last. Hunter 0 also takes a number, which makes earlier answers
    // stale.
    const unsigned request = ++_requestNumber;
    setLoading(true);
    setThumbnailTexture(nullptr);
    if (hunterId == 0)
        return;
    AvatarThumbnailTextureCache::getInstance()->get(hunterId, weakly(this, [this, request](const auto& texture) {
                                                        if (request != _requestNumber)
                                                            return;
                                                        setThumbnailTexture(texture ? texture->get() : nullptr);
                                                        setLoading(false);
                                                    }));
}

void HunterThumbnailView::setThumbnailTexture(engine::Texture* texture)
{
    constexpr float Side = 85;
    lazyInit();
    _avatarSprite->setImage(texture);
    _avatarSprite->setVisible(texture);
    // Each axis is scaled on its own: a 170 x 340 texture gets 0.5 and 0.25 and fills the square
    // without keeping its proportions.
    if (texture)
        _avatarSprite->setScale(Side / texture->getWidth(), Side / texture->getHeight());
}

void HunterThumbnailView::setLoading(bool loading)
{
    lazyInit();
    _loadingIndicator->setVisible(loading);
}

void HunterThumbnailView::directionChange(bool facingLeft)
{
    lazyInit();
    if (_icon)
        _icon->setScaleX(facingLeft ? -1 : 1);
}

} // namespace QVN::View::Common
