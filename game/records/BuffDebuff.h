// The ids of buffs and debuffs, as the room sends them. They are the rows of "status_effects".
#pragma once

namespace QVN::BuffDebuff {

enum Key : int {
    AttackUp = 1,
    GuardUp = 2,
    LuckUp = 3,
    ChargeSpeedUp = 4,
    SpeedUp = 5,
    LastStatusUp = 8,

    AttackDown = 101,
    GuardDown = 102,
    LuckDown = 103,
    ChargeSpeedDown = 104,
    SpeedDown = 105,
    LastStatusDown = 108,
    /// One for each of the eight elements.
    FirstElementDown = 110,
    LastElementDown = 117,

    Regeneration = 1001,
    Barrier = 1005,
    DebuffRelease = 1006,
    LastBlessing = 1007,

    AttackSeal = 2001,
    SkillSeal = 2002,
    Stun = 2003,
    BuffRelease = 2004,
    Poison = 2005,

    WeaponBroken = 3001,
    ArmourBroken = 3002,
};

constexpr bool isBuff(int id)
{
    return (id >= AttackUp && id <= LastStatusUp) || (id >= Regeneration && id <= LastBlessing);
}

constexpr bool isDebuff(int id)
{
    return (id >= AttackDown && id <= LastStatusDown) || (id >= FirstElementDown && id <= LastElementDown) ||
           (id >= AttackSeal && id <= Poison) || id == WeaponBroken || id == ArmourBroken;
}

/// Whether its arrival raises the common rising or sinking effect. The barrier, the seals and the stun have looks of
/// their own.
constexpr bool showsStatusUp(int id)
{
    return isBuff(id) && id != Barrier;
}

constexpr bool showsStatusWeak(int id)
{
    return isDebuff(id) && (id < AttackSeal || id > Stun);
}

} // namespace QVN::BuffDebuff
