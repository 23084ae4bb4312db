/*
 * Fills one set of listeners with functions that pass each call on to the same member of another
 * set. The target's member is looked up at call time, so its listeners can be set, replaced or
 * emptied after the link is made.
 */
#include "game/features/battle/logic/BattleListeners.h"

namespace QVN {

void BattleListeners::relayTo(BattleListeners& target)
{
    // Takes a pointer to member, so one generic lambda serves every signature. `target` is held by
    // reference and must outlive these functions. Whatever the member held before is overwritten,
    // and afterwards it is never empty, even when the target's is.
    const auto relay = [&](auto listener) {
        this->*listener = [&target, listener](const auto&... arguments) {
            // A copy, because a listener may end the battle and so empty itself.
            if (const auto function = target.*listener)
                function(arguments...);
        };
    };
    // A listener added to the struct needs a line here too, or its events stop at the source.
    relay(&BattleListeners::questLoadCompleteListener);
    relay(&BattleListeners::questReadyListener);
    relay(&BattleListeners::nextQuestListener);
    relay(&BattleListeners::hostDisconnectedListener);
    relay(&BattleListeners::questStartListener);
    relay(&BattleListeners::questEndListener);
    relay(&BattleListeners::hunterDefenceAnimeListener);
    relay(&BattleListeners::hunterAttackStartListener);
    relay(&BattleListeners::enemyAttackStartListener);
    relay(&BattleListeners::hunterDamageListener);
    relay(&BattleListeners::hunterAttackSuccessListener);
    relay(&BattleListeners::hunterSkillResultListener);
    relay(&BattleListeners::hunterUpdatedListener);
    relay(&BattleListeners::chatMessageListener);
    relay(&BattleListeners::burstListener);
    relay(&BattleListeners::hunterStatusUpdateListener);
    relay(&BattleListeners::monsterStatusUpdateListener);
    relay(&BattleListeners::elapsedTimeListener);
    relay(&BattleListeners::questContinueListener);
    relay(&BattleListeners::usingPotionListener);
    relay(&BattleListeners::hunterSkillAnimationListener);
    relay(&BattleListeners::hunterSkillChargeLevelListener);
    relay(&BattleListeners::enemyAttackPreStartListener);
    relay(&BattleListeners::bringInItemListener);
    relay(&BattleListeners::summonRecastTimeUpdateListener);
    relay(&BattleListeners::continueTimeUpdateListener);
    relay(&BattleListeners::systemEventListener);
    relay(&BattleListeners::tutorialViewUpdateListener);
    relay(&BattleListeners::tutorialNextArrowListener);
    relay(&BattleListeners::tutorialModalListener);
}

} // namespace QVN
