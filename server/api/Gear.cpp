/*
 * Picks a piece of gear by likeness to a wish and equips it on a player. The search scans the
 * equipment rows once; the outfitting adds the found row to the player at a capped level.
 */
#include "server/api/Gear.h"

#include "game/rules/EquipLogic.h"

namespace server::api {

const EquipDto* nearestGear(World& world, const GearWish& wish)
{
    // Compared left to right: a rarity 3 wish takes a rarity 3 row of another element (0, 0, 1)
    // over a rarity 4 row of the right one (1, 0, 0).
    const auto distance = [&](const EquipDto& row) {
        return std::tuple(std::abs(static_cast<int>(row.rarity) - static_cast<int>(wish.rarity)),
                          toBattleStyle(row.weapon_type) != toBattleStyle(wish.weaponType),
                          row.element_id != wish.element);
    };
    const EquipDto* nearest = nullptr;
    for (const auto& [id, row] : world.masters.rows(master::Equips)) {
        if (row.type != wish.type || (row.type == EquipType::Weapon && row.weapon_type != wish.weaponType))
            continue;
        // Strictly less, so on a tie the row met first, with the lowest id, stays.
        if ((!nearest || distance(row) < distance(*nearest)) &&
            QVN::Model::EquipLogic::forBase(row, world.rules.rarityOf(row)))
            nearest = &row;
    }
    return nearest;
}

void outfit(World& world, Player& player, const GearWish& wish, uint32_t level)
{
    if (const EquipDto* row = nearestGear(world, wish)) {
        *player.hunter.hunter_equips.hunterEquipDtoByEquipType(wish.type) =
            player.addEquip(row->id, std::min(level, world.rules.rarityOf(*row).max_level));
    }
}

} // namespace server::api
