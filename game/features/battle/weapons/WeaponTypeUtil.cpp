/*
 * Derives a weapon's motion file, shout and effect placement from its type and motion state,
 * keeping nothing between calls. The shout, and the effect offset of Bow, Gun and Orb, depend on
 * whether the state is the combo's last step according to the weapon's profile.
 */
#include "game/features/battle/weapons/WeaponTypeUtil.h"

#include "game/base/Random.h"
#include "game/features/battle/weapons/WeaponDelegates.h"
#include "game/render/avatar/AvatarTextureParam.h"

namespace QVN::WeaponTypeUtil {
namespace {

bool isLastStep(WeaponType type, int state)
{
    // States number the steps from 1, so with three steps state 3 is the last. A type without a
    // profile has no last step.
    const auto* profile = WeaponDelegate::findProfile(type);
    return profile && state == std::ssize(profile->steps);
}

} // namespace

std::string getSSfileName(WeaponType type)
{
    const int masterId = toMasterId(type);
    return masterId > 0 ? getAvatarMotionFile(static_cast<Model::Dto::WeaponType>(masterId)) : "";
}

int getVoicePhraseId(WeaponType type, int state)
{
    return isLastStep(type, state) ? Utils::randIntInRange(VoiceCue::FinishingAttack1, VoiceCue::FinishingAttack3) : 0;
}

MotionEffectPlace getMotionEffectPosition(WeaponType type, int state, bool /*mirrored*/)
{
    using engine::Vec2;
    const bool last = isLastStep(type, state);
    switch (type) {
    case WeaponType::Bow: return {1, last ? Vec2(220, 50) : Vec2(280, 120)};
    case WeaponType::Gun: return {1, last ? Vec2(100, 220) : Vec2(100, 180)};
    case WeaponType::Sword: return {1, {-100, 150}};
    case WeaponType::Magic: return {0.9f, {0, 100}};
    case WeaponType::DoubleHandSword: return {1, {0, 150}};
    case WeaponType::Orb: return {1, last ? Vec2(10, 330) : Vec2(10, 280)};
    default: return {1, {0, 100}};
    }
}

} // namespace QVN::WeaponTypeUtil
