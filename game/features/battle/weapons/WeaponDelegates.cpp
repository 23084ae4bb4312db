/*
 * Holds the fixed data that sets the weapons apart and finds the entry for a given type. The state
 * machine keeps a reference to its entry and reads the combo's length, cues and guard rules from
 * it, so the table has to last as long as the delegates do.
 */
#include "game/features/battle/weapons/WeaponDelegates.h"

#include <algorithm>

namespace QVN::WeaponDelegate {
namespace {

// The number of steps is itself a rule: Orb's three give the states Attack1 to Attack3 and the
// recoveries Back1 and Back2, and make "attack_3" the motion of its attack skill. Adding a step
// moves all of these, and the master then needs a price and a hit frame for it.
const Profile Profiles[] = {
    {.type = WeaponType::Bow,
     .hitSound = SEList::None,
     .steps = {{15, "effect/motion_bow_0102", SEList::BowShot},
               {15, "effect/motion_bow_0102", SEList::BowShot},
               {15, "effect/motion_bow_0304", SEList::BowShot},
               {15, "effect/motion_bow_0304", SEList::BowShot},
               {20, "effect/motion_bow_05", SEList::BowFinish}},
     .keepsGuardHeldWhenExhausted = true,
     .guardEndsStun = true},
    {.type = WeaponType::Gun,
     .hitSound = SEList::None,
     .steps = {{12, "effect/motion_gun_01", SEList::GunShot},
               {16, "effect/motion_gun_02", SEList::GunShot},
               {29, "effect/motion_gun_03", SEList::GunShot},
               {19, "effect/motion_gun_04", SEList::GunShot},
               {5, "effect/motion_gun_05", SEList::GunShot},
               {24, "effect/motion_gun_06", SEList::GunFinish}}},
    {.type = WeaponType::Sword,
     .hitSound = SEList::SwordHit,
     .steps = {{18, "effect/motion_sword_1", SEList::SwordHit},
               {17, "effect/motion_sword_2", SEList::SwordHit},
               {18, "effect/motion_sword_3", SEList::SwordHit},
               {30, "effect/motion_sword_4", SEList::DoubleHandSwordHit}}},
    {.type = WeaponType::Magic,
     .hitSound = SEList::MagicHit,
     .steps = {{26, "effect/motion_magic_01", SEList::OrbHit},
               {2, "effect/motion_magic_02", SEList::OrbHit},
               {3, "effect/motion_magic_03", SEList::MagicHit}}},
    {.type = WeaponType::DoubleHandSword,
     .hitSound = SEList::DoubleHandSwordHit,
     .steps = {{20, "effect/motion_double_hand_sorwd_01", SEList::SwordHit},
               {21, "effect/motion_double_hand_sorwd_02", SEList::SwordHit},
               {21, "effect/motion_double_hand_sorwd_03", SEList::SwordHit},
               {49, "effect/motion_double_hand_sorwd_04", SEList::DoubleHandSwordHit}}},
    {.type = WeaponType::Orb,
     .hitSound = SEList::OrbHit,
     .steps = {{11, "effect/motion_orb_01", SEList::OrbHit},
               {11, "effect/motion_orb_02", SEList::OrbHit},
               {11, "effect/motion_orb_03", SEList::MagicHit}}},
};

} // namespace

// WeaponDelegateOf dereferences the result unchecked, so a type used with that template must have
// an entry here.
const Profile* findProfile(WeaponType type)
{
    const auto found = std::ranges::find(Profiles, type, &Profile::type);
    return found == std::end(Profiles) ? nullptr : found;
}

} // namespace QVN::WeaponDelegate
