#pragma once

namespace QVN {

/// What a hunter is doing. The attack states travel to the room as they are. A plain enum, because a combo's steps are
/// counted and the room may name any number.
namespace AvatarMotionState {
// clang-format off
enum : int {
    Wait = 0,
    Attack1 = 1, Attack2, Attack3, Attack4, Attack5, Attack6,
    Back1 = 21, Back2, Back3, Back4, Back5, ///< The recovery after each step but the last.
    Bad1 = 40, Bad2, Bad3,                  ///< A stun: falling, lying, getting up.
    Guard1 = 50, Guard2, Guard3,            ///< Raising, holding, lowering.
    Damage = 60, BigDamage1, BigDamage2, BigDamage3,
    SkillWait1 = 70, SkillWait2, SkillWait3, ///< A charge: beginning, holding, letting go.
    SkillAttack, SkillBuff, SkillBuff2, SkillBack,
    BurstWait = 80, BurstAttack, BurstBack,
    Die = 90, Win, Run,
};
// clang-format on

constexpr bool isAttack(int state)
{
    return state >= Attack1 && state < Back1;
}
constexpr bool isSkill(int state)
{
    return state >= SkillWait1 && state < BurstWait;
}
} // namespace AvatarMotionState

/// The "hit_motion" of a monster's hit.
namespace DamageKind {
enum : int { None, Small, Large };
}

} // namespace QVN
