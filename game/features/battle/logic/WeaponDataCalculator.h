// What a room would work out, for the battle that has none.
#pragma once

#include "game/features/battle/logic/BattleTypes.h"

namespace QVN {

/// `attackNo` counts the weapon's attacks from 1; one that it lacks throws `std::out_of_range`.
class WeaponDataCalculator {
public:
    static float calculateWeaponDamage(WeaponType type, int attackNo, int power);
    /// The stamina that is left after the attack.
    static float calculateStamina(WeaponType type, int attackNo, float stamina);
};

} // namespace QVN
