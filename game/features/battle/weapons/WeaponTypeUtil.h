// What a kind of weapon looks and sounds like, in a quest and in a duel.
#pragma once

#include "game/features/battle/logic/BattleTypes.h"
#include "platform/engine/core/Geometry.h"

namespace QVN::WeaponTypeUtil {

struct MotionEffectPlace {
    float scale;
    engine::Vec2 offset; ///< In the figure's own space, which mirrors with it.
};

/// The file of the hunter's motions; empty for a value that is no weapon.
std::string getSSfileName(WeaponType type);
/// A shout for the last step of the combo; silence for any other state.
int getVoicePhraseId(WeaponType type, int state);
MotionEffectPlace getMotionEffectPosition(WeaponType type, int state, bool mirrored);

} // namespace QVN::WeaponTypeUtil
