/*
 * Hands out the running battle's view after checking that one is held.
 */
#include "game/features/battle/logic/stage/BattleBaseGameView.h"

#include "game/base/debug/Assertion.h"

namespace QVN {

BattleBaseGameView* GameViewManager::getGameView() const
{
    zadurodi::check(isActive());
    return _view.get();
}

} // namespace QVN
