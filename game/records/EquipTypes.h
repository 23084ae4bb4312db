// The codes by which records and master rows class equipment.
#pragma once

#include <cstdint>

namespace QVN::Model::Dto {

enum class EquipType : uint16_t {
    Weapon = 101,
    Accessory = 103,
    Head = 111,
    Body = 112,
    Back = 113,
    Feet = 114,
    Sub = 121,
    Companion = 201,
};

/// The ids of the master table "weapon_types".
enum class WeaponType : uint16_t {
    Sword = 101,
    LongSword = 102,
    Gun = 201,
    Bow = 202,
    Magic = 301,
    Orb = 302,
    None = 999
};

enum class BattleStyle : uint16_t { Fighter = 1, Gunner = 2, Magician = 3, None = 9 };

constexpr BattleStyle toBattleStyle(WeaponType type)
{
    switch (type) {
    case WeaponType::Sword:
    case WeaponType::LongSword: return BattleStyle::Fighter;
    case WeaponType::Gun:
    case WeaponType::Bow: return BattleStyle::Gunner;
    case WeaponType::Magic:
    case WeaponType::Orb: return BattleStyle::Magician;
    default: return BattleStyle::None;
    }
}

} // namespace QVN::Model::Dto
