// Chooses equipment by what it is rather than by id, so that gifts and seeded hunters follow the content.
#pragma once

#include "server/api/World.h"

namespace server::api {

struct GearWish {
    EquipType type = EquipType::Weapon;
    WeaponType weaponType = WeaponType::Sword; ///< Binding for a weapon, a preference for armour.
    uint32_t rarity = 1;
    uint32_t element = 1;
};

/// The wearable row of that type that comes nearest; null when the content has none.
const EquipDto* nearestGear(World& world, const GearWish& wish);

/// Gives the nearest piece, at `level` or its cap, and puts it on.
void outfit(World& world, Player& player, const GearWish& wish, uint32_t level = 1);

} // namespace server::api
