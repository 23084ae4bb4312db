/*
 * Looks up a worn piece by equip type, with an index for subs and companions; the mutable lookup
 * goes through the const one.
 */
#include "game/records/HunterEquipDto.h"

#include <utility>

namespace QVN::Model::Dto {

const HunterEquipDto* EquipsListDto::hunterEquipDtoByEquipType(EquipType type, uint32_t index) const
{
    switch (type) {
    case EquipType::Weapon: return &weapon;
    case EquipType::Accessory: return &accessory;
    case EquipType::Head: return &head;
    case EquipType::Body: return &body;
    case EquipType::Back: return &back;
    case EquipType::Feet: return &feet;
    // With two subs, index 1 gives the second and index 2 gives null.
    case EquipType::Sub: return index < subs.size() ? &subs[index] : nullptr;
    case EquipType::Companion: return index < companions.size() ? &companions[index] : nullptr;
    }
    return nullptr;
}

HunterEquipDto* EquipsListDto::hunterEquipDtoByEquipType(EquipType type, uint32_t index)
{
    // Without std::as_const this overload would call itself forever; the cast is valid as *this is
    // not const here.
    return const_cast<HunterEquipDto*>(std::as_const(*this).hunterEquipDtoByEquipType(type, index));
}

} // namespace QVN::Model::Dto
