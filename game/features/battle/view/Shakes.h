/*
 * Shakes a node along one axis or both, under a tag through which the shake can be stopped again.
 */
#pragma once

#include "game/base/nodes/ShakeAction.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"

namespace QVN {

inline constexpr int ShakeTag = 1;

/// `type` is a `ShakeType`.
inline void startShake(engine::Node* node, int type, float strength, float duration)
{
    // The excluded axis gets strength 0; a type that is neither vertical nor horizontal shakes
    // both.
    auto* shake = zadurodi::ShakeAction::create(duration, type == ShakeType::Vertical ? 0 : strength,
                                                type == ShakeType::Horizontal ? 0 : strength);
    shake->setTag(ShakeTag);
    node->runAction(shake);
}

inline void stopShake(engine::Node* node)
{
    node->stopActionsByTag(ShakeTag);
}

} // namespace QVN
