/*
 * Finds the use counter of a weapon type and reduces the player's own hunter to the summary form.
 * Both lookups share one switch, and the summary is a copy that later changes to the hunter do not
 * reach.
 */
#include "game/records/HunterDto.h"

#include <utility>

namespace QVN::Model::Dto {

const uint32_t* WeaponUseCountDto::find(WeaponType type) const
{
    switch (type) {
    case WeaponType::Sword: return &sword;
    case WeaponType::LongSword: return &long_sword;
    case WeaponType::Gun: return &gun;
    case WeaponType::Bow: return &bow;
    case WeaponType::Magic: return &magic;
    case WeaponType::Orb: return &orb;
    default: return nullptr;
    }
}

uint32_t* WeaponUseCountDto::find(WeaponType type)
{
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is allowed because this object is not const here.
    return const_cast<uint32_t*>(std::as_const(*this).find(type));
}

} // namespace QVN::Model::Dto

namespace QVN::Model {

Dto::HunterLiteDto HunterDtoHelper::convertToLite(const Dto::HunterDto& hunter)
{
    Dto::HunterLiteDto lite;
    lite.id = hunter.id;
    lite.code = hunter.code;
    lite.name = hunter.name;
    // The summary keeps the gender as a number, hence the cast.
    lite.gender = static_cast<uint32_t>(hunter.gender);
    lite.weapon_type = hunter.weapon_type;
    lite.level = hunter.level;
    lite.max_hp = hunter.max_hp;
    lite.guild_id = hunter.guild_id;
    lite.commend_id = hunter.commend_id;
    lite.introduction = hunter.introduction;
    lite.appearance = hunter.appearance;
    lite.total_power = hunter.total_power;
    // No key fills this in HunterDto, so it is 0 here unless code has set it.
    lite.is_blocking = hunter.is_blocking;
    lite.hunter_equips = hunter.hunter_equips;
    lite.updated_at = hunter.updated_at;
    lite.last_accessed_at = hunter.last_accessed_at;
    return lite;
}

} // namespace QVN::Model
