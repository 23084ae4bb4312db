/*
 * Translates weapons and elements between the battle's enums and the ids of the master tables, and
 * builds effect names from them. Both weapon conversions rest on one array, searched by id in one
 * direction and indexed by enum value in the other. Input that matches nothing falls back to
 * `None`, -1 or an empty word.
 */
#include "game/features/battle/logic/BattleTypes.h"

#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"

#include <algorithm>
#include <array>

namespace QVN {
namespace {

using MasterWeapon = Model::Dto::WeaponType;

/// In the order of `WeaponType`.
constexpr std::array MasterWeapons{MasterWeapon::Bow,   MasterWeapon::Gun,       MasterWeapon::Sword,
                                   MasterWeapon::Magic, MasterWeapon::LongSword, MasterWeapon::Orb};

std::string weaponClassOf(WeaponType type)
{
    switch (type) {
    case WeaponType::Bow:
    case WeaponType::Gun: return "gun";
    case WeaponType::Sword:
    case WeaponType::DoubleHandSword: return "sword";
    case WeaponType::Magic:
    case WeaponType::Orb: return "magic";
    default: return "";
    }
}

} // namespace

WeaponType WeaponTypeUtil::fromMasterId(int id)
{
    // An unknown id ends the search at index 6, which is `None`, so a new weapon must enter the
    // enum and the array together.
    const auto found = std::ranges::find(MasterWeapons, id, [](MasterWeapon weapon) { return int(weapon); });
    return static_cast<WeaponType>(found - MasterWeapons.begin());
}

int WeaponTypeUtil::toMasterId(WeaponType type)
{
    // `None` is 6, past the array's end, and would otherwise give -1.
    if (type == WeaponType::None)
        return 0;
    const auto index = static_cast<size_t>(type);
    return index < MasterWeapons.size() ? static_cast<int>(MasterWeapons[index]) : -1;
}

Attribution AttributionUtil::fromElementId(uint32_t elementId)
{
    // Id 1 becomes 0, `Fire`. Id 0 is refused first because the unsigned subtraction would wrap
    // round.
    const bool isElement = elementId >= 1 && elementId <= Model::Dto::ElementCount;
    return isElement ? static_cast<Attribution>(elementId - 1) : Attribution::None;
}

std::string AttributionUtil::getString(Attribution attribution)
{
    return Model::Dto::getElementNameByType(static_cast<Model::Dto::ElementType::ElementType>(attribution));
}

std::string HunterSkillUtils::getEffectName(int category, WeaponType weaponType, Attribution attribution)
{
    if (category == SkillCategory::Heal)
        return "heeleffect";
    const bool isSkill = category == SkillCategory::Attack || category == SkillCategory::Status;
    // An attack with a gun gives "skill_", the element's word and "_gun".
    return (isSkill ? "skill_" : "") + AttributionUtil::getString(attribution) + "_" + weaponClassOf(weaponType);
}

} // namespace QVN
