/*
 * Draws the encyclopedia's grid icons and the detail of one piece. The texts, icons and status are
 * filled at once, while the picture is requested by path and put in place by a callback when its
 * texture is delivered. Tapping the skill in the status opens a dialog over the layer.
 */
#include "game/features/library/EquipsLibraryViews.h"

#include "game/model/assets/AssetHelper.h"
#include "game/ui/icons/TypeIcons.h"
#include "game/ui/status/SmallStatusViews.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using engine::Node;
using engine::Text;

// An entry that is not known gets the undefined thumbnail, and its id is not passed on, so the
// grid does not reveal the piece.
void EquipsLibraryIconView::show(Common::EquipThumbnailView& thumbnail, const LibraryIconParam& entry,
                                 const EquipsLibraryGridParam& grid)
{
    if (entry.known)
        thumbnail.setEquipThumbnail(entry.id, Common::Wearer(grid.gender));
    else
        thumbnail.setUndefinedEquipThumbnail();
}

// The detail.

void EquipsLibraryDetailLayer::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<Text>("EquipName"), param.name);
    if (Node* modal = child("Text_Modal")) {
        Maybe::setString(childOf<Text>(modal, "EquipText"), param.story);
        if (auto* element = childOf<ElementUiIconView>(modal, "Element"))
            element->setElementType(param.elementType);
        if (auto* weapon = childOf<WeaponTypeIconView>(modal, "WeaponType"))
            weapon->setWeaponType(param.weaponType);
        if (auto* style = childOf<BattleStyleStringView>(modal, "BattleStyle"))
            style->setBattleStyle(param.weaponType, "");
        if (auto* type = childOf<EquipTypeStringView>(modal, "EquipType"))
            type->setEquipType(param.equipType);
    }
    if (auto* stars = child<RarityStarView>("Rarity"))
        stars->updateView({unsigned(param.rarity)});
    if (auto* status = child<HunterStatusViewMini>("WeaponStatus")) {
        status->updateView(param.status);
        // The skill is copied into the callback, because param is only a reference and may no
        // longer exist when the player taps.
        status->skillTapCallback =
            weakly(this, [this, skill = param.skill](HunterStatusViewMini*) { _showSkill(skill); });
    }
    // Hidden before the load starts, so that the layout's own image does not show in the meantime.
    // Done afterwards, it could hide a picture that was delivered at once. If no texture comes,
    // the place stays hidden.
    Maybe::setVisible(child("Image_Equip"), false);
    Model::Assets::AssetHelper::loadTexture(param.imagePath, weakly(this, &EquipsLibraryDetailLayer::_showPicture));
}

void EquipsLibraryDetailLayer::_showSkill(const SkillDetailItemView::Param& skill)
{
    if (auto* dialog = SkillDetailDialog::create()) {
        dialog->updateView(skill);
        addChild(dialog);
    }
}

void EquipsLibraryDetailLayer::_showPicture(engine::Texture* texture)
{
    // After a first picture this finds the sprite that replaced the layout's image, since it
    // carries the same name. A further call to updateView can therefore swap the picture again.
    Node* image = child("Image_Equip");
    if (!image || !texture)
        return;
    // Parent, position and name are read before the removal, which may destroy the node.
    Node* parent = image->getParent();
    const engine::Vec2 position = image->getPosition();
    const std::string name = image->getName();
    image->removeFromParent(true);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(position);
    // Keeps the node findable for the next load.
    sprite->setName(name);
    sprite->setVisible(true);
    // The negative order places the picture behind siblings of order 0 or higher, so they are not
    // covered by it.
    parent->addChild(sprite, -1);
}

} // namespace QVN::View
