/*
 * Sends button touches, battle events and the room's answers through the weapon, and plays the
 * motion that the weapon gives back. Motions pass through `_playAnimation`, which starts the skill
 * gauge on the way, while the overrides for motion changes and hit frames report to the room. The
 * room's replies overwrite the stamina that `update` keeps running in between. A monster's hit may
 * be played here first or landed by the room first, so `_reported` and `_landedUnplayed` pair the
 * two and it is replayed only where the room overrules a guard. Entering a state locks or frees
 * the buttons.
 */
#include "game/features/battle/logic/hunters/AvatarPlayerLogic.h"

#include "game/base/Weakly.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/BuffDebuff.h"
#include "game/records/ItemId.h"
#include "game/records/masters/MasterFrames.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/render/effects/PlayerEffectPool.h"

#include <algorithm>

namespace QVN {
namespace {

using Photon::HunterSkillAnimationType;

using Model::Dto::MasterFramesPerSecond;

constexpr float HitStopSeconds = 2 / MasterFramesPerSecond;
constexpr float HitShakeStrength = 16, HitShakeSeconds = 0.2f;
constexpr int PotionsBrought = 5;

BattleManager& room()
{
    return *BattleManager::getInstance();
}

// Sends the answer and leaves the dialogs alone. The end of the countdown uses it as it is; the
// dialogs' own buttons need the variant that also hides them.
void giveUp()
{
    room().sendQuestLoseEvent(Photon::LoseAnswer::GiveUp);
}

void giveUpAndCloseDialogs()
{
    giveUp();
    battleStage().hideContinueDialog();
}

} // namespace

AvatarPlayerLogic::AvatarPlayerLogic(const AvatarGameData& data) : AvatarBaseLogic(data)
{
    _weapon->setJustGuardFrame(_frameAdjuster.getJustGuardFrame());
    _weapon->setJustGuardActiveTime(_frameAdjuster.getJustGuardTime());
    _registerDebugLines(engine::Color::Red, 4);
    BattleEvent::HunterViewCreated.raise({data.positionNo, _view});
    // Without a row for crystals the count stays 0, and a continue that costs anything then leads
    // to the shortage dialog.
    if (const auto* crystals = Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Crystal))
        _crystals = crystals->quantity;
    _initHud();
    _initDataWithCurrent();
}

void AvatarPlayerLogic::_initHud()
{
    _setStamina(MaxStamina);
    // The master gives the charge in frames, the gauge wants seconds per level. Without a row for
    // the skill the gauge keeps what it had.
    if (const auto* skill = Model::SkillsModel::getInstance()->findRow(_gameData.skillId))
        battleHud().setSkillGaugeCharge(skill->charge_frame / MasterFramesPerSecond, skill->max_charge);

    const bool broughtItems = Model::QuestBattleContext::Get()->getItemBring();
    battleHud().setItemButtonEnable(broughtItems);
    // When no items were brought, `_potions` stays 0 and `usingPotion` returns at once.
    if (broughtItems) {
        _potions = PotionsBrought;
        battleHud().setItemCount(_potions);
    }
}

void AvatarPlayerLogic::update(float dt)
{
    _writeDebugLines({"Current  : " + _weapon->getCurrentMotion(), "Next     : " + _weapon->getNextMotion(),
                      std::string("Condition: ") + (getConditionState() == Condition::Stun ? "Stun" : "Normal"),
                      "Logic    : " + _stateLabel()});
    AvatarBaseLogic::update(dt);
    // Asked after the base has updated, so a state that changes there already counts in this
    // frame. Outside a fight the stamina stands still and the weapon is not advanced.
    if (!_isFighting())
        return;
    _setStamina(_stamina + _staminaRate() * dt);
    _playAnimation(_weapon->update(dt, _stamina));
}

// Stamina per second, whatever the adjuster's names say: `update` multiplies it by `dt`. It is
// negative while the guard is held, positive at rest and 0 in the remaining states, such as an
// attack. A rate of 20 over a frame of 0.05 s gives back 1 point.
float AvatarPlayerLogic::_staminaRate() const
{
    using namespace AvatarMotionState;
    const int state = _weapon->getCurrentState();
    if (state == Guard2)
        return -_frameAdjuster.getGuardRecoveryTime();
    // These ranges lean on the numeric order of the motion states. Their upper ends are excluded,
    // so Guard1 and BurstWait restore nothing; a state inserted between the bounds would start to.
    const bool rests = state == Wait || (state >= Back1 && state < Guard1) || state == Guard3 ||
                       (state >= Damage && state < BurstWait);
    return rests ? _frameAdjuster.getRecoveryTime() : 0;
}

void AvatarPlayerLogic::_setStamina(float stamina)
{
    // The clamp lets `update` add its rate blindly: neither a long frame nor a long guard takes
    // the value out of 0 to `MaxStamina`.
    _stamina = std::clamp(stamina, 0.f, MaxStamina);
    _setStaminaPercent(_stamina);
}

void AvatarPlayerLogic::_setStaminaPercent(float percent)
{
    _view->setStaminaPercent(percent);
    battleHud().setStaminaPercent(percent);
}

bool AvatarPlayerLogic::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    if (const auto* hit = BattleEvent::EnemyAttackHit.match(event)) {
        _attackedByEnemy(*hit);
    } else if (const int* highest = BattleEvent::SkillGaugeFull.match(event)) {
        _playSkillAttack(*highest);
    } else if (const int* level = BattleEvent::SkillGaugeLevelUp.match(event)) {
        // The effects run one step ahead of the levels: the start of the charge already shows
        // effect 1, so reaching level 1 shows effect 2. The room is told the level reached, here
        // 1.
        _view->showNextSkillChargeEffect(*level + 1);
        room().sendHunterSkillChargeLevel(OwnPosition, *level);
    } else if (BattleEvent::SkillChargeCancelled.match(event)) {
        _cancelledSkillCharge();
    }
    // Handled events go on to the base as well, and so do the subscribed ones that have no branch
    // above, such as `EnemyStunned`.
    return AvatarBaseLogic::HandleEvent(event);
}

// Buttons

void AvatarPlayerLogic::attackButtonOnTouchBegan()
{
    if (_canAct() && !_isBuffDebuffState(BuffDebuff::AttackSeal))
        _playAnimation(_weapon->attackButtonOnTouchBegan(_view->getRemainingTime(), _stamina));
}

void AvatarPlayerLogic::attackButtonOnTouchEnded()
{
    // Asks for less than the press does. A seal that lands while the button is held must not
    // swallow the release, or the weapon would go on taking the button as pressed.
    if (_isFighting())
        _playAnimation(_weapon->attackButtonOnTouchEnded());
}

void AvatarPlayerLogic::guardButtonOnTouchBegan()
{
    if (_canAct())
        _playAnimation(_weapon->guardButtonOnTouchBegan(_stamina));
}

void AvatarPlayerLogic::guardButtonOnTouchEnded()
{
    if (_isFighting())
        _playAnimation(_weapon->guardButtonOnTouchEnded());
}

void AvatarPlayerLogic::skillButtonOnTouchBegan()
{
    if (_canAct() && !_isBuffDebuffState(BuffDebuff::SkillSeal))
        _playAnimation(_weapon->skillButtonOnTouchBegan(_stamina));
}

void AvatarPlayerLogic::skillButtonOnTouchEnded()
{
    if (!_isFighting())
        return;
    _playAnimation(_weapon->skillButtonOnTouchEnded());
    // Without a running gauge there is no charge to fire or cancel, as when the button is let go
    // before the charge motion began or after a hit interrupted it.
    if (!battleHud().isSkillGaugeRunning())
        return;
    const int level = battleHud().stopSkillGauge();
    // A release before the first level is reached spends no skill: the charge is called off, and
    // the room hears a cancel instead of a release.
    if (level < 1)
        return _cancelledSkillCharge();
    room().sendHunterSkillAnimation(OwnPosition, HunterSkillAnimationType::Release);
    _playSkillAttack(level);
}

// Motions

void AvatarPlayerLogic::_playAnimation(const std::string& motion)
{
    // The wait motion of the skill is where charging begins, whichever call led to it. If the
    // gauge is not enabled, the weapon is reset and its resting motion plays instead. If the
    // button is already up, the motion plays without a gauge. The calls name the base explicitly,
    // since a plain call would enter this override again.
    if (motion == _weapon->getMotionString(AvatarMotionState::SkillWait1)) {
        if (!battleHud().isEnableSkillGauge())
            return AvatarBaseLogic::_playAnimation(_weapon->reset());
        if (_weapon->isSkillPressed()) {
            battleHud().startSkillGauge();
            _playSkillChargeEffect();
        }
    }
    AvatarBaseLogic::_playAnimation(motion);
}

void AvatarPlayerLogic::_onMotionStateChanged(int motionState)
{
    AvatarBaseLogic::_onMotionStateChanged(motionState);
    if (!_isFighting())
        return;
    if (AvatarMotionState::isAttack(motionState))
        room().sendHunterAttackStart(OwnPosition, motionState);
    else if (motionState == AvatarMotionState::Guard1)
        room().sendHunterDefenceAnime(OwnPosition, Photon::GuardMotion::Up);
    else if (motionState == AvatarMotionState::Guard3)
        room().sendHunterDefenceAnime(OwnPosition, Photon::GuardMotion::Down);
}

void AvatarPlayerLogic::_onSkillHitFrame()
{
    // Takes the level that `_playSkillAttack` stored and puts `NoSkillLevel` back in one step, so
    // that a level is sent once and cannot leak into a later skill.
    room().sendHunterSkillStart(OwnPosition, std::exchange(_skillLevel, NoSkillLevel));
}

void AvatarPlayerLogic::_attackEnemy(int motionState)
{
    room().sendHunterAttackSuccess(OwnPosition, motionState, _stamina);
    battleHud().playComboCountAnimation();
    _shoutFor(motionState);
    _view->hitStop(HitStopSeconds);
}

// The skill

void AvatarPlayerLogic::_playSkillChargeEffect()
{
    room().sendHunterSkillAnimation(OwnPosition, HunterSkillAnimationType::ChargeStart);
    _startChargeSound();
    _view->showSkillChargeEffect(1);
}

void AvatarPlayerLogic::_cancelledSkillCharge()
{
    room().sendHunterSkillAnimation(OwnPosition, HunterSkillAnimationType::ChargeCancel);
    _stopSkillChargeEffect();
}

void AvatarPlayerLogic::_playSkillAttack(int level)
{
    // Stored before the motion starts, because the motion's hit frame reads it in
    // `_onSkillHitFrame`.
    _skillLevel = level;
    _playAnimation(_hasAttackSkill() ? _weapon->attackSkillPlayed() : _weapon->noAttackSkillPlayed());
    _stopSkillChargeEffect();
}

// Hits

void AvatarPlayerLogic::aimedByEnemy(bool aimed)
{
    AvatarBaseLogic::aimedByEnemy(aimed);
    if (_isFighting())
        battleHud().setGuardButtonEmission(aimed);
}

void AvatarPlayerLogic::_attackedByEnemy(const EnemyAttackInfo& hit)
{
    if (std::ranges::find(hit.targets, OwnPosition) == hit.targets.end())
        return;
    // The room has landed this one already, and the hunter has reeled or guarded as it said.
    if (std::erase(_landedUnplayed, HitKey{hit.actionId, hit.hitIndex}) > 0)
        return;
    // Under a barrier the weapon is given no damage kind, whatever motion the attack carries. The
    // weapon writes its verdict into `guardResult`, which goes both into the report and to the
    // room.
    const bool barrier = _isBuffDebuffState(BuffDebuff::Barrier);
    int guardResult = Photon::GuardResult::Hit;
    // Played first: a battle without a room answers at once, and its answer may be this hunter's death.
    _playAnimation(_weapon->attackedByEnemy(guardResult, barrier ? DamageKind::None : hit.hitMotion));
    // Noted before it is sent. A reply that comes within the call looks for this entry in
    // `onReceiveHunterDamage`; without it, the hit would pass for one never played and be played a
    // second time.
    _reported.push_back({{hit.actionId, hit.hitIndex}, guardResult, _monsterActions});
    room().sendHunterDefenceCheck(OwnPosition, hit.actionId, guardResult, _stamina, hit.hitIndex);
    _showHit(guardResult, barrier);
}

// Plays a hit as the room judged it. Unlike `_attackedByEnemy` it sends no report, since the
// verdict is already the room's.
void AvatarPlayerLogic::_playLanding(int guardResult, int damageKind)
{
    if (!_isFighting())
        return;
    const bool barrier = _isBuffDebuffState(BuffDebuff::Barrier);
    _playAnimation(_weapon->landedByRoom(guardResult, barrier ? DamageKind::None : damageKind));
    _showHit(guardResult, barrier);
}

void AvatarPlayerLogic::_showHit(int guardResult, bool barrier)
{
    battleStage().shake(ShakeType::Horizontal, HitShakeStrength, HitShakeSeconds);
    // A guarded hit also jolts the background and lets a charge go on. A plain hit breaks the
    // charge, unless a barrier took it.
    if (guardResult != Photon::GuardResult::Hit)
        battleStage().shakeBackground(BackShake::SmallJolt);
    else if (!barrier)
        battleHud().interruptSkillGauge();
    _showGuardResult(guardResult, barrier);
}

void AvatarPlayerLogic::onReceiveEnemyAttackStart()
{
    ++_monsterActions;
    _landedUnplayed.clear();
    // A report made during action 3 survives the start of action 4 (4 - 3 = 1) and goes at the
    // start of action 5 (5 - 3 = 2), which leaves a late reply one action's time to find it.
    std::erase_if(_reported, [this](const Report& report) { return _monsterActions - report.action > 1; });
}

// The room's answers

void AvatarPlayerLogic::onReceiveHunterAttackSuccess(int targetEnemy, int stamina, const HunterDiff& hunterDiff,
                                                     const MonsterDiff& monsterDiff)
{
    _showAttackResult(targetEnemy, monsterDiff);
    // Set directly, so neither clamped nor shown here; during a fight the next `update` does both.
    _stamina = stamina;
    _checkBuffDebuffAndCondition(hunterDiff);
}

void AvatarPlayerLogic::onReceiveHunterDamage(int guardResult, int stamina, int actionId, int hitIndex,
                                              const HunterDiff& diff)
{
    _stamina = stamina;
    // The room lands a hit whether or not the game reported it, and as a plain one where it did not see the guard
    // up: the hunter reels where the room made it reel, or its presses meanwhile would start steps that the room
    // refuses. What the game played itself is not played again.
    const HitKey hit{actionId, hitIndex};
    const auto report = std::ranges::find(_reported, hit, &Report::hit);
    if (report == _reported.end()) {
        // Remembered so that `_attackedByEnemy` skips the same hit if the game still comes to it.
        _landedUnplayed.push_back(hit);
        _playLanding(guardResult, _damageKindOf(actionId, hitIndex));
    } else {
        const int played = report->guardResult;
        _reported.erase(report);
        // Played again only where the hunter guarded and the room says it was hit. The opposite
        // case, a reel that the room calls a guard, is left as it was played. The played result is
        // copied out beforehand because erasing ends the life of the entry.
        if (played != Photon::GuardResult::Hit && guardResult == Photon::GuardResult::Hit)
            _playLanding(guardResult, _damageKindOf(actionId, hitIndex));
    }
    _showDamage(diff);
}

void AvatarPlayerLogic::onHunterStatusUpdateByBurstAttack(const Hunter& record)
{
    // The burst was worked out before the revival.
    if (!_resumedInBurst || record.hp > 0)
        AvatarBaseLogic::onHunterStatusUpdateByBurstAttack(record);
}

void AvatarPlayerLogic::usingPotion()
{
    if (_potions == 0)
        return;
    // The last potion turns the button off as well, and the count then shows 0.
    if (--_potions == 0)
        battleHud().setItemButtonActive(false);
    battleHud().setItemCount(_potions);
}

void AvatarPlayerLogic::onReceiveQuestContinue(const Hunter* record)
{
    AvatarBaseLogic::onReceiveQuestContinue(record);
    // Takes effect only with the lock off. `_lockButtons` sets that lock at death;
    // `_prepareButtons` and `_enterBattle` lift it.
    battleHud().disableButtons(false);
}

void AvatarPlayerLogic::_showSp(float percent)
{
    // Kept so that `_enterBattle` can show the gauge again.
    _spPercent = percent;
    AvatarBaseLogic::_showSp(percent);
    battleHud().setSpPercent(percent);
}

void AvatarPlayerLogic::_readRates(const Hunter& record)
{
    AvatarBaseLogic::_readRates(record);
    _chargeTimeRate = record.skillChargeSpeed;
}

void AvatarPlayerLogic::_onSealOrChargeSpeed(int key, bool active)
{
    switch (key) {
    case BuffDebuff::ChargeSpeedUp:
    case BuffDebuff::ChargeSpeedDown:
        // The gauge wants a factor on time, the record holds a speed: a rate of 2 gives 0.5, half
        // the time per level. An effect that ends, or a rate of 0, gives the normal 1 and avoids
        // the division.
        return battleHud().setSkillGaugeSpeedCoefficient(active && _chargeTimeRate > 0 ? 1 / _chargeTimeRate : 1);
    case BuffDebuff::AttackSeal: return battleHud().disableAttackButton(active);
    case BuffDebuff::SkillSeal: return battleHud().disableSkillButton(active);
    }
}

// States

void AvatarPlayerLogic::_stateOnEnter(State state)
{
    switch (state) {
    case State::BattleInit: _prepareButtons(); break;
    case State::Battle: _enterBattle(); break;
    // A gauge left running would fire the skill in the middle of the burst.
    case State::BattleBurst: battleHud().interruptSkillGauge(); break;
    case State::BattleEnd:
        _weapon->isBattleActive = false;
        _weapon->resetButtonOnTouch();
        _lockButtons();
        break;
    case State::Death: _lockButtons(); break;
    default: break;
    }
    AvatarBaseLogic::_stateOnEnter(state);
}

void AvatarPlayerLogic::_prepareButtons()
{
    BattleHud& hud = battleHud();
    // The lock goes first, as the calls below do nothing while it is set. The seals come after
    // `disableButtons`, which would otherwise free a button that a seal still holds.
    hud.setButtonDisable(false);
    hud.disableButtons(room().isTutorial());
    if (_isBuffDebuffState(BuffDebuff::AttackSeal))
        hud.disableAttackButton(true);
    if (_isBuffDebuffState(BuffDebuff::SkillSeal))
        hud.disableSkillButton(true);
    _setStamina(MaxStamina);
}

void AvatarPlayerLogic::_enterBattle()
{
    _weapon->isBattleActive = true;
    _view->resetSkillGaugePosition();
    BattleHud& hud = battleHud();
    hud.setButtonDisable(false);
    hud.setBurstButtonActive(true);
    hud.setSpPercent(_spPercent);

    // A hunter without an effect player in a map is skipped, as `at` would throw for a missing
    // position.
    const auto reveal = [](const auto& byPosition) {
        if (byPosition.contains(OwnPosition))
            byPosition.at(OwnPosition)->setVisible(true);
    };
    reveal(EnemyEffectViewManager::getInstance()->getAvatarFrontSSEffectPlayers());
    reveal(EnemyEffectViewManager::getInstance()->getAvatarFrontBishamonEffectPlayers());
}

void AvatarPlayerLogic::_lockButtons()
{
    BattleHud& hud = battleHud();
    hud.interruptSkillGauge();
    // Must precede the lock in the next line, which would turn it into a no-op and leave the
    // buttons usable in looks.
    hud.disableButtons(true);
    hud.setButtonDisable(true);
    hud.setBurstButtonActive(false);
    hud.setGuardButtonEmission(false);
}

// Continuing

void AvatarPlayerLogic::playContinueDialog()
{
    BattleBaseGameView& stage = battleStage();
    if (stage.isVisibleContinueDialog())
        return;
    stage.showContinueDialog();
    stage.setContinueDialogCrystal(_crystals);
    stage.setContinueDialogCallback(weakly(this, &AvatarPlayerLogic::_onContinueChosen), giveUpAndCloseDialogs);
    stage.setOnContinueCountdownEnd(giveUp);
}

void AvatarPlayerLogic::_onContinueChosen()
{
    bool isNewest = false;
    const unsigned price = Model::ItemsModel::getInstance()->GetItem(Model::ItemId::Continue, isNewest).price;
    // Exactly the price is enough: 5 crystals at a price of 5 leave 0. The check also keeps the
    // unsigned subtraction below from wrapping around.
    if (_crystals < price)
        return battleStage().showCrystalShortageDialog(giveUpAndCloseDialogs);
    room().sendQuestLoseEvent(Photon::LoseAnswer::Continue);
    // The count was read once, in the constructor, so it is lowered here for the next continue to
    // be judged by what remains.
    _crystals -= price;
    battleStage().hideContinueDialog();
}

} // namespace QVN
