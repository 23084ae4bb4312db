/*
 * Records tutorial steps on the hunter and hands out what two of them bring: crystals at one,
 * farewell gear at the other. The list of achieved ids on the hunter is the sole guard against
 * giving a reward twice, so achieve() checks it first and adds to it before any gift.
 */
#include "server/api/Tutorial.h"

#include "game/records/ItemId.h"
#include "game/rules/EquipLogic.h"
#include "server/api/Gear.h"

#include <algorithm>

namespace server::api::tutorial {

namespace {

constexpr uint32_t PromisedCrystals = 25;

/// The instructor's parting gift: the armour that the hunter lacks, and a weapon of every other kind to try.
void giveFarewellGear(World& world, Player& player)
{
    for (const EquipType slot : QVN::Model::EquipLogic::MainSlots) {
        // A slot already filled is left alone, so gear the hunter wears is not replaced.
        if (!player.hunter.hunter_equips.hunterEquipDtoByEquipType(slot)->exists())
            outfit(world, player, {.type = slot});
    }
    for (const WeaponType kind :
         {WeaponType::LongSword, WeaponType::Gun, WeaponType::Bow, WeaponType::Magic, WeaponType::Orb}) {
        // A kind for which no gear is found is passed over, and the others are still given.
        if (const EquipDto* weapon = nearestGear(world, {.weaponType = kind}))
            player.addEquip(weapon->id);
    }
}

} // namespace

bool hasAchieved(const Player& player, uint32_t step)
{
    return std::ranges::count(player.hunter.achieved_tutorial_ids, step) != 0;
}

void achieve(World& world, Player& player, uint32_t step)
{
    if (hasAchieved(player, step))
        return;
    player.hunter.achieved_tutorial_ids.push_back(step);
    if (step == CrystalsReceived)
        player.gainItem(QVN::Model::ItemId::Crystal, PromisedCrystals);
    if (step == Complete)
        giveFarewellGear(world, player);
}

} // namespace server::api::tutorial
