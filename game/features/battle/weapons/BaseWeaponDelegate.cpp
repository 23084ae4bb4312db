/*
 * Chooses a hunter's motions with a state machine that holds a current state and the one queued to
 * follow. An event either switches at once and returns the new motion's name, or changes just the
 * queue and returns an empty name. When a motion ends, the queued state normally becomes current,
 * though a held guard or skill button can choose another; guests follow fixed rules instead. The
 * number of steps in the weapon's profile sets where a combo ends.
 */
#include "game/features/battle/weapons/BaseWeaponDelegate.h"

#include "game/base/Maybe.h"
#include "game/base/sound/SoundController.h"
#include "game/model/tables/master/WeaponTypesModel.h"
#include "game/records/RoomProtocol.h"
#include "platform/engine/core/Log.h"

namespace QVN {

using namespace AvatarMotionState;
using WeaponDelegate::FrameAction;
using WeaponDelegate::FrameCallback;

namespace {

/// A press continues a combo only this close to the end of the running motion.
constexpr float ComboWindowSeconds = 0.8f;

// Pairs a step with its recovery by offset: step 3 gives 21 + 3 - 1 = 23, which is Back3.
constexpr int backOf(int step)
{
    return Back1 + step - Attack1;
}

constexpr bool isStunned(int state)
{
    return state >= Bad1 && state <= Bad3;
}

constexpr bool isGuardUp(int state)
{
    return state == Guard1 || state == Guard2;
}

constexpr bool isFlinching(int state)
{
    return state >= Damage && state <= BigDamage3;
}

constexpr bool isCharging(int state)
{
    return state >= SkillWait1 && state <= SkillWait3;
}

constexpr bool isFiringSkill(int state)
{
    return state >= SkillAttack && state <= SkillBack;
}

/// No button moves a hunter out of these.
constexpr bool isLocked(int state)
{
    return isStunned(state) || (state >= BurstWait && state <= BurstBack) || (state >= Die && state <= Run);
}

constexpr bool isFinal(int state)
{
    return state == Die || state == Win;
}

} // namespace

bool BaseWeaponDelegate::_isStep(int state) const
{
    return state >= Attack1 && state <= _lastStep();
}

bool BaseWeaponDelegate::_isEarlyStep(int state) const
{
    return state >= Attack1 && state < _lastStep();
}

// The bound is strict because the last step has no recovery: three steps give Back1 and Back2, and
// backOf(3) is shut out.
bool BaseWeaponDelegate::_isBack(int state) const
{
    return state >= Back1 && state < backOf(_lastStep());
}

/// The motions that close an action and lead back to rest.
bool BaseWeaponDelegate::_isRecovery(int state) const
{
    return state == _lastStep() || _isBack(state) || state == Bad3 || state == Guard3 || isFlinching(state) ||
           state == SkillWait3 || isFiringSkill(state);
}

// Steps and recoveries are tested before the switch because their range depends on the weapon.
// Numbered names count from one: Back2 is 22 - 21 + 1, giving "back_2".
std::string BaseWeaponDelegate::getMotionString(int state) const
{
    const auto numbered = [state](const char* stem, int first) { return stem + std::to_string(state - first + 1); };
    if (_isStep(state))
        return numbered("attack_", Attack1);
    if (_isBack(state))
        return numbered("back_", Back1);

    switch (state) {
    case Wait: return "wait";
    case Bad1:
    case Bad2:
    case Bad3: return numbered("bad_", Bad1);
    case Guard1:
    case Guard2:
    case Guard3: return numbered("guard_", Guard1);
    case Damage: return "damage";
    case BigDamage1:
    case BigDamage2:
    case BigDamage3: return "big_damage_all";
    case SkillWait1:
    case SkillWait2:
    case SkillWait3: return numbered("skill_wait_", SkillWait1);
    // The attack skill borrows the last step's motion, "attack_4" for a four-step weapon, so the
    // name alone does not tell the two states apart.
    case SkillAttack: return getMotionString(_lastStep());
    case SkillBuff:
    case SkillBuff2: return "skill_buff";
    case SkillBack:
    case BurstBack: return "back_1";
    case BurstWait: return "burst_wait";
    case BurstAttack: return "attack_1";
    case Die: return "die";
    case Win: return "win";
    case Run: return "run";
    default: return {};
    }
}

// Checks a price without paying it. A raised guard needs stamina above zero, a step needs its
// price from the master, and other states are free.
bool BaseWeaponDelegate::_checkStamina(float stamina, int state) const
{
    if (isGuardUp(state))
        return stamina > 0;
    if (!_isStep(state))
        return true;
    const auto* row = Model::WeaponTypesModel::getInstance()->findRow(WeaponTypeUtil::toMasterId(_profile.type));
    // States count from 1 and prices from 0, so step 3 needs three entries and reads index 2. A
    // step without a price is refused.
    if (!row || std::ssize(row->motions.attacks) < state) {
        engine::logError(engine::format("Weapon %d has no price for step %d", int(_profile.type), state));
        return false;
    }
    return stamina >= row->motions.attacks[state - Attack1].stamina;
}

// Both states are stored before the callback runs, so a listener that asks the machine for its
// state sees the new one.
std::string BaseWeaponDelegate::_switchTo(int state, int next)
{
    _currentState = state;
    _nextState = next;
    Maybe::call(_onAnimationChanged, state);
    return getMotionString(state);
}

std::string BaseWeaponDelegate::_queue(int state)
{
    _nextState = state;
    return {};
}

std::string BaseWeaponDelegate::reset()
{
    resetButtonOnTouch();
    _currentState = _nextState = Wait;
    return initAnimation();
}

void BaseWeaponDelegate::resetButtonOnTouch()
{
    _isAttackPressed = _isGuardPressed = _isSkillPressed = false;
    resetJustGuard();
}

std::string BaseWeaponDelegate::playDeadAnimation()
{
    return _switchTo(Die, Wait);
}

std::string BaseWeaponDelegate::playWinAnimation()
{
    return _switchTo(Win, Wait);
}

// After a fall, Bad2 repeats at each motion end until something switches the state, such as this
// method with false, which makes the hunter get up and then rest.
std::string BaseWeaponDelegate::playStunAnimation(bool fall)
{
    return fall ? _switchTo(Bad1, Bad2) : _switchTo(Bad3, Wait);
}

// Buttons

bool BaseWeaponDelegate::_isRemainigTimeLessThanInterval(float remainingTime)
{
    return remainingTime < ComboWindowSeconds;
}

// What a press during a running motion leads to. With four steps, Attack2 gives Attack3, while
// Attack4 and Back2 give Attack1. A raised guard must be lowered first.
int BaseWeaponDelegate::_comboTarget() const
{
    if (_isEarlyStep(_currentState))
        return _currentState + 1;
    if (_isStep(_currentState) || _isBack(_currentState))
        return Attack1;
    return isGuardUp(_currentState) ? Guard3 : Wait;
}

// From rest or a charge the attack starts at once. Otherwise the follow-up is queued, and only
// near the motion's end: with 0.5 seconds left the press counts, with 0.8 or more it is dropped.
std::string BaseWeaponDelegate::attackButtonOnTouchBegan(float remainingTime, float stamina)
{
    _isAttackPressed = true;
    if (_currentState == Wait || isCharging(_currentState))
        return _checkStamina(stamina, Attack1) ? _switchTo(Attack1, Back1) : "";

    const int target = _comboTarget();
    if (isLocked(_currentState) || !_checkStamina(stamina, target) || !_isRemainigTimeLessThanInterval(remainingTime))
        return {};
    return _queue(target);
}

std::string BaseWeaponDelegate::attackButtonOnTouchEnded()
{
    _isAttackPressed = false;
    return {};
}

// A guard cuts short a combo, a charge or a skill at once, but during a flinch it just queues a
// return to rest.
std::string BaseWeaponDelegate::guardButtonOnTouchBegan(float stamina)
{
    _isGuardPressed = true;
    const int state = _currentState;
    const bool canCancel = state == Wait || _isStep(state) || _isBack(state) || state == Guard3 || isCharging(state) ||
                           isFiringSkill(state);
    // Guard3 is queued from the start, so letting go during the raising still lowers the guard.
    // While the button stays held in battle, _planWhileHolding chooses Guard2 instead.
    if (canCancel)
        return _checkStamina(stamina, Guard1) ? _switchTo(Guard1, Guard3) : "";
    if (isLocked(state))
        return {};
    return _queue(isGuardUp(state) ? Guard3 : Wait);
}

// No motion is returned: the guard comes down when the running motion ends. Zeroing the count lets
// the next press earn a just guard again.
std::string BaseWeaponDelegate::guardButtonOnTouchEnded()
{
    _isGuardPressed = false;
    _guardHoldCount = 0;
    resetJustGuard();
    return {};
}

std::string BaseWeaponDelegate::skillButtonOnTouchBegan(float /*stamina*/)
{
    _isSkillPressed = true;
    if (_currentState == Wait || isCharging(_currentState))
        return _switchTo(SkillWait1, SkillWait3);
    // Replaces a queued combo step with the recovery, after which the held button can start the
    // charge.
    if (_isEarlyStep(_currentState))
        return _queue(backOf(_currentState));
    if (isLocked(_currentState))
        return {};
    return _queue(isGuardUp(_currentState) ? Guard3 : Wait);
}

std::string BaseWeaponDelegate::skillButtonOnTouchEnded()
{
    _isSkillPressed = false;
    return {};
}

std::string BaseWeaponDelegate::attackSkillPlayed()
{
    return _currentState == SkillAttack ? "" : _switchTo(SkillAttack, Wait);
}

std::string BaseWeaponDelegate::noAttackSkillPlayed()
{
    return _currentState == SkillBuff ? "" : _switchTo(SkillBuff, Wait);
}

// Time and motion ends

std::string BaseWeaponDelegate::update(float deltaTime, float stamina)
{
    if (_justGuardElapsed && (*_justGuardElapsed += deltaTime) > _justGuardActiveTime)
        resetJustGuard();

    if (!isGuardUp(_currentState) || _checkStamina(stamina, _currentState))
        return {};
    // Normally the button now counts as released and must be pressed again. With
    // keepsGuardHeldWhenExhausted it still counts as held, so the guard can rise again when the
    // lowering ends.
    if (!_profile.keepsGuardHeldWhenExhausted)
        guardButtonOnTouchEnded();
    return _switchTo(Guard3, Wait);
}

std::string BaseWeaponDelegate::ssAnimationEndCallback(float stamina)
{
    if (isFinal(_currentState))
        return {};
    // Counts motion ends under a held guard, stopping one past the limit. With a limit of 2, the
    // end of Guard1 makes it 1, so the first run of Guard2 can be just; that run's end makes it 2
    // and the chance is gone.
    if (_isGuardPressed && _guardHoldCount <= _justGuardFrame)
        ++_guardHoldCount;

    // The guard wins when both buttons are held. Outside battle, or without stamina for the queued
    // state, the queue is followed as if nothing were held.
    if ((_isGuardPressed || _isSkillPressed) && isBattleActive && _checkStamina(stamina, _nextState)) {
        const Plan plan = _planWhileHolding(_isGuardPressed ? Guard1 : SkillWait1);
        return _switchTo(plan.current, plan.next);
    }
    return _switchTo(_nextState, _stateAfter(_nextState));
}

/// `opening` is the first motion of the held action. A guard and a charge both run opening, holding, closing.
BaseWeaponDelegate::Plan BaseWeaponDelegate::_planWhileHolding(int opening) const
{
    const int holding = opening + 1;
    const int closing = opening + 2;
    if (_currentState == Wait || _isRecovery(_currentState))
        return {opening, closing};
    // Closing stays queued while holding repeats, so a release leads out at the next motion end.
    if (_currentState == opening || _currentState == holding)
        return {holding, closing};
    if (_isEarlyStep(_currentState))
        return {backOf(_currentState), opening};

    switch (_currentState) {
    case Bad1: return opening == Guard1 && _profile.guardEndsStun ? Plan{Bad3, Wait} : Plan{Bad2, Bad2};
    case Bad2: return {Bad2, Bad2};
    // Reached only when a charge is wanted, as a wanted guard was dealt with above. The guard is
    // lowered before the charge opens; the SkillWait cases mirror this.
    case Guard1:
    case Guard2: return {Guard3, opening};
    case SkillWait1:
    case SkillWait2: return {SkillWait3, opening};
    case BurstWait: return {BurstAttack, BurstBack};
    case BurstAttack: return {BurstBack, Wait};
    case BurstBack: return {Wait, opening};
    case Run: return {Wait, Wait};
    default: return {_nextState, _nextState};
    }
}

/// What follows a state when no button is held.
int BaseWeaponDelegate::_stateAfter(int state) const
{
    switch (state) {
    case Guard1:
    case Guard2: return Guard3;
    case SkillWait1:
    case SkillWait2: return SkillWait3;
    case BurstAttack: return BurstBack;
    case BurstBack:
    case Die:
    case Win:
    case Run: return Wait;
    // BurstWait comes through here too and follows itself, so it repeats.
    default: return _guestStateAfter(state);
    }
}

/// A guest keeps guarding or charging until the room reports the end.
int BaseWeaponDelegate::_guestStateAfter(int state) const
{
    if (_isEarlyStep(state))
        return backOf(state);
    if (_isRecovery(state))
        return Wait;
    // An opening moves on by one number, as Guard1 (50) to Guard2 (51). The holding states follow
    // themselves and so loop.
    const bool opensLoop = state == Bad1 || state == Guard1 || state == SkillWait1;
    return opensLoop ? state + 1 : state;
}

// Hits

bool BaseWeaponDelegate::_judgeJustGuard()
{
    // The first hit in time starts the clock. While it runs, later hits are just as well, even if
    // the hold count has since reached the limit.
    if (!_justGuardElapsed && _guardHoldCount < _justGuardFrame)
        _justGuardElapsed = 0;
    return _justGuardElapsed.has_value();
}

int BaseWeaponDelegate::_judgeGuard()
{
    // Only the holding motion blocks; a guard still rising or already being lowered takes a plain
    // hit.
    if (_currentState != Guard2)
        return Photon::GuardResult::Hit;
    const bool just = _judgeJustGuard();
    SoundController::getInstance()->PlaySE(just ? SEList::JustGuard : SEList::Guard);
    return just ? Photon::GuardResult::JustGuarded : Photon::GuardResult::Guarded;
}

std::string BaseWeaponDelegate::_flinch(int damageKind)
{
    if (damageKind == DamageKind::None)
        return {};
    return _switchTo(damageKind == DamageKind::Large ? BigDamage1 : Damage, Wait);
}

std::string BaseWeaponDelegate::attackedByEnemy(int& guardResult, int damageKind)
{
    // Nothing hits a hunter in a burst, dead, victorious or running, nor in a state for which this
    // weapon has no motion. guardResult then stays as the caller set it.
    if (_currentState >= BurstWait || getCurrentMotion().empty())
        return {};
    guardResult = _judgeGuard();
    return landedByRoom(guardResult, damageKind);
}

std::string BaseWeaponDelegate::landedByRoom(int guardResult, int damageKind)
{
    if (_currentState >= BurstWait || getCurrentMotion().empty())
        return {};
    // A guard that the room did not see up is no guard: the reel takes its place.
    return guardResult == Photon::GuardResult::Hit ? _flinch(damageKind) : "";
}

std::string BaseWeaponDelegate::attackedByPvPEnemy(int& guardResult, bool& wasCharging)
{
    // Judging leaves the motion alone; a reel has to be asked for with playPvPDamageMotion. Only
    // the holding part of a charge counts as charging.
    guardResult = _judgeGuard();
    wasCharging = _currentState == SkillWait2;
    return {};
}

std::string BaseWeaponDelegate::playPvPDamageMotion()
{
    return _flinch(DamageKind::Small);
}

// Guests

std::string BaseWeaponDelegate::guestAttackEnemy(int motionState)
{
    // The room's number is taken as it is. The last step, or a number outside this weapon's combo,
    // is followed by Wait.
    return _switchTo(motionState, _isEarlyStep(motionState) ? backOf(motionState) : Wait);
}

std::string BaseWeaponDelegate::guestAttackedByEnemy(int guarded, int damageKind)
{
    return guarded ? "" : _flinch(damageKind);
}

std::string BaseWeaponDelegate::guestGuardPlayed(int type)
{
    switch (type) {
    case Photon::GuardMotion::Up: return _switchTo(Guard1, Guard2);
    case Photon::GuardMotion::Down: return _switchTo(Guard3, Wait);
    default: return {};
    }
}

std::string BaseWeaponDelegate::guestSkillStart(int type)
{
    switch (static_cast<Photon::HunterSkillAnimationType>(type)) {
    case Photon::HunterSkillAnimationType::ChargeStart: return _switchTo(SkillWait1, SkillWait2);
    case Photon::HunterSkillAnimationType::ChargeCancel: return _switchTo(SkillWait3, Wait);
    default: return {};
    }
}

std::string BaseWeaponDelegate::guestAttackSkillPlayed()
{
    return _switchTo(SkillAttack, Wait);
}

std::string BaseWeaponDelegate::guestNoAttackSkillPlayed()
{
    return _switchTo(SkillBuff, Wait);
}

std::string BaseWeaponDelegate::guestSSAnimationEndCallback()
{
    return isFinal(_currentState) ? "" : _switchTo(_nextState, _guestStateAfter(_nextState));
}

int BaseWeaponDelegate::_nextAttackMotion(const WeaponDelegate::Profile& profile, int state, bool& allowed)
{
    const int lastStep = static_cast<int>(profile.steps.size());
    const bool continues = state >= Attack1 && state < lastStep;
    const bool restarts = state == lastStep || state == Guard3 || isFlinching(state) || state == SkillWait3 ||
                          (isFiringSkill(state) && state != SkillAttack);
    // With four steps, Attack2 gives Attack3 and Attack4 gives Attack1. A state in neither group,
    // such as Back1, gives Wait and is not allowed.
    allowed = continues || restarts;
    if (continues)
        return state + 1;
    return restarts ? Attack1 : Wait;
}

// Frame actions

FrameAction BaseWeaponDelegate::_frameAction(int state, int frame, SEList sound, const std::string& kind,
                                             const FrameCallback& callback)
{
    // The action copies the callback and the values but reads the state through `this`, so the
    // delegate must outlive it.
    const auto action = [=, this](int reached) {
        // One motion can serve several states, as the last step also serves the attack skill.
        if (_currentState != state)
            return;
        if (sound != SEList::None)
            SoundController::getInstance()->PlaySE(sound);
        callback(state, reached, kind);
    };
    return {getMotionString(state), frame, action};
}

std::vector<FrameAction> BaseWeaponDelegate::createAnimationFrameCallback(const std::map<int, int>& hitFrames,
                                                                          const FrameCallback& callback)
{
    std::vector<FrameAction> actions;
    // Steps are looked up by index from 0, the two skills by their state numbers, 73 and 74, which
    // a six-step combo's 0 to 5 cannot meet.
    const auto addHit = [&](int state, int key) {
        if (hitFrames.contains(key))
            actions.push_back(_frameAction(state, hitFrames.at(key), _profile.hitSound, "", callback));
        else
            engine::logError(engine::format("Weapon %d has no hit frame for state %d", int(_profile.type), state));
    };
    const auto addEffect = [&](int state, const WeaponDelegate::Profile::Step& step) {
        actions.push_back(_frameAction(state, step.cueFrame, SEList::None, step.effect, callback));
    };

    for (int index = 0; index < _lastStep(); ++index)
        addHit(Attack1 + index, index);
    for (int index = 0; index < _lastStep(); ++index)
        addEffect(Attack1 + index, _profile.steps[index]);
    for (int index = 0; index < _lastStep(); ++index) {
        const auto& step = _profile.steps[index];
        actions.push_back(
            _frameAction(Attack1 + index, step.cueFrame, step.sound, WeaponDelegate::SoundKind, callback));
    }
    addHit(SkillAttack, SkillAttack);
    addHit(SkillBuff, SkillBuff);
    // The attack skill plays the last step's motion, so it takes that step's effect and cue frame
    // too, but gets no cue sound.
    addEffect(SkillAttack, _profile.steps.back());
    return actions;
}

} // namespace QVN
