/*
 * Runs one hunter of a battle: its logic state, stun, buffs and motions, and what the view shows
 * of them. Room events and record updates set the state through _changeState() or pass a diff to
 * the buff code. The weapon chooses motions, the frame adjuster their speed, and the view plays
 * them and calls back at marked frames, where attacks and effects start. After construction,
 * _initDataWithCurrent() has to run before the hunter follows its record.
 */
#include "game/features/battle/logic/hunters/AvatarBaseLogic.h"

#include "game/base/Weakly.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/features/battle/logic/AvatarsLogic.h"
#include "game/features/battle/logic/GameLogicState.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/weapons/WeaponTypeUtil.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/tables/master/MonsterSkillsModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/records/BuffDebuff.h"
#include "game/records/RoomProtocol.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

#include <algorithm>

using namespace engine;

namespace QVN {
namespace {

/// Tags of actions on the running scene. The monster's cues on a hunter add the hunter's position to theirs.
constexpr int MonsterCueTag = 3100;
// One tag for all hunters, and not stopped by _standDown(), so a skill that has already gone off
// still hits when its hunter falls.
constexpr int SkillHitTag = 4000;

constexpr int SpUnitsPerPercent = 100;
constexpr int WeaponPart = 1, FirstArmourPart = 3, LastPart = 6;

constexpr const char* MagicGuardEffect = "effect/guard_magic";
constexpr const char* MagicGuardEndEffect = "effect/guard_magic_end";
constexpr const char* StunByHitEffect = "effect/impact_aveter";

/// The effects that play once whenever their key arrives.
const std::map<int, std::string> ArrivalEffects{
    {BuffDebuff::DebuffRelease, "effect/eff_pc_debuff_release"},
    {BuffDebuff::AttackSeal, "effect/eff_pc_cause"},
    {BuffDebuff::SkillSeal, "effect/eff_pc_seal"},
    {BuffDebuff::BuffRelease, "effect/eff_pc_buff_release"},
};

bool contains(const std::vector<int>& list, int value)
{
    return std::ranges::find(list, value) != list.end();
}

void addOnce(std::vector<int>& list, int value)
{
    if (!contains(list, value))
        list.push_back(value);
}

/// The numbers of the equipment parts whose bits are set.
std::vector<int> partsOf(int bits)
{
    // Part n is bit n - 1, so 0b001001 gives {1, 4}. The result is ascending, which callers rely
    // on: front() is the lowest part and back() the highest. Bits above part 6 are ignored, so an
    // inverted mask can be passed.
    std::vector<int> parts;
    for (int part = WeaponPart; part <= LastPart; ++part) {
        if (bits & (1 << (part - 1)))
            parts.push_back(part);
    }
    return parts;
}

} // namespace

// Members are initialised in the order of their declaration, so _gameData must be declared before
// _hunter, because _currentRecord() reads it, and _view before _viewNode.
AvatarBaseLogic::AvatarBaseLogic(const AvatarGameData& data)
    : _gameData(data), _hunter(Model::HunterContext::getInstance()->getByHunterId(_currentRecord().hunterId)),
      _weapon(AvatarsLogic::createWeaponDelegate(data.weaponType)), _frameAdjuster(data.weaponType),
      _view(AvatarsLogic::createAvatarView(battleStage().getEntityLayer(), data)), _viewNode(_view->node())
{
    _initAvatarView();
    // The data manager keeps a bare pointer into this object, so the entry is valid only as long
    // as the hunter lives.
    QuestDataManager::getInstance()->setAvatarGameData(data.positionNo, &_gameData);
}

AvatarBaseLogic::~AvatarBaseLogic()
{
    if (_chargeSoundId != SoundController::InvalidSEPlayBackId)
        SoundController::getInstance()->StopSE(_chargeSoundId);
}

const AvatarBaseLogic::Hunter& AvatarBaseLogic::_currentRecord() const
{
    return *Model::BattleHunterModel::getInstance()->getByRoomPositionNo(_gameData.roomPositionNo);
}

void AvatarBaseLogic::_initAvatarView()
{
    _view->setAvatarParam(_hunter);
    _view->setMotionEndCallback(weakly(this, &AvatarBaseLogic::_ssAnimationEndCallback));
    const auto onFrame = [this](int state, int, const std::string& kind) { _onMotionFrame(state, kind); };
    for (const auto& action : _weapon->createAnimationFrameCallback(_frameAdjuster.getCallbackFrameMap(), onFrame))
        _view->addFrameAction(action.motionName, action.frame, weakly(this, action.action));
    _weapon->setAnimationChangedCallback([this](int state) { _onMotionStateChanged(state); });
    AvatarBaseLogic::_playAnimation(_weapon->initAnimation());
}

void AvatarBaseLogic::_initDataWithCurrent()
{
    const Hunter& record = _currentRecord();
    // First, because a speed buff that is already on needs them.
    _readRates(record);
    // A diff with nothing but the standing buffs runs through the same code as later changes.
    // gearData stays unset, so parts that broke earlier are marked by _updateEquipBroken() without
    // a break animation.
    HunterDiff current;
    current.buffDebuff = record.buffDebuff;
    _checkBuffDebuffAndCondition(current);
    _updateEquipBroken(record);
    Model::BattleHunterModel::getInstance()->addListenerOnReceiveHunterViewsUpdate(
        _gameData.roomPositionNo, weakly(this, [this](const Hunter& changed) { updateData(&changed); }));
}

void AvatarBaseLogic::update(float dt)
{
    _viewNode->update(dt);
}

bool AvatarBaseLogic::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    if (BattleEvent::EnemyStunned.match(event))
        aimedByEnemy(false);
    const auto* update = BattleEvent::HunterUpdatedByBurst.match(event);
    if (update && update->position == _gameData.positionNo)
        onHunterStatusUpdateByBurstAttack(update->hunter);
    return true;
}

// States

void AvatarBaseLogic::changeLogicStateBattleInit()
{
    // A fallen hunter stays down when the next wave is set up.
    if (!_isDown())
        _changeState(State::BattleInit);
}

void AvatarBaseLogic::_changeStateFrom(State from, State to)
{
    // For callbacks that may come late: if the death animation ends after the hunter has been
    // continued, Ghost must not replace Battle.
    if (_logicState == from)
        _changeState(to);
}

// The exit action still sees the old state in _logicState, the entry action the new one. Asking
// for the current state does nothing, so its entry action does not run twice. The observer is
// written last, after both actions.
void AvatarBaseLogic::_changeState(State state)
{
    if (state == _logicState)
        return;
    _stateOnExit(_logicState);
    _logicState = state;
    _stateOnEnter(state);
    StateObserver::getInstance()->state = state;
}

/// Drops whatever was about to happen to the hunter, or to be done by it.
void AvatarBaseLogic::_standDown()
{
    // The position makes the tag the hunter's own: position 2 stops 3102 and leaves the other
    // hunters' cues running.
    if (Scene* scene = director().getRunningScene())
        scene->stopActionsByTag(MonsterCueTag + _gameData.positionNo);
    _view->setAiming(false);
    _stopSkillChargeEffect();
}

void AvatarBaseLogic::_stateOnEnter(State state)
{
    switch (state) {
    case State::QuestStart:
    case State::BattleReady: break;
    case State::BattleInit:
    case State::BattleNext: _changeConditionState(Condition::Normal); break;
    case State::Battle:
        _view->resetPlayerPosition();
        _view->resetEffectPlayerPosition();
        break;
    case State::BattleBurst:
        _standDown();
        playBurstAnimation();
        // The motion that reset() returns is dropped here, because the view's motion has just been
        // stopped for the burst.
        _weapon->reset();
        break;
    case State::BattleEnd:
        _standDown();
        _weapon->setNextToWait();
        if (!_gameOver)
            playVoice(VoiceCue::Win);
        break;
    case State::Death:
        // The stun ends first, since leaving it can play a motion that would otherwise replace the
        // death animation.
        _changeConditionState(Condition::Normal);
        _standDown();
        _view->playDeadAnimation(weakly(this, &AvatarBaseLogic::_changeStateFrom, State::Death, State::Ghost));
        _weapon->playDeadAnimation();
        break;
    case State::Ghost:
        _view->playGhostAnimation();
        playVoice(VoiceCue::Down);
        break;
    }
}

void AvatarBaseLogic::_stateOnExit(State state)
{
    if (state == State::Ghost)
        _view->stopGhostAnimation();
    if (state == State::BattleBurst) {
        _resumedInBurst = false;
        playBurstEndAnimation();
        // Hits during the burst only collected their diffs. std::exchange applies them once and
        // leaves an empty list for the next burst.
        _checkBuffDebuffAndCondition(_convertToOneHunterDiff(std::exchange(_burstDiffs, {})));
    }
}

void AvatarBaseLogic::_changeConditionState(Condition condition)
{
    _conditionStateOnExit(_conditionState);
    _conditionState = condition;
    _conditionStateOnEnter(condition);
}

// A stun has two sources: the condition from the record and the BuffDebuff::Stun key. The first to
// come plays the stun motion and the last to go plays its end. If the condition ends while the key
// is active, the motion stays until _showStunByHit() ends it.
void AvatarBaseLogic::_conditionStateOnEnter(Condition condition)
{
    if (condition != Condition::Stun || _isBuffDebuffState(BuffDebuff::Stun))
        return;
    _playAnimation(_weapon->playStunAnimation(true));
    _view->setStun(true);
}

void AvatarBaseLogic::_conditionStateOnExit(Condition condition)
{
    if (condition != Condition::Stun)
        return;
    if (!_isBuffDebuffState(BuffDebuff::Stun))
        _playAnimation(_weapon->playStunAnimation(false));
    // The stars go even when a monster's stun keeps the hunter down, or nothing would ever stop them.
    _view->setStun(false);
}

// Motions

void AvatarBaseLogic::_playAnimation(const std::string& motion)
{
    if (motion.empty())
        return;
    const int state = _weapon->getCurrentState();
    const float speed = _frameAdjuster.getAdjustedSpeed(motion, state);
    // Kept for _onMotionFrame(), whose effects run at the speed of the attack or skill they belong
    // to.
    if (AvatarMotionState::isAttack(state) || AvatarMotionState::isSkill(state))
        _motionSpeed = speed;
    _view->setAnimeSpeed(speed);
    _view->playMotion(motion, 1);
}

void AvatarBaseLogic::_onMotionStateChanged(int motionState)
{
    // The effect that Guard1 starts is left alone in Guard2. Any other state first clears both
    // effects, so Guard3 can show the ending and an interrupted guard leaves nothing behind.
    if (motionState != AvatarMotionState::Guard2)
        _stopMagicGuardEffects();
    const bool raises = motionState == AvatarMotionState::Guard1;
    if (_isFighting() && _gameData.weaponType == WeaponType::Magic &&
        (raises || motionState == AvatarMotionState::Guard3))
        _view->showAvatarEffect(raises ? MagicGuardEffect : MagicGuardEndEffect, {0, 40}, 1, 1);
}

void AvatarBaseLogic::_stopMagicGuardEffects()
{
    if (_gameData.weaponType != WeaponType::Magic)
        return;
    _view->stopAvatarEffect(MagicGuardEffect);
    _view->stopAvatarEffect(MagicGuardEndEffect);
}

// The kind tells what a marked frame is for: empty is the moment of the hit, SoundKind is ignored
// here, and anything else is the stem of an effect's name, completed with _left on a mirrored
// hunter and _right otherwise. Frames outside attacks and skills do nothing.
void AvatarBaseLogic::_onMotionFrame(int motionState, const std::string& kind)
{
    const bool isAttack = AvatarMotionState::isAttack(motionState);
    if (!_isFighting() || kind == WeaponDelegate::SoundKind || (!isAttack && !AvatarMotionState::isSkill(motionState)))
        return;
    if (kind.empty())
        return isAttack ? _attackEnemy(motionState) : _onSkillHitFrame();
    const bool mirrored = _view->isMirrored();
    const auto place = WeaponTypeUtil::getMotionEffectPosition(_gameData.weaponType, motionState, mirrored);
    _view->showAvatarEffect(kind + (mirrored ? "_left" : "_right"), place.offset, place.scale, _motionSpeed);
}

bool AvatarBaseLogic::_hasAttackSkill() const
{
    return contains(_gameData.skillHitCategories, SkillCategory::Attack);
}

void AvatarBaseLogic::_startChargeSound()
{
    SoundController* sound = SoundController::getInstance();
    // The earlier sound is stopped first, because its id is about to be overwritten and could not
    // be used to stop it afterwards.
    if (_chargeSoundId != SoundController::InvalidSEPlayBackId)
        sound->StopSE(_chargeSoundId);
    _chargeSoundId = sound->PlaySE(SEList::SkillCharge);
}

void AvatarBaseLogic::_stopSkillChargeEffect()
{
    _view->stopSkillChargeEffect();
    // The id is reset along with the stop, so a repeated call or the destructor finds nothing left
    // to stop.
    if (_chargeSoundId != SoundController::InvalidSEPlayBackId)
        SoundController::getInstance()->StopSE(std::exchange(_chargeSoundId, SoundController::InvalidSEPlayBackId));
}

// Shows

void AvatarBaseLogic::playVoice(unsigned phrase)
{
    SoundController::getInstance()->PlayVoice(SoundController::VoicePlayerNo(_gameData.positionNo),
                                              format("Voice_Sheet_%u", _hunter.appearance.voice), phrase);
}

void AvatarBaseLogic::_shoutFor(int motionState)
{
    playVoice(WeaponTypeUtil::getVoicePhraseId(_gameData.weaponType, motionState));
}

void AvatarBaseLogic::playQuestStartAnimation(float delay)
{
    // BattleInit waits for the view's callback here; the boss version enters it at once.
    _view->playQuestStartAnimation(weakly(this, &AvatarBaseLogic::_changeState, State::BattleInit), delay);
}

void AvatarBaseLogic::playQuestStartAnimationWhenBoss()
{
    _view->playQuestStartAnimationWhenBoss();
    _changeState(State::BattleInit);
}

void AvatarBaseLogic::playQuestClearAnimation()
{
    _playAnimation(_weapon->playWinAnimation());
    if (!_isDown())
        playVoice(VoiceCue::QuestClear);
}

void AvatarBaseLogic::playBurstAnimation()
{
    _view->stopMotion();
    _view->setEffectVisible(false);
}

void AvatarBaseLogic::playBurstStart()
{
    _playAnimation(_weapon->initAnimation());
    _view->setEffectVisible(true);
}

void AvatarBaseLogic::setAvatarViewPosition(Vec3 position, int zOrder)
{
    _view->setAvatarPosition(position);
    _viewNode->setLocalZOrder(zOrder);
}

void AvatarBaseLogic::showAiming(bool visible)
{
    if (_isFighting())
        _view->showAiming(visible);
}

void AvatarBaseLogic::aimedByEnemy(bool aimed)
{
    if (_isFighting())
        _view->setAiming(aimed);
}

void AvatarBaseLogic::showSkillNameMessage(int skillId)
{
    if (const auto* skill = Model::SkillsModel::getInstance()->findRow(skillId))
        _view->showSkillMessage(skill->name);
}

void AvatarBaseLogic::_showAttackResult(int targetEnemy, const MonsterDiff& diff)
{
    BattleEvent::AttackHit.raise({_gameData.positionNo, targetEnemy, diff});
}

// With a barrier, a plain hit shows no reaction and the charging goes on. A just guard has no
// damage colour, a normal guard has, and only a hit without a barrier pushes the hunter back with
// a cry.
void AvatarBaseLogic::_showGuardResult(int guardResult, bool barrier)
{
    aimedByEnemy(false);
    if (!barrier)
        _stopSkillChargeEffect();

    if (guardResult == Photon::GuardResult::JustGuarded) {
        _view->playJustGuard();
    } else if (guardResult == Photon::GuardResult::Guarded) {
        _view->changeColorAtDamage();
        _view->playNormalGuard();
    } else if (guardResult == Photon::GuardResult::Hit && !barrier) {
        _view->changeColorAtDamage();
        _view->stepBack();
        playVoice(VoiceCue::Damage);
    }
}

int AvatarBaseLogic::_damageKindOf(int actionId, int hitIndex)
{
    const QuestDataManager* quest = QuestDataManager::getInstance();
    // The ids come from the room, so each step may fail: action to skill id, skill id to table
    // row, index to hit. With three hits, 0 to 2 are valid. What does not resolve is logged and
    // counts as DamageKind::None.
    const EnemyDtoData* monster = quest->findEnemiesDtoData(quest->getCurrentWave());
    if (monster && monster->skillIdMap.contains(actionId)) {
        const auto* skill = Model::MonsterSkillsModel::getInstance()->findRow(monster->skillIdMap.at(actionId));
        if (skill && hitIndex >= 0 && hitIndex < std::ssize(skill->multiple_hits))
            return skill->multiple_hits[hitIndex].hit_motion;
    }
    logError(format("The monster has no hit %d in action %d", hitIndex, actionId));
    return DamageKind::None;
}

void AvatarBaseLogic::_showDamage(const HunterDiff& diff)
{
    _view->showDamageNum(-diff.hp.value_or(0));
    _checkBuffDebuffAndCondition(diff);
}

// Records

void AvatarBaseLogic::updateData(const Hunter* record)
{
    if (!record)
        return;
    const auto* game = GameStateObserver::getInstance();
    // Getting up needs more than hp: the game must be in QuestBattle, so a record that arrives
    // between waves does not put a fallen hunter back into the fight. The state changes first, and
    // the checks below work with the new one.
    if (record->hp == 0 && _isFighting())
        _changeState(State::Death);
    else if (record->hp > 0 && _isDown() && game->state == GameLogicState::QuestBattle)
        _changeState(game->isBurst ? State::BattleBurst : State::Battle);

    _view->setHp(record->hp, record->maxHp);
    _showSp(record->special / SpUnitsPerPercent);

    // A hunter who has just fallen stops here. Death has set the condition to Normal, and a record
    // that still says stunned must not undo that.
    if (!_isFighting() && _logicState != State::BattleBurst)
        return;
    if (record->stunned != (_conditionState == Condition::Stun))
        _changeConditionState(record->stunned ? Condition::Stun : Condition::Normal);
    _readRates(*record);
    _updateEquipBroken(*record);
}

void AvatarBaseLogic::_updateEquipBroken(const Hunter& record)
{
    // In a record a set bit is a whole part, so the mask is inverted: 0b110111 means that part 4
    // is broken.
    const std::vector<int> broken = partsOf(~record.gearData);
    if (broken.empty())
        return;
    if (broken.front() == WeaponPart)
        addOnce(_activeBuffDebuffs, BuffDebuff::WeaponBroken);
    if (broken.back() >= FirstArmourPart)
        addOnce(_activeBuffDebuffs, BuffDebuff::ArmourBroken);
    _view->changeBuffDebuffID(_activeBuffDebuffs);
    _view->setBrokenEquips(broken);
}

void AvatarBaseLogic::onHunterStatusUpdateByBurstAttack(const Hunter& record)
{
    updateData(&record);
    const int change = record.diff.hp.value_or(0);
    if (change > 0) {
        _view->showHealEffect();
        _view->changeColorAtHealing();
        _view->showHealingNum(change);
    } else if (change < 0) {
        _view->changeColorAtDamage();
        _view->showDamageNum(change);
    }
    // The hp change is shown at once, but the buffs and broken parts wait in this list until the
    // hunter leaves the burst state.
    _burstDiffs.push_back(record.diff);
}

void AvatarBaseLogic::onReceiveHunterSkillResultAttack(int category, int targetEnemy, bool repeated,
                                                       const MonsterDiff& diff)
{
    const int position = _gameData.positionNo;
    // Captures copies, since the diff's reference may be gone by the time a delayed hit runs.
    const auto hit = [=] { BattleEvent::SkillHitEnemy.raise({position, targetEnemy, repeated, diff}); };
    if (category == SkillCategory::Status)
        hit();
    if (category != SkillCategory::Attack)
        return;

    // An attack skill hits after a delay, a status skill at once. The hit is scheduled before the
    // effect is looked up, so a skill without an effect still delivers its result.
    auto* delayedHit = act::sequence({act::delay(_frameAdjuster.getSkillEffectDiffTime()), act::call(hit)});
    director().getRunningScene()->runAction(act::tagged(SkillHitTag, delayedHit));
    if (_gameData.skillEffects.empty())
        return logError(format("Skill %u has no effect", _gameData.skillId));
    const auto& shown = position == OwnPosition ? BattleEvent::PlayerSkillEffect : BattleEvent::GuestSkillEffect;
    shown.raise({position, _gameData.skillEffects.front()});
}

void AvatarBaseLogic::onReceiveHunterSkillResultReceive(int category, bool repeated, const HunterDiff& diff)
{
    if (category == SkillCategory::Heal) {
        _view->showHealEffect();
        _view->changeColorAtHealing();
        _view->showHealingNum(diff.hp.value_or(0));
    }
    // A repeated result shows its healing, but its buffs are not applied again.
    if (!repeated && (category == SkillCategory::Heal || category == SkillCategory::Status))
        _checkBuffDebuffAndCondition(diff);
}

void AvatarBaseLogic::onReceiveBurst(const std::vector<int>& participants)
{
    // Only the shown bar is emptied; the next record update sets it from the record again.
    if (contains(participants, _gameData.positionNo))
        _view->setSpPercent(0);
}

void AvatarBaseLogic::onReceiveUsingPotion(const HunterDiff& diff)
{
    if (!diff.hp)
        return;
    _view->showHealingNum(*diff.hp);
    _view->showHealEffect();
}

void AvatarBaseLogic::onReceiveChatMessage(const Model::Dto::PhotonMessageDto& message)
{
    _view->showChatMessage(message);
    // The phrase is spoken only if it belongs to this hunter's voice; the message itself is shown
    // in any case.
    if (message.type == Model::Dto::PhotonMessageDto::Voice && message.voice &&
        message.voice->voiceId == _hunter.appearance.voice)
        playVoice(message.voice->phraseId);
}

void AvatarBaseLogic::onChatRefused(const std::string& reason)
{
    _view->showSkillMessage(reason);
}

void AvatarBaseLogic::onReceiveQuestContinue(const Hunter* record)
{
    updateData(record);
    _playAnimation(_weapon->reset());
    _resumedInBurst = GameStateObserver::getInstance()->isBurst;
    // updateData() lifts the hunter only while the game is in QuestBattle, and does nothing for a
    // null record, so the state is set here as well. If it already fits, nothing happens.
    _changeState(_resumedInBurst ? State::BattleBurst : State::Battle);
    _view->playContinueAnimation();
}

// Buffs and debuffs

bool AvatarBaseLogic::_isBuffDebuffState(int key) const
{
    return contains(_activeBuffDebuffs, key);
}

// The view first hears of the gained keys, then each key is switched, then the view gets the
// complete list. A value of 0 ends a key, any other keeps it active, and only values above 0 count
// as gained: {a: 2, b: 0} announces a and removes b.
void AvatarBaseLogic::_checkBuffDebuffAndCondition(const HunterDiff& diff)
{
    std::vector<int> gained;
    for (const auto& [key, value] : diff.buffDebuff) {
        if (value > 0)
            gained.push_back(key);
    }
    _view->addAnimationBuffDebuffID(gained);
    for (const auto& [key, value] : diff.buffDebuff)
        _setBuffDebuff(key, value != 0);
    _view->changeBuffDebuffID(_activeBuffDebuffs);
    _showStatusEffects(diff);

    // Here a set bit is a part that has just broken, the opposite of the record's mask, so nothing
    // is inverted. A gearData of 1 plays only the weapon's break.
    const std::vector<int> broken = partsOf(diff.gearData.value_or(0));
    if (!broken.empty() && broken.front() == WeaponPart)
        _view->playWeaponBreak();
    if (!broken.empty() && broken.back() > WeaponPart)
        _view->playArmourBreak();
}

void AvatarBaseLogic::_setBuffDebuff(int key, bool active)
{
    // Read before the list is changed. A barrier or stun that is reported again does not restart
    // its effect, while the arrival effects play on each report.
    const bool changes = active != _isBuffDebuffState(key);
    if (key == BuffDebuff::SpeedUp || key == BuffDebuff::SpeedDown)
        _frameAdjuster.setBuffDebuffSpeed(active ? _actionSpeed : 1);
    else if (key == BuffDebuff::Barrier && changes)
        _view->showBarrierEffect(active);
    else if (key == BuffDebuff::Stun && changes)
        _showStunByHit(active);
    else if (active && ArrivalEffects.contains(key))
        _view->showEffect(ArrivalEffects.at(key));

    // The delegates run before the list changes, so inside them _isBuffDebuffState(key) still
    // gives the former answer.
    if (active) {
        _checkBuffDebuffAndConditionEnterDelegate(key);
        addOnce(_activeBuffDebuffs, key);
    } else {
        _checkBuffDebuffAndConditionExitDelegate(key);
        std::erase(_activeBuffDebuffs, key);
    }
}

void AvatarBaseLogic::_showStunByHit(bool stunned)
{
    // The effect is taken away even from a fallen hunter, who then gets neither a new effect nor a
    // stun motion.
    if (!stunned)
        _view->stopBishamonEffect(StunByHitEffect);
    if (_isDown())
        return;
    if (stunned)
        _view->showEffect(StunByHitEffect);
    if (_conditionState != Condition::Stun)
        _playAnimation(_weapon->playStunAnimation(stunned));
}

void AvatarBaseLogic::_showStatusEffects(const HunterDiff& diff)
{
    const auto showForGroup = [&](bool (*inGroup)(int), const char* effect, SEList sound) {
        // One active key of the group is enough, and several still give one effect and one sound.
        // Keys that end, with value 0, do not count.
        if (std::ranges::none_of(diff.buffDebuff,
                                 [&](const auto& entry) { return entry.second && inGroup(entry.first); }))
            return;
        _view->showEffect(effect, Vec2(0));
        SoundController::getInstance()->PlaySE(sound);
    };
    showForGroup(BuffDebuff::showsStatusUp, "effect/statusup", SEList::StatusUp);
    showForGroup(BuffDebuff::showsStatusWeak, "effect/statusweak", SEList::StatusWeak);
}

AvatarBaseLogic::HunterDiff AvatarBaseLogic::_convertToOneHunterDiff(const std::vector<HunterDiff>& diffs)
{
    HunterDiff merged;
    for (const HunterDiff& diff : diffs) {
        for (const auto& [key, value] : diff.buffDebuff) {
            // emplace() keeps the first value, and a different later one removes the key: 1 then 0
            // leaves no entry, and a further 1 enters it anew. hp is not merged, since each burst
            // hit has already shown its own.
            if (merged.buffDebuff.emplace(key, value).first->second != value)
                merged.buffDebuff.erase(key);
        }
        if (diff.gearData)
            merged.gearData = merged.gearData.value_or(0) | *diff.gearData;
    }
    return merged;
}

// The debug overlay

void AvatarBaseLogic::_registerDebugLines(Color color, int count)
{
    constexpr uint8_t bandOpacity = 100;
    while (count-- > 0)
        _debugKeys.push_back(DebugLayerManager::getInstance()->registerKey({color, bandOpacity}, "Debug"));
}

void AvatarBaseLogic::_writeDebugLines(std::initializer_list<std::string> lines) const
{
    // The first line goes to the first key and so on, so pass no more lines than
    // _registerDebugLines() has made keys.
    auto key = _debugKeys.begin();
    for (const std::string& line : lines)
        DebugLayerManager::getInstance()->updateLog(*key++, line);
}

std::string AvatarBaseLogic::_stateLabel() const
{
    constexpr const char* labels[] = {"QuestStart", "BattleInit", "BattleReady", "Battle", "BattleBurst",
                                      "BattleEnd",  "BattleNext", "Death",       "Ghost"};
    // The labels follow the order of State's values, so a state added there needs its label at the
    // same place here.
    return labels[static_cast<int>(_logicState)];
}

} // namespace QVN
