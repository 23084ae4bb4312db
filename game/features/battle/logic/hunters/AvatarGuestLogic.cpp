/*
 * Shows a hunter whose moves arrive as messages instead of being decided here. For an attack,
 * guard, hit or skill message, the weapon picks the motion and the base class plays it, while the
 * differences that come with results go to the base class to be shown. In the other direction,
 * ended motions and attack hits are reported to the battle manager. Messages may come late or in
 * an unsuitable phase, so the handlers that start motions first check the hunter's phase or
 * condition.
 */
#include "game/features/battle/logic/hunters/AvatarGuestLogic.h"

#include "game/features/battle/logic/BattleManager.h"
#include "game/records/BuffDebuff.h"

namespace QVN {
namespace {

constexpr float GuestVoiceShare = 0.8f;
constexpr const char* PlayerLeftNotice = "退出しました。";

// The counter is shared by all guests and never reset, so a fourth guest gets green again.
engine::Color nextDebugColor()
{
    constexpr engine::Color colors[] = {engine::Color::Green, engine::Color::Blue, engine::Color::Yellow};
    static size_t used = 0;
    return colors[used++ % std::size(colors)];
}

} // namespace

AvatarGuestLogic::AvatarGuestLogic(const AvatarGameData& data) : AvatarBaseLogic(data)
{
    _registerDebugLines(nextDebugColor(), 3);
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class.
    _initDataWithCurrent();
    const auto voice = SoundController::VoicePlayerNo(data.positionNo);
    // A negative volume is kept as 0. The destructor puts the saved value back.
    _savedVoiceVolume = std::max(SoundController::getInstance()->GetVoiceVolume(voice), 0.f);
    // A saved volume of 0.5 becomes 0.4, or 0 in the tutorial.
    _setVoiceVolume(BattleManager::getInstance()->isTutorial() ? 0 : GuestVoiceShare * _savedVoiceVolume);
}

AvatarGuestLogic::~AvatarGuestLogic()
{
    _setVoiceVolume(_savedVoiceVolume);
}

void AvatarGuestLogic::_setVoiceVolume(float volume) const
{
    SoundController::getInstance()->SetVoiceVolume(SoundController::VoicePlayerNo(_gameData.positionNo), volume);
}

void AvatarGuestLogic::onPlayerLeft()
{
    // The exchange makes a second call return early, so the notice appears once.
    if (_gameData.isCPU || std::exchange(_playerHasLeft, true))
        return;
    _view->markAsComputer();
    _view->showSkillMessage(PlayerLeftNotice);
}

void AvatarGuestLogic::update(float dt)
{
    _writeDebugLines({"Current: " + _weapon->getCurrentMotion(), "Next   : " + _weapon->getNextMotion(),
                      "Logic  : " + _stateLabel()});
    AvatarBaseLogic::update(dt);
}

void AvatarGuestLogic::_followParty(State state)
{
    // A fallen hunter stays in Death or Ghost while the party moves on.
    if (!_isDown())
        _changeState(state);
}

void AvatarGuestLogic::_stateOnEnter(State state)
{
    if (state == State::BattleBurst || state == State::BattleEnd)
        _stopMagicGuardEffects();
    AvatarBaseLogic::_stateOnEnter(state);
}

void AvatarGuestLogic::_ssAnimationEndCallback()
{
    // Read first, because choosing the next motion can change the weapon's state, and the report
    // must name the motion that ended.
    const int ended = _weapon->getCurrentState();
    _playAnimation(_weapon->guestSSAnimationEndCallback());
    BattleManager::getInstance()->sendHunterAnimationEnd(_gameData.positionNo, ended);
}

void AvatarGuestLogic::_attackEnemy(int motionState)
{
    // A room ignores this; the tutorial turns it into damage.
    BattleManager::getInstance()->sendHunterAttackSuccess(_gameData.positionNo, motionState, 0);
    _shoutFor(motionState);
}

void AvatarGuestLogic::onReceiveHunterAttackStart(int motionState)
{
    if (_canAct())
        _playAnimation(_weapon->guestAttackEnemy(motionState));
}

void AvatarGuestLogic::onReceiveHunterDefenseAnime(int kind)
{
    if (_canAct())
        _playAnimation(_weapon->guestGuardPlayed(kind));
}

void AvatarGuestLogic::onReceiveHunterAttackSuccess(int targetEnemy, const HunterDiff& hunterDiff,
                                                    const MonsterDiff& monsterDiff)
{
    _showAttackResult(targetEnemy, monsterDiff);
    _checkBuffDebuffAndCondition(hunterDiff);
}

void AvatarGuestLogic::onReceiveHunterDamage(int guardResult, int actionId, int hitIndex, const HunterDiff& diff)
{
    const bool barrier = _isBuffDebuffState(BuffDebuff::Barrier);
    // Behind a barrier the hunter doesn't react, but the guard result and damage are still shown.
    if (_isFighting() && !barrier)
        _playAnimation(_weapon->guestAttackedByEnemy(guardResult, _damageKindOf(actionId, hitIndex)));
    _showGuardResult(guardResult, barrier);
    _showDamage(diff);
}

void AvatarGuestLogic::onReceiveHunterSkillAnimation(int kind)
{
    // A fallen player's release may still be on its way, and must not get the body up again.
    if (getConditionState() != Condition::Normal || _isDown())
        return;
    _stopMagicGuardEffects();
    switch (static_cast<Photon::HunterSkillAnimationType>(kind)) {
    case Photon::HunterSkillAnimationType::ChargeStart:
        // Cancel and release skip this check, so a charge begun in Battle can still be stopped
        // during BattleBurst.
        if (!_isFighting())
            return;
        _view->showNextSkillChargeEffect(1);
        _startChargeSound();
        return _playAnimation(_weapon->guestSkillStart(kind));
    case Photon::HunterSkillAnimationType::ChargeCancel:
        _stopSkillChargeEffect();
        return _playAnimation(_weapon->guestSkillStart(kind));
    case Photon::HunterSkillAnimationType::Release:
        _stopSkillChargeEffect();
        return _playAnimation(_hasAttackSkill() ? _weapon->guestAttackSkillPlayed()
                                                : _weapon->guestNoAttackSkillPlayed());
    }
}

void AvatarGuestLogic::onReceiveHunterSkillChargeLevel(int level)
{
    // The effect runs one ahead of the level: the start shows 1, and reaching level 1 shows 2.
    _view->showNextSkillChargeEffect(level + 1);
    SoundController::getInstance()->PlaySE(SEList::SkillChargeLevelUp);
}

} // namespace QVN
