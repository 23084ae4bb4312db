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

bool FriendListItem::init()
{
    engine::Node* layout = createLayout();
    if (!Widget::init() || !layout)
        return false;
    _root = childOf(layout, "container");
    setContentSize(layout->getContentSize());
    // Lists place a row by its lower-left corner.
    setAnchorPoint({0, 0});
    addChild(layout);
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

void FriendListItem::updateAvatarView(const Model::Dto::HunterLiteDto& hunter)
{
    engine::Node* holder = childOf(_root, "avatarContainer");
    if (!holder)
        return;
    if (_thumbnail)
        _thumbnail->removeFromParent();
    _thumbnail = AvatarThumbnailView::create(hunter);
    if (!_thumbnail)
        return;
    _thumbnail->setPosition(ThumbnailPlace);
    holder->addChild(_thumbnail);
}

void FriendListItem::setAvatarInfo(const Model::Dto::HunterLiteDto& hunter, int)
{
    updateAvatarView(hunter);
    Maybe::setString(childOf<engine::Text>(_root, "SpFrameLv/TxLevel"), std::to_string(hunter.level));
    if (auto* weapon = childOf<engine::Sprite>(_root, "SpFrameLv/SpWeaponType"))
        weapon->setImage(weaponTypeImage(unsigned(hunter.weapon_type)));
    Maybe::setString(childOf<engine::Text>(_root, "TxName"), hunter.name);
    Maybe::setString(childOf<engine::Text>(_root, "TxTitle"),
                     Model::CommendsModel::getInstance()->GetCommendName(hunter.commend_id));
    Maybe::setString(childOf<engine::Text>(_root, "TxLastLogin"),
                     Helper::TimeHelper::GetLastLoginTime(hunter.last_accessed_at));
    Maybe::setString(childOf<engine::Text>(_root, "TxTotalPower"), std::to_string(hunter.total_power));
    Maybe::setString(childOf<engine::Text>(_root, "TxComment"), hunter.introduction);
}

} // namespace QVN::View
