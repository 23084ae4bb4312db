/*
 * Resolves an item to a picture path, shows the undefined picture when no file is found there, and
 * can dim the sprite under a turning mark.
 */
#include "game/ui/items/ItemImageView.h"

#include "game/model/tables/master/EquipsModel.h"
#include "game/render/LoadingSprite.h"
#include "game/ui/thumbnails/ThumbnailPaths.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/io/FileSystem.h"

namespace QVN::View::Common {

namespace {

constexpr engine::Color LoadingTint{120, 120, 120};
constexpr float SecondsPerTurn = 3;

} // namespace

ItemImageView* ItemImageView::create(int itemId, Model::ItemGroupType group)
{
    auto* view = engine::make<ItemImageView>();
    // An unresolved path makes the first `init` return before it touches the sprite, so the same
    // object can be set up again with the fallback.
    if (!view->init(getItemThumbnail(itemId, group)))
        view->init(ThumbnailPaths::Undefined);
    return view;
}

bool ItemImageView::init(const std::string& file)
{
    return !engine::files().resolve(file).empty() && setImage(file);
}

std::string ItemImageView::getItemThumbnail(int itemId, Model::ItemGroupType group)
{
    if (group != Model::ItemGroupType::Equip)
        return ThumbnailPaths::Undefined;
    Model::Dto::EquipDto equip;
    bool isNewest = false;
    Model::EquipsModel::getInstance()->GetEquipItemByItemId(itemId, equip, isNewest);
    return "equips/" + equip.code + "_0_weapon1_full.png";
}

void ItemImageView::startLoadingAnime()
{
    // A second start first removes the old mark, so there is one at most and `_loadingMark` still
    // points to it.
    stopLoadingAnime();
    setColor(LoadingTint);
    _loadingMark = Sprite::create(LoadingSprite::Picture);
    _loadingMark->setPosition(getContentSize().center());
    addChild(_loadingMark);
    _loadingMark->runAction(engine::act::forever(engine::act::rotateBy(SecondsPerTurn, -360)));
}

void ItemImageView::stopLoadingAnime()
{
    if (!_loadingMark)
        return;
    // The member is emptied before the removal, which may free the mark.
    std::exchange(_loadingMark, nullptr)->removeFromParent();
    // Back to plain white, whatever colour the picture had before loading began.
    setColor(engine::Color::White);
}

} // namespace QVN::View::Common
