// The six weapons.
#pragma once

#include "game/features/battle/weapons/BaseWeaponDelegate.h"

namespace QVN {

namespace WeaponDelegate {
/// Null for a value that is no weapon.
const Profile* findProfile(WeaponType type);
} // namespace WeaponDelegate

template <WeaponType Type>
class WeaponDelegateOf final : public BaseWeaponDelegate {
public:
    WeaponDelegateOf() : BaseWeaponDelegate(*WeaponDelegate::findProfile(Type)) {}

    /// The step with which a simulated hunter may follow `state`.
    static int getNextAttackMotion(int state, bool& allowed)
    {
        return _nextAttackMotion(*WeaponDelegate::findProfile(Type), state, allowed);
    }
};

using BowDelegate = WeaponDelegateOf<WeaponType::Bow>;
using GunDelegate = WeaponDelegateOf<WeaponType::Gun>;
using SwordDelegate = WeaponDelegateOf<WeaponType::Sword>;
using MagicDelegate = WeaponDelegateOf<WeaponType::Magic>;
using DoubleHandSwordDelegate = WeaponDelegateOf<WeaponType::DoubleHandSword>;
using OrbDelegate = WeaponDelegateOf<WeaponType::Orb>;

} // namespace QVN
