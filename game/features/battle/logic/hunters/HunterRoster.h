#pragma once

#include "game/features/battle/logic/BattleRecords.h"

namespace QVN::Model::Dto {
struct HunterLiteDto;
}

namespace QVN::HunterRoster {

/// What the hunter's equipment and the masters say. The positions and the CPU flag are left to the caller, and a
/// missing row leaves its defaults.
AvatarGameData describe(const Model::Dto::HunterLiteDto& hunter);

SEList skillSound(Attribution attribution);
SEList burstSound(Attribution attribution, WeaponType type);

} // namespace QVN::HunterRoster
