#pragma once

#include <cstdint>

namespace QVN::Model::ItemId {

/// The rows of the "items" table that code refers to. Some are never owned and only carry a price or a parameter.
enum ItemId : uint32_t {
    Potion = 1,
    ExpBoost = 2,
    ZenyBoost = 3,
    DropBoost = 4,
    PaidCrystal = 11, ///< The part of `Crystal` that was bought.
    Crystal = 12,
    Zeny = 13,
    FriendHelper = 18,
    OtherHelper = 19,
    GuildCreation = 20,
    Continue = 21,
    FirstZenyPack = 22,
    LastZenyPack = 26,
    AvatarChangeTicket = 102,
    GachaTicket = 103,
    BaseSlots = 2000,
    FirstSlotExtension = 2001,
    LastSlotExtension = 2010,
    EquipCapacityExtension = 10001,
    MaterialCapacityExtension = 10003,
    AvatarChange = 10008,
};

} // namespace QVN::Model::ItemId

namespace QVN::Model {

/// What a new hunter's inventories hold; their extensions raise each up to this plus the extension's "max_quantity".
inline constexpr uint32_t BaseEquipCapacity = 50;
inline constexpr uint32_t BaseMaterialCapacity = 25;

/// An item's "buy_type": what it is paid with.
enum class ItemBuyType : uint16_t { Zeny = 1, Crystal = 2 };

} // namespace QVN::Model
