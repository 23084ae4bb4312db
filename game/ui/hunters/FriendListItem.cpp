/*
 * Builds a hunter's row and fills it from a record. init hangs the layout into the row and keeps
 * its container as _root, and setAvatarInfo then writes the parts found below that. The free
 * functions do the work without a FriendListItem: they take the root and a reference to the
 * caller's thumbnail pointer, which they keep up to date.
 */
#include "game/ui/hunters/FriendListItem.h"

#include "game/base/TimeHelper.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/records/EquipTypes.h"
#include "game/records/HunterLiteDto.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

constexpr const char* WeaponFolder = "images/Common/Equip/";
constexpr engine::Vec2 ThumbnailPlace{145, 55};

} // namespace

FriendListItem* FriendListItem::createLayer()
{
    return engine::makeWithInit<FriendListItem>();
}

FriendListItem* FriendListItem::createLayer(const Model::Dto::HunterLiteDto& hunter, int unused)
{
    FriendListItem* row = createLayer();
    if (row)
        row->setAvatarInfo(hunter, unused);
    return row;
}

engine::Node* holdHunterRow(engine::Node& row, engine::Node* layout)
{
    // The row takes over the layout's size, so the layout must not be null here.
    row.setContentSize(layout->getContentSize());
    // Lists place a row by its lower-left corner.
    row.setAnchorPoint({0, 0});
    row.addChild(layout);
    return childOf(layout, "container");
}

bool FriendListItem::init()
{
    engine::Node* layout = createLayout();
    if (!Widget::init() || !layout)
        return false;
    _root = holdHunterRow(*this, layout);
    // A layout without a container fails as well, and createLayer then gives null.
    return _root != nullptr;
}

std::string FriendListItem::weaponTypeImage(unsigned weaponType)
{
    using Model::Dto::WeaponType;
    switch (WeaponType(weaponType)) {
    case WeaponType::Sword: return std::string(WeaponFolder) + "equip_type_sword.png";
    case WeaponType::LongSword: return std::string(WeaponFolder) + "equip_type_longsword.png";
    case WeaponType::Gun: return std::string(WeaponFolder) + "equip_type_gun.png";
    case WeaponType::Bow: return std::string(WeaponFolder) + "equip_type_bow.png";
    case WeaponType::Magic: return std::string(WeaponFolder) + "equip_type_magic.png";
    case WeaponType::Orb: return std::string(WeaponFolder) + "equip_type_orb.png";
    default: return WeaponFolder;
    }
}

void replaceHunterThumbnail(engine::Node* root, engine::Node*& thumbnail, const Model::Dto::HunterLiteDto& hunter)
{
    engine::Node* holder = childOf(root, "avatarContainer");
    if (!holder)
        return;
    // The old figure has to go first, or both would stand in the holder. The pointer is then
    // overwritten even when no new figure could be made, so it does not keep the removed one.
    if (thumbnail)
        thumbnail->removeFromParent();
    thumbnail = AvatarThumbnailView::create(hunter);
    if (!thumbnail)
        return;
    thumbnail->setPosition(ThumbnailPlace);
    holder->addChild(thumbnail);
}

void fillHunterPlate(engine::Node* root, engine::Node*& thumbnail, const Model::Dto::HunterLiteDto& hunter)
{
    // A hunter who is gone comes as an id alone, and gets a plain plate.
    const bool gone = hunter.name.empty();
    if (!gone) {
        replaceHunterThumbnail(root, thumbnail, hunter);
    } else if (thumbnail) {
        // A row filled before may still show another hunter's figure. Clearing the pointer keeps
        // the next call from removing that figure again.
        thumbnail->removeFromParent();
        thumbnail = nullptr;
    }
    Maybe::setVisible(childOf(root, "SpFrameLv"), !gone);
    Maybe::setVisible(childOf(root, "TxTotalPowerLabel"), !gone);
    // Written for a hunter who is gone too, but the text sits inside the frame that was just
    // hidden.
    Maybe::setString(childOf<engine::Text>(root, "SpFrameLv/TxLevel"), std::to_string(hunter.level));
    if (auto* weapon = childOf<engine::Sprite>(root, "SpFrameLv/SpWeaponType"); weapon && !gone)
        weapon->setImage(FriendListItem::weaponTypeImage(unsigned(hunter.weapon_type)));
    Maybe::setString(childOf<engine::Text>(root, "TxName"), hunter.name);
    // Only the id of a gone hunter means anything, so the title, last login and power are left
    // blank; a total_power of 0 would otherwise read "0".
    Maybe::setString(childOf<engine::Text>(root, "TxTitle"),
                     gone ? "" : Model::CommendsModel::getInstance()->GetCommendName(hunter.commend_id));
    Maybe::setString(childOf<engine::Text>(root, "TxLastLogin"),
                     gone ? "" : Helper::TimeHelper::GetLastLoginTime(hunter.last_accessed_at));
    Maybe::setString(childOf<engine::Text>(root, "TxTotalPower"), gone ? "" : std::to_string(hunter.total_power));
}

void FriendListItem::updateAvatarView(const Model::Dto::HunterLiteDto& hunter)
{
    // Skips the test for an empty name that fillHunterPlate makes, and leaves the texts as they
    // are.
    replaceHunterThumbnail(_root, _thumbnail, hunter);
}

void FriendListItem::setAvatarInfo(const Model::Dto::HunterLiteDto& hunter, int)
{
    fillHunterPlate(_root, _thumbnail, hunter);
    Maybe::setString(childOf<engine::Text>(_root, "TxComment"), hunter.introduction);
}

} // namespace QVN::View
