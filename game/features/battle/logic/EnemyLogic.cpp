/*
 * Runs one monster through a battle as a state machine: it takes server data and battle events in,
 * and drives the view, the HUD, the motions and the drops. Phase changes go through
 * `_changeLogicState`, which undoes the burst and then starts the new phase. Death leads on by
 * callbacks: `_die` plays the motion, its end starts a delay, then the drops play, and their end
 * makes the monster a ghost. Beside the phase there is a condition (rage, stun, cool-down) that
 * follows the entity's flags, and a list of buffs and debuffs that follows the hits. Stun can come
 * from either side, so the code for each checks the other before it touches the reeling motion.
 */
#include "game/features/battle/logic/EnemyLogic.h"

#include "game/base/Weakly.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/features/battle/logic/stage/MonsterFigure.h"
#include "game/model/tables/master/MonstersModel.h"
#include "game/records/BuffDebuff.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/render/effects/PlayerEffectPool.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Scheduler.h"

#include <algorithm>

using namespace engine;

namespace QVN {
namespace {

constexpr Vec3 FieldPosition{0, 0, -450};
constexpr int ViewZOrder = 3;
constexpr float RageSpeed = 1.2f, CoolDownSpeed = 0.8f;
constexpr float SlowMotionScale = 0.25f, SlowMotionSeconds = 0.75f;
constexpr float DropDelay = 1.5f;
constexpr float StatusEffectHeight = 50;
constexpr Rgba DebugColor{0, 255, 255, 100};
constexpr const char* StunBuffEffect = "effect/impact_monster";

void playSound(SEList sound)
{
    SoundController::getInstance()->PlaySE(sound);
}

std::unordered_map<std::string, int> effectsOfHunters()
{
    std::unordered_map<std::string, int> effects;
    for (int position = 0; position < BattleManager::getInstance()->getJoinedPlayerNum(); ++position) {
        // A position without data is skipped, so the loop may yield fewer effects than there are
        // players. Hunters who share a path share one entry, whose count stays 1.
        const AvatarGameData* hunter = QuestDataManager::getInstance()->findAvatarGameData(position);
        if (!hunter)
            continue;
        effects[hunter->hitEffect.path()] = 1;
        effects[hunter->burstEffect.path()] = 1;
        if (!hunter->skillEffects.empty())
            effects[hunter->skillEffects.front().path()] = 1;
    }
    return effects;
}

} // namespace

std::string EnemyLogic::returnLogicStateString(State state)
{
    // Indexed by the value of `State`, so the order here must match the enum. A value past the end
    // gives an empty string.
    constexpr const char* names[] = {"QuestStart", "BattleInit", "BattleReady", "Battle",   "BattleBurst",
                                     "BattleEnd",  "BattleNext", "Death",       "ItemDrop", "Ghost"};
    return size_t(state) < std::size(names) ? names[size_t(state)] : "";
}

EnemyLogic::EnemyLogic(const EnemyDtoData& record) : _record(record), _drops(record.data.wave)
{
    for (int& key : _debugKeys)
        key = DebugLayerManager::getInstance()->registerKey(DebugColor, "Debug");
    // The callback and the skill map are set before `_initEnemyView`, because that already plays
    // the first motion.
    _motions->setDeathAnimationEndCallback([this] { _onDeathAnimationEnd(); });
    _motions->setSkillMotionMap(_record.skillIdMap);
    _initEnemyView();
    _changeLogicState(State::BattleInit);
}

EnemyLogic::~EnemyLogic()
{
    // The stage was handed this view too and may keep it longer than this object lives, while the
    // callback holds a bare `this`.
    _view->setPlayEndCallback({});
}

void EnemyLogic::_initEnemyView()
{
    _view = battleStage().createEnemyView(_record.spinePath, _record.attackEffect.ssbpPath, _record.attackEffect.scale);
    _viewNode = _view->node();
    _viewNode->setAnchorPoint({0.5f, 0});
    _viewNode->setPosition3D(FieldPosition + _record.position);
    _viewNode->setScale(_record.scale);
    _viewNode->setLocalZOrder(ViewZOrder);
    _view->setDefaultScale(_record.scale);
    _view->setRageOffset(_record.rageOffset);
    const Vec2 effectCentre{_record.effectCenterX, _record.effectCenterY};
    // The rectangle is given by its corner: a centre of (0, 100) and a size of 500 by 300 put it
    // at (-250, -50).
    _view->setEffectRect({effectCentre - _record.effectSize.vec() / 2.f, _record.effectSize});
    _view->setPlayEndCallback([this] { _onAnimationEnd(); });

    // The record has no shadow or icon scale, so the monster's row is read again for these two.
    Model::Dto::MonsterDto row;
    bool isNewest = false;
    Model::MonstersModel::getInstance()->GetMonsterDtoAtId(_record.monsterId, isNewest, row);
    _view->setShadowScale(row.shadow_scale);
    _view->setIconScale(row.icon_scale);
    _playMotion(_motions->initAnimation());
}

void EnemyLogic::activate()
{
    battleStage().getEntityLayer()->addChild(_viewNode.get());
    battleStage().setEnemyView(_view);
    battleHud().setEnemyGaugeName(_record.name);
    battleStage().setBackground(_record.data.bg);
    battleHud().setEnemyGaugeAttribute(_record.attribution);
    _view->activate();
    // `HandleEvent` ignores events until this is set, and again after `deactivate`.
    _active = true;
    battleHud().resetEnemyGaugeBuffDebuffs();
}

void EnemyLogic::deactivate()
{
    _view->deactivate();
    _active = false;
}

void EnemyLogic::resetEffect()
{
    _view->loadBishamonEffectMap(effectsOfHunters());

    // Either argument may be null: the caller's stage may lack one, and the hunters' pools and
    // players come from two separate maps, so each is passed without the other.
    const auto preload = [&](int layer, SSPlayerEffectPool* pool, BishamonEffectPlayer* player) {
        // A pool holds one file.
        if (const auto& files = _record.effectFilePath.ssFiles[layer]; pool && !files.empty())
            pool->initData(*files.begin());
        // Called even for an empty map, unlike the pool, which is left as it was when the layer
        // has no file.
        if (player)
            player->loadEffect(_record.effectFilePath.bishamonEffects[layer]);
    };
    const auto& shared = *EnemyEffectViewManager::getInstance();
    using namespace EnemyEffectLayer;
    preload(StageFront, shared.getFrontSSEffectPlayer().get(), shared.getFrontBishamonEffectPlayer().get());
    for (const auto& [position, pool] : shared.getAvatarFrontSSEffectPlayers())
        preload(HunterFront, pool.get(), nullptr);
    for (const auto& [position, player] : shared.getAvatarFrontBishamonEffectPlayers())
        preload(HunterFront, nullptr, player.get());
    preload(MonsterFront, shared.getEnemyFrontSSEffectPlayer().get(), shared.getEnemyFrontBishamonEffectPlayer().get());
    preload(MonsterBack, shared.getEnemyBackSSEffectPlayer().get(), shared.getEnemyBackBishamonEffectPlayer().get());
}

void EnemyLogic::update(float dt)
{
    _viewNode->update(dt);
    _writeDebugLines();
    // The state is tested first, so the flag survives until the burst is over. If hp reaches 0
    // during a burst, `updateData` sets the flag, the burst's end returns to `Battle`, and the
    // next update starts the death here.
    if (_state == State::Battle && std::exchange(_deathPending, false))
        _changeLogicState(State::Death);
    else if (_state == State::Death)
        _changeConditionState(Condition::Normal);
}

void EnemyLogic::_writeDebugLines() const
{
    // Indexed by the value of `Condition`, so the order must match that enum.
    constexpr const char* conditions[] = {"Normal", "Rage", "Stun", "CoolDown"};
    const std::string lines[] = {
        "Current: " + EnemyMotionDelegate::returnMotionStateString(_motions->getCurrentMotionState()),
        "Next   : " + EnemyMotionDelegate::returnMotionStateString(_motions->getNextMotionState()),
        std::string("Condition: ") + conditions[size_t(_condition)],
        "Logic    : " + returnLogicStateString(_state),
        "Speed    : " + std::to_string(_conditionSpeed),
    };
    // Keys and lines pair up by index, so `_debugKeys` must not be longer than `lines`.
    for (size_t i = 0; i < _debugKeys.size(); ++i)
        DebugLayerManager::getInstance()->updateLog(_debugKeys[i], lines[i]);
}

void EnemyLogic::updateData(const Model::Entity::BattleMonsterEntity& monster)
{
    // A burst lowers the gauge itself, blow by blow.
    if (_state != State::BattleBurst)
        battleHud().setEnemyGaugeHp(monster.hp, monster.maxHp);
    if (monster.hp <= 0 && _state == State::Battle)
        _changeLogicState(State::Death);
    else if (monster.hp <= 0 && _state == State::BattleBurst)
        _deathPending = true;

    // Tested after the death check on purpose: if that has just left `Battle`, the flags of this
    // entity must not start a new condition on a dying monster.
    if (_state != State::Battle)
        return;
    _followFlag(monster.stun, Condition::Stun);
    _followFlag(monster.rage, Condition::Rage);
    _followFlag(monster.cooldown, Condition::CoolDown);
    // Kept for `_onBuffDebuffGained`, which applies it when a speed buff or debuff arrives in a
    // hit.
    _entitySpeed = monster.buffDebuffSpeed;
}

// Phases

void EnemyLogic::changeLogicStateBattle()
{
    if (!_isDying())
        _changeLogicState(State::Battle);
}

void EnemyLogic::changeLogicStateBattleBurst()
{
    if (!_isDying())
        _changeLogicState(State::BattleBurst);
}

void EnemyLogic::changeLogicStateBattleFromBurst()
{
    // Acts only while the burst still lasts, so a late call cannot pull the monster out of another
    // phase.
    if (_state == State::BattleBurst)
        _changeLogicState(State::Battle);
}

void EnemyLogic::_changeLogicState(State state)
{
    // Repeated requests have no effect, so entry steps such as `_die` do not run again for a state
    // that is already current.
    if (state == _state)
        return;
    // Leaving the burst comes before entering the new state, so that what the new state plays or
    // hides has the last word.
    if (_state == State::BattleBurst) {
        playBurstEndAnimation();
        if (_hasBuffDebuff(BuffDebuff::Barrier))
            _view->showBarrierEffect(true);
    }

    // Must be set before the switch, because a case can change the state again. Without drop
    // items, `_drops.play` calls back at once, and `Ghost` is entered from inside the `ItemDrop`
    // case; a later assignment would overwrite it.
    _state = state;
    switch (state) {
    case State::Battle:
        _view->resetEffectPlayerPosition();
        // The drops get their places on each entry into `Battle`, and so before the death that
        // plays them.
        _setItemDropPosition();
        break;
    case State::BattleBurst:
        playBurstAnimation();
        if (_hasBuffDebuff(BuffDebuff::Barrier))
            _view->showBarrierEffect(false);
        break;
    case State::Death: _die(); break;
    case State::ItemDrop: _drops.play(weakly(this, &EnemyLogic::_changeLogicState, State::Ghost)); break;
    default: break;
    }
}

void EnemyLogic::playBattleInitAnimation()
{
    _playMotion(_motions->playBattleInitAnimation());
    // A middle boss gets the ordinary monster's effect.
    const bool isBoss = _record.enemyKind == EnemyType::Boss;
    _view->showEffectCenter(isBoss ? "effect/standby_boss" : "effect/standby_monster", -20, 1, 1);
}

void EnemyLogic::playBurstStart()
{
    if (!_isDying())
        playBurstEndAnimation();
}

void EnemyLogic::playBurstAnimation()
{
    // Freezes the monster and hides its effects for the burst; `playBurstEndAnimation` is the
    // counterpart that restores both.
    _view->stopMotion();
    _view->setEffectVisible(false);
}

void EnemyLogic::playBurstEndAnimation()
{
    _playMotion(_motions->initAnimation());
    _view->setEffectVisible(true);
}

void EnemyLogic::_onAnimationEnd()
{
    // The delegate picks the follow-up motion, but it is played only after the check for the end
    // of the entrance, which looks at the motion state before `_playMotion` is called.
    const Motion next = _motions->spineAnimationEndCallback();
    if (_state == State::BattleInit && getMotionState() == EnemyMotionDelegate::Enter)
        _changeLogicState(State::BattleReady);
    _playMotion(next);
    // Checked after the new motion has started: once the monster is on its way back to its base,
    // the attack's targets are no longer needed.
    if (EnemyMotionDelegate::isPhase(getMotionState(), EnemyMotionDelegate::ReturnBase))
        _targets.clear();
}

void EnemyLogic::_die()
{
    if (_record.enemyKind == EnemyType::Boss) {
        const auto setTimeScale = [](float scale) { return act::call([scale] { scheduler().setTimeScale(scale); }); };
        // The time scale belongs to the scheduler and so slows the whole game. The sequence runs
        // on the scene and not on the monster's node, so setting the scale back to 1 does not
        // depend on that node.
        director().getRunningScene()->runAction(
            act::sequence({setTimeScale(SlowMotionScale), act::delay(SlowMotionSeconds), setTimeScale(1)}));
    }
    _view->setRage(false);
    _stopAllAttackAndEffectEvent();
    _view->setEnemyEffectUnVisible();
    // Both speed factors return to 1 before the death motion, so a raging monster does not die at
    // 1.2 times the speed. `_condition` itself is reset by the next `update`.
    _conditionSpeed = 1;
    _changeBuffDebuffSpeed(1);
    _playMotion(_motions->playDeathMotion());
    BattleEvent::EnemyDied.raise(int(_record.enemyKind));
    // Needed because the barrier may still be in the list of buffs, which death does not empty.
    _view->showBarrierEffect(false);
}

void EnemyLogic::_onDeathAnimationEnd()
{
    // Ignores a callback that comes when the monster has already moved on to its drops.
    if (_state != State::Death)
        return;
    // The empty callback means that nothing waits for this animation; the delay of `DropDelay`
    // alone decides when the drops start.
    _view->playDeadAnimation([] {});
    _playDeadSE();
    _viewNode->runAction(act::sequence(
        {act::delay(DropDelay), act::call(weakly(this, &EnemyLogic::_changeLogicState, State::ItemDrop))}));
}

void EnemyLogic::_playDeadSE() const
{
    playSound(_record.enemyKind == EnemyType::Boss ? SEList::BossDead : SEList::MonsterDead);
}

void EnemyLogic::_setItemDropPosition()
{
    _drops.place(_view->getBottomPosition());
}

// Conditions

void EnemyLogic::_followFlag(bool flag, Condition condition)
{
    // Acts only when the flag and the current condition disagree. In `Rage`, a false cool-down
    // flag changes nothing, while a false rage flag brings back `Normal`.
    if (flag != (_condition == condition))
        _changeConditionState(flag ? condition : Condition::Normal);
}

void EnemyLogic::_changeConditionState(Condition condition)
{
    // `_applyCondition` reads `_condition`, so the old one must be switched off before the
    // assignment. From `Rage` to `Stun`, the speed first returns to 1 and the rage look ends, then
    // the stun begins.
    _applyCondition(false);
    _condition = condition;
    _applyCondition(true);
}

void EnemyLogic::_applyCondition(bool on)
{
    // In other phases the condition is only noted, and neither the view nor the speed changes.
    // `Death` is let through so that `update` can clear what was on.
    if (_state != State::Battle && _state != State::Death)
        return;
    switch (_condition) {
    case Condition::Normal: break;
    case Condition::Rage:
        _conditionSpeed = on ? RageSpeed : 1;
        _view->setRage(on);
        break;
    case Condition::CoolDown:
        _conditionSpeed = on ? CoolDownSpeed : 1;
        _view->setCoolDown(on);
        break;
    case Condition::Stun:
        if (on)
            _interruptByStun();
        // Under the stun debuff it is reeling already, and goes on. Its stars end in any case.
        if (!on || !_hasBuffDebuff(BuffDebuff::Stun))
            _view->setStun(on);
        // In `Death` the stun's end must not start a motion, since that would replace the dying
        // one.
        if (!_hasBuffDebuff(BuffDebuff::Stun) && _state != State::Death)
            _playMotion(_motions->playStunAnimation(on));
        break;
    }
}

void EnemyLogic::_interruptByStun()
{
    BattleEvent::EnemyStunned.raise();
    _stopAllAttackAndEffectEvent();
}

// What the hunters do to it

bool EnemyLogic::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    if (!_active)
        return true;
    const auto showSkill = [this](const BattleEvent::Effect& skill, bool withSound) {
        if (_state != State::Battle && _state != State::BattleBurst)
            return;
        // The flash is kept for the player's own actions; those of other hunters show only their
        // effect.
        if (skill.position == OwnPosition)
            _view->playWhiteFlash();
        _view->showEffectCenter(skill.effect.path(), _record.effectCenterY, 1, 1);
        if (withSound)
            playSound(skill.effect.se);
    };

    // Each `match` yields null for an event of another kind, so the chain handles an event at most
    // once. The player's own skill makes no sound here, a guest's does.
    if (const auto* own = BattleEvent::PlayerSkillEffect.match(event))
        showSkill(*own, false);
    else if (const auto* guest = BattleEvent::GuestSkillEffect.match(event))
        showSkill(*guest, true);
    else if (const auto* burst = BattleEvent::BurstEffect.match(event))
        _view->showEffectCenter(burst->effect.path(), _record.effectCenterY - 100, 1, 1);
    else if (const auto* hit = BattleEvent::AttackHit.match(event))
        _attackedByAvatar(*hit);
    else if (const auto* burstHit = BattleEvent::BurstHit.match(event))
        _attackedByAvatar(*burstHit);
    else if (const auto* skillHit = BattleEvent::SkillHitEnemy.match(event))
        _skillAttackedByAvatar(*skillHit);
    else if (BattleEvent::EnemyDamageMotion.match(event) && !_isDying())
        _playMotion(_motions->playDamageAnimation());
    return true;
}

Vec2 EnemyLogic::_showDamage(int position, int kind, int hpChange)
{
    const int seat = BattleManager::getInstance()->getCurrentPlayerPhotonRoomPositionNo(position);
    // Damage arrives as a negative change and is shown as a positive number: -120 becomes 120. The
    // returned point tells the caller where to put the hit effect.
    return _view->showDamageNumReturnPosition(-hpChange, position, seat, kind);
}

void EnemyLogic::_attackedByAvatar(const BattleEvent::Hit& hit)
{
    // A normal hit without an hp change, or with a gain, is dropped whole, buffs included. A
    // change of 0 passes and shows a 0.
    if (!hit.diff.hp || *hit.diff.hp > 0)
        return;
    const Vec2 point = _showDamage(hit.position, hit.kind, *hit.diff.hp);
    const bool isOwn = hit.position == OwnPosition;
    if (isOwn)
        _view->playWhiteFlash();
    // Without data for the hunter the number still appears, just without a hit effect.
    if (const AvatarGameData* hunter = QuestDataManager::getInstance()->findAvatarGameData(hit.position))
        _view->showHitEffect(hunter->hitEffect.path(), point, {}, 2, isOwn ? 0.7f : 0.5f);
    _checkBuffDebuffAndCondition(hit.diff);
}

void EnemyLogic::_skillAttackedByAvatar(const BattleEvent::SkillHit& hit)
{
    if (hit.skip)
        return;
    // Only the number depends on hp. A skill that does no damage can still bring buffs or debuffs,
    // so the check below runs either way.
    if (hit.diff.hp && *hit.diff.hp <= 0)
        _showDamage(hit.position, hit.kind, *hit.diff.hp);
    _checkBuffDebuffAndCondition(hit.diff);
}

// Buffs and debuffs

bool EnemyLogic::_hasBuffDebuff(int key) const
{
    return std::ranges::count(_activeBuffDebuffs, key) > 0;
}

void EnemyLogic::_checkBuffDebuffAndCondition(const MonsterDiff& diff)
{
    if (diff.buffDebuff.empty())
        return;
    std::vector<int> raised, gained;
    // A value of 0 means that the effect has ended. Other values mean that it is on, and only the
    // positive ones are also announced through `raised`.
    for (const auto& [key, value] : diff.buffDebuff) {
        if (value > 0)
            raised.push_back(key);
        if (value != 0)
            gained.push_back(key);
    }
    _view->addAnimationBuffDebuffID(raised);
    for (const auto& [key, value] : diff.buffDebuff) {
        if (value == 0) {
            // Must come before the erase, because the handler asks whether the key was held.
            _onBuffDebuffLost(key);
            std::erase(_activeBuffDebuffs, key);
            continue;
        }
        // Must come before the key is added: the handler takes a key missing from the list as new.
        // A barrier sent twice is therefore shown once and listed once.
        _onBuffDebuffGained(key);
        if (!_hasBuffDebuff(key))
            _activeBuffDebuffs.push_back(key);
    }
    _view->changeBuffDebuffID(_activeBuffDebuffs);

    // Tested over the whole diff after the loop, so several buffs at once give one effect and one
    // sound.
    if (std::ranges::any_of(gained, BuffDebuff::showsStatusUp)) {
        _view->showEffectCenterBottom("effect/statusup", 1, 1);
        playSound(SEList::StatusUp);
    }
    if (std::ranges::any_of(gained, BuffDebuff::showsStatusWeak)) {
        _view->showEffectCenterBottom("effect/statusweak", 1, 1);
        playSound(SEList::StatusWeak);
    }
}

void EnemyLogic::_onBuffDebuffGained(int key)
{
    const auto show = [this](const char* effect) { _view->showEffectCenter(effect, StatusEffectHeight, 1, 1); };
    switch (key) {
    case BuffDebuff::SpeedUp:
    // Both directions use the entity's own figure, as last stored by `updateData`; the value in
    // the diff is not used.
    case BuffDebuff::SpeedDown: _changeBuffDebuffSpeed(_entitySpeed); break;
    case BuffDebuff::Barrier:
        if (!_hasBuffDebuff(key))
            _view->showBarrierEffect(true);
        break;
    case BuffDebuff::DebuffRelease: show("effect/eff_en_debuff_release"); break;
    case BuffDebuff::SkillSeal: show("effect/eff_en_seal"); break;
    case BuffDebuff::BuffRelease: show("effect/eff_en_buff_release"); break;
    case BuffDebuff::Stun:
        if (_isDying())
            break;
        if (!_hasBuffDebuff(key)) {
            show(StunBuffEffect);
            // If the stun condition has the monster reeling already, the motion is not started
            // again.
            if (_condition != Condition::Stun)
                _playMotion(_motions->playStunAnimation(true));
        }
        // Runs for a renewed stun as well, so an attack begun in the meantime is also cut off.
        _interruptByStun();
        break;
    }
}

void EnemyLogic::_onBuffDebuffLost(int key)
{
    // Comes before the check for a held key, so the speed returns to 1 even if the key was never
    // listed.
    if (key == BuffDebuff::SpeedUp || key == BuffDebuff::SpeedDown)
        _changeBuffDebuffSpeed(1);
    if (!_hasBuffDebuff(key))
        return;
    if (key == BuffDebuff::Barrier)
        _view->showBarrierEffect(false);
    if (key == BuffDebuff::Stun) {
        _view->stopBishamonEffect(StunBuffEffect);
        // The reeling ends with the last of its two causes. If the debuff ends while the stun
        // condition lasts, the motion goes on, and `_applyCondition` stops it later.
        if (!_isDying() && _condition != Condition::Stun)
            _playMotion(_motions->playStunAnimation(false));
    }
}

} // namespace QVN
