/*
 * Plays the parts of the monster and the partners on the clock of the running scene, and reports
 * them through callbacks. The delays are actions of that scene, so pausing it holds each pending
 * step as well. A partner's join waits by position and is then reported as a burst record; its
 * next attack step comes from the delegate of its weapon.
 */
#include "game/features/battle/tutorial/TutorialActors.h"

#include "game/base/Maybe.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/weapons/WeaponDelegates.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace QVN {
namespace {

struct Joining {
    float delay = 0;
    std::vector<int> joinedByThen; ///< The latest first.
};

Joining joiningOf(int position)
{
    // Delays and lists belong together. Position 3 waits 2.0 s and position 2 waits 2.3 s, so 3
    // joins first with {3, 1, 0} and 2 follows with {2, 3, 1, 0}.
    switch (position) {
    case 1: return {1.0f, {1, 0}};
    case 2: return {2.3f, {2, 3, 1, 0}};
    case 3: return {2.0f, {3, 1, 0}};
    default: return {};
    }
}

int nextAttackOf(WeaponType type, int state, bool& allowed)
{
    switch (type) {
    case WeaponType::Bow: return BowDelegate::getNextAttackMotion(state, allowed);
    case WeaponType::Gun: return GunDelegate::getNextAttackMotion(state, allowed);
    case WeaponType::Sword: return SwordDelegate::getNextAttackMotion(state, allowed);
    case WeaponType::Magic: return MagicDelegate::getNextAttackMotion(state, allowed);
    case WeaponType::DoubleHandSword: return DoubleHandSwordDelegate::getNextAttackMotion(state, allowed);
    case WeaponType::Orb: return OrbDelegate::getNextAttackMotion(state, allowed);
    default: return 0;
    }
}

} // namespace

void afterSceneTime(float seconds, std::function<void()> action)
{
    namespace act = engine::act;
    engine::director().getRunningScene()->runAction(act::sequence({act::delay(seconds), act::call(std::move(action))}));
}

void TutorialEnemyLogic::pauseAttackMotion()
{
    // This holds what `afterSceneTime` has scheduled too, so the restart cannot itself be
    // scheduled that way.
    engine::director().getRunningScene()->pause();
}

void TutorialEnemyLogic::restartAttackMotion()
{
    engine::director().getRunningScene()->resume();
}

void TutorialAvatarGuestLogic::resetCallback()
{
    _onAttackStart = {};
    _onAttackSuccess = {};
    _onBurstJoin = {};
}

int TutorialAvatarGuestLogic::getNextAttackAnimation(int state, bool& allowed)
{
    // Cleared first, because a weapon type without a delegate leaves the flag untouched and the
    // caller's old value would count.
    allowed = false;
    const int next =
        nextAttackOf(QuestDataManager::getInstance()->getAvatarGameData(_position)->weaponType, state, allowed);
    return allowed ? next : 0;
}

void TutorialAvatarGuestLogic::startBurstAttackJoin()
{
    afterSceneTime(joiningOf(_position).delay, [this] { _joinBurst(); });
}

void TutorialAvatarGuestLogic::_joinBurst()
{
    Maybe::call(_onBurstJoin, Photon::ReceiveBurstData{.positionNo = _position,
                                                       .phase = Photon::BurstPhase::Join,
                                                       .joined = joiningOf(_position).joinedByThen,
                                                       .remainingSeconds = BurstJoinSeconds});
}

} // namespace QVN
