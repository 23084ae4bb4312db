/*
 * Turns a worn set into the body of an equip update, keeping just the ids of its pieces; an empty
 * slot other than the weapon's becomes an absent value, which is left out of the JSON.
 */
#include "game/records/HunterRequestDtos.h"

namespace QVN::Model::Dto {
namespace {

std::optional<HunterEquipUpdateRequestHunterEquipIdDto> pieceIn(const HunterEquipDto& slot)
{
    if (!slot.exists())
        return std::nullopt;
    return HunterEquipUpdateRequestHunterEquipIdDto{*slot.id};
}

} // namespace

HunterEquipUpdateRequestDto::HunterEquipUpdateRequestDto(const EquipsListDto& set)
{
    // The weapon is not optional in the body, so an empty slot gives id 0 instead.
    equips.weapon.id = set.weapon.id.value_or(0);
    equips.accessory = pieceIn(set.accessory);
    equips.head = pieceIn(set.head);
    equips.body = pieceIn(set.body);
    equips.back = pieceIn(set.back);
    equips.feet = pieceIn(set.feet);
    for (const HunterEquipDto& sub : set.subs) {
        // Empty entries close up: subs with ids 5, none and 8 are sent as 5 and 8.
        if (const auto piece = pieceIn(sub))
            equips.subs.push_back(*piece);
    }
}

} // namespace QVN::Model::Dto
