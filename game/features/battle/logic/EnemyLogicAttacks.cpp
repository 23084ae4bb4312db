// A monster's attacks, and the effect cues of all its motions. Each is a delayed action on the running scene, tagged so
// that a stun or the death can cancel them all.
#include "game/base/Weakly.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/EnemyLogic.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/features/battle/logic/stage/MonsterFigure.h"
#include "game/model/tables/master/MonsterEffectsModel.h"
#include "game/records/masters/MasterFrames.h"
#include "game/records/masters/MonsterSkillDto.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/render/effects/PlayerEffectPool.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using namespace engine;

namespace QVN {
namespace {

// Each kind of delayed step has its own tag, so `_stopAllAttackAndEffectEvent` can cancel it;
// several running actions may share one. The hunters' cues use `FirstHunterTag` plus the battle
// position, so the gap up to the next tag has to stay wider than the highest position. A new tag
// must also be added to the list in that method.
enum Tag : int {
    HitsTag = 2100,
    StageFrontTag = 3000,
    FirstHunterTag = 3100,
    MonsterFrontTag = 3200,
    MonsterBackTag = 3300,
    FlashTag = 3400,
    ShakeTag = 3500,
    HealTag = 3600,
};

constexpr float FramesPerSecond = Model::Dto::MasterFramesPerSecond;
// Compared with the `hit_motion` that `attackMotionStart` copies into `attackKind`. A hit with
// this value still gets its timer, but `_sendPlayerAttackMessage` drops it when it fires.
constexpr int NeverReported = -1;
constexpr Vec2 HunterCueOffset{0, -50};

/// By battle position.
constexpr const char* TargetMarkers[] = {"effect/target_front_right", "effect/target_front_left",
                                         "effect/target_back_left", "effect/target_back_right"};

/// Where the cues of one layer play.
struct CueStage {
    int tag = 0;
    EnemyEffectViewManager::Pool pool;
    EnemyEffectViewManager::Player player;
    Vec2 anchor{0}; ///< Of the player. A pool knows its own.
};

// Gives the places where a cue of `layer` has to play for this motion. The result is empty when
// the motion has that layer switched off or the layer is unknown, and the cue is then dropped
// without a sound. Only the hunters' layer can give more than one stage.
std::vector<CueStage> stagesOf(int layer, const EnemyMotionDelegate::EnemyMotionData& motion,
                               const std::vector<int>& targets)
{
    const auto& shared = *EnemyEffectViewManager::getInstance();
    // A position without an entry gives null instead of throwing. The stage is still listed, and
    // `_scheduleEffect` skips it when it finds no pool or player.
    const auto at = [](const auto& map, int key) { return map.contains(key) ? map.at(key) : nullptr; };
    std::vector<CueStage> stages;
    if (layer == EnemyEffectLayer::StageFront && motion.frontEffects) {
        stages.push_back({StageFrontTag, shared.getFrontSSEffectPlayer(), shared.getFrontBishamonEffectPlayer(),
                          shared.getFrontPosition2D()});
    } else if (layer == EnemyEffectLayer::HunterFront && motion.targetEffects) {
        // Each target gets its own stage and tag: an attack on positions 0 and 2 uses the tags
        // 3100 and 3102.
        for (const int position : targets) {
            stages.push_back({FirstHunterTag + position, at(shared.getAvatarFrontSSEffectPlayers(), position),
                              at(shared.getAvatarFrontBishamonEffectPlayers(), position),
                              shared.getAvatarPosition2D(position) + HunterCueOffset});
        }
    } else if (layer == EnemyEffectLayer::MonsterFront && motion.enemyFrontEffects) {
        stages.push_back({MonsterFrontTag, shared.getEnemyFrontSSEffectPlayer(),
                          shared.getEnemyFrontBishamonEffectPlayer(), shared.getEnemyFrontPosition2D()});
    } else if (layer == EnemyEffectLayer::MonsterBack && motion.enemyBackEffects) {
        stages.push_back({MonsterBackTag, shared.getEnemyBackSSEffectPlayer(),
                          shared.getEnemyBackBishamonEffectPlayer(), shared.getEnemyBackPosition2D()});
    }
    return stages;
}

} // namespace

SEList EnemyLogic::_getMonsterEffectSE(Attribution attribution, unsigned seType)
{
    enum : unsigned { Blow = 1, Elemental = 2 };
    constexpr SEList byElement[] = {SEList::MonsterFire,  SEList::MonsterWind,  SEList::MonsterEarth,
                                    SEList::MonsterWater, SEList::MonsterLight, SEList::MonsterDark,
                                    SEList::MonsterSteel, SEList::MonsterDragon};
    if (seType == Blow)
        return SEList::MonsterAttack;
    // The cast turns a negative attribution into a huge number, so one comparison guards both ends
    // of the table. Type 2 with attribution 3 gives `MonsterWater`; an unknown type or attribution
    // gives `None`.
    return seType == Elemental && size_t(attribution) < std::size(byElement) ? byElement[size_t(attribution)]
                                                                             : SEList::None;
}

// Starts two timelines side by side. One reports the hits to the room, the other plays the wind-up
// and then the attack. They share only the skill's wait frames, so slowing the animation does not
// move the hits.
void EnemyLogic::attackMotionStart(const std::vector<int>& targets, int actionId, int)
{
    Model::Dto::MonsterSkillDto skill;
    if (_state != State::Battle || !_motions->findSkill(actionId, skill))
        return;
    for (const int position : targets) {
        // The cast also rejects negative positions, which become too large for the table.
        if (size_t(position) < std::size(TargetMarkers))
            _view->showEffectCenter(TargetMarkers[position], 50, 0.66f, 1);
    }

    // The room keeps the same clock, so the hits follow no speed factor.
    std::vector<IntervalAction*> hits;
    // The list's size before the push is the index of the hit: 0 for the first, 1 for the second.
    // `info` is copied into the step, because `skill` and `targets` may be gone when it fires.
    for (const auto& hit : skill.multiple_hits) {
        const EnemyAttackInfo info{0, targets, actionId, int(skill.id), int(hits.size()), int(hit.hit_motion)};
        hits.push_back(
            _whileFighting(hit.hit_frame / FramesPerSecond, [this, info] { _sendPlayerAttackMessage(info); }));
    }
    // Hit frames count from the end of the wait, and all hits are timed in parallel from there.
    // With a wait of 30 frames, hits at frames 10 and 25 are reported 40 and 55 frames after the
    // start.
    director().getRunningScene()->runAction(
        act::tagged(HitsTag, act::sequence({act::delay(skill.frames.wait / FramesPerSecond), act::spawn(hits)})));

    _playMotion(_motions->playWaitMotion(actionId, skill.frames.wait, skill.motions.loop_frame, skill.motions.loop,
                                         [this, actionId] {
                                             // The timer behind this callback belongs to the
                                             // motion delegate and does not pass through
                                             // `_whileFighting`, so the state has to be tested
                                             // again here.
                                             if (_state != State::Battle)
                                                 return;
                                             const Motion attack = _motions->playAttackMotion(actionId);
                                             // Must be set before `_playMotion`, which schedules
                                             // the cues of the attack with this factor.
                                             _attackTimeScale = attack.timeScale;
                                             _playMotion(attack);
                                         }));
    // Hits and cues test the condition when they fire, so a monster still marked as stunned would
    // drop every step of this attack.
    if (_condition == Condition::Stun)
        _changeConditionState(Condition::Normal);
    _targets = targets;
}

void EnemyLogic::_sendPlayerAttackMessage(const EnemyAttackInfo& hit)
{
    if (hit.attackKind == NeverReported)
        return;
    BattleEvent::EnemyAttackHit.raise(hit);
    BattleManager::getInstance()->sendEnemyAttackAvatar(hit);
}

// Shows a motion from the delegate and schedules its cues. `Nothing` leaves the running animation
// alone, so callers can pass on a refused action without a test of their own.
void EnemyLogic::_playMotion(const Motion& motion)
{
    if (motion.state == EnemyMotionDelegate::Nothing)
        return;
    // True for the attack, wind-up, hold and return ids, which all lie between 0 and 401. A
    // pending speed stays pending during these and is taken over by the next waiting, damage,
    // stun, death or entrance motion.
    const bool isPartOfAttack = motion.state > EnemyMotionDelegate::Wait && motion.state < EnemyMotionDelegate::Damage;
    if (_pendingBuffDebuffSpeed && !isPartOfAttack) {
        // At speed 0 no motion would ever end.
        _buffDebuffSpeed = *_pendingBuffDebuffSpeed > 0 ? *_pendingBuffDebuffSpeed : 1;
        _pendingBuffDebuffSpeed.reset();
    }
    // `timeScale` is a length, not a speed, hence the division. With both speeds at 1, a motion
    // that must last twice as long plays at 0.5.
    _view->playMotion(motion.name, _conditionSpeed * _buffDebuffSpeed / motion.timeScale);
    _setEffectEvent(motion);
}

void EnemyLogic::_setEffectEvent(const Motion& motion)
{
    const auto rowId = _record.effectIdMap.find(motion.state);
    // Outside the fight motions play without cues, as do motions for which the record names no
    // row.
    if (_state != State::Battle || rowId == _record.effectIdMap.end())
        return;
    Model::Dto::MonsterEffectDto row;
    bool isNewest = false;
    Model::MonsterEffectsModel::getInstance()->GetMonsterEffectAtIndex(rowId->second, isNewest, row);

    // Of a healing motion's row only the frame of the first entry counts. Its own effects, flash
    // and shake are left out in favour of the heal effect.
    if (motion.heal) {
        if (!row.effects.empty())
            _scheduleCue(HealTag, row.effects.front().event, [this] { _playHealEffect(); });
        return;
    }
    for (const auto& cues : row.effects) {
        // A negative frame means no cue here. Without this test `_scheduleCue` would raise it to 0
        // and play the cue at once.
        if (cues.event >= 0)
            _scheduleCues(cues, motion);
    }
}

void EnemyLogic::_scheduleCues(const Model::Dto::MonsterEffectEffectDto& cues, const Motion& motion)
{
    for (const auto& effect : cues.play)
        _scheduleEffect(cues.event, effect, motion);
    if (cues.flash) {
        // The values are copied because the row is a local of `_setEffectEvent` and is gone when
        // the cue fires. The same holds for the shake.
        _scheduleCue(FlashTag, cues.event, [flash = *cues.flash] {
            battleStage().flash({uint8_t(flash.r), uint8_t(flash.g), uint8_t(flash.b)}, flash.frame, flash.alpha);
        });
    }
    if (cues.shake) {
        _scheduleCue(ShakeTag, cues.event,
                     [shake = *cues.shake] { battleStage().shake(shake.type, shake.intensity, shake.frame); });
    }
}

void EnemyLogic::_scheduleEffect(int frame, const Model::Dto::MonsterEffectEffectPlayDto& effect, const Motion& motion)
{
    enum { AtPoint = 1, AtBone = 2 };
    constexpr int followsMotion = 1;

    Vec2 point{0};
    if (effect.pos_type == AtPoint)
        point = {effect.pos.x, effect.pos.y};
    else if (effect.pos_type == AtBone)
        point = _view->getSpineBonePosition(effect.bone_name);
    const float timeScale = effect.speedType == followsMotion ? motion.timeScale : 1;
    const SEList sound = _getMonsterEffectSE(_record.attribution, effect.se_type);

    for (const CueStage& stage : stagesOf(effect.layer, motion, _targets)) {
        // A cut-out needs a pool and particles need a player. A stage that lacks the right one is
        // skipped, and its sound with it.
        const bool isCutOut = effect.type == EnemyEffectType::CutOut && stage.pool;
        if (!isCutOut && !(effect.type == EnemyEffectType::Particles && stage.player))
            continue;
        // Capturing by value copies the stage out of the temporary list. The sound belongs to the
        // stage's step, so an effect on three hunters asks for it three times.
        _scheduleCue(stage.tag, frame, [=, name = effect.anime_name, size = effect.size] {
            if (isCutOut) {
                stage.pool->playEffectOnce(stage.pool->getAnimeKey() + "/" + name, point, size, 1 / timeScale);
            } else {
                // A player needs its anchor added to the point, whereas a pool is given the bare
                // point.
                stage.player->playEffectOnce(name, point + stage.anchor);
                stage.player->setPlaybackRate(name, timeScale);
                stage.player->setScale(name, size);
            }
            SoundController::getInstance()->PlaySE(sound);
        });
    }
}

void EnemyLogic::_scheduleCue(int tag, int frame, std::function<void()> cue)
{
    // Cues follow the stretch of the attack and the speed of the condition. Frame 30 with a time
    // scale of 2 and a condition speed of 1.5 fires after 40 frames' time. A negative frame, which
    // the heal cue can still bring, counts as 0.
    const float seconds = std::max(frame, 0) / FramesPerSecond * _attackTimeScale / _conditionSpeed;
    director().getRunningScene()->runAction(act::tagged(tag, _whileFighting(seconds, std::move(cue))));
}

IntervalAction* EnemyLogic::_whileFighting(float seconds, std::function<void()> step)
{
    // State and condition are read when the delay ends, not when the step is made. Rage and
    // cool-down let the step through. The action does nothing until the caller runs it.
    return act::sequence({act::delay(seconds), act::call(weakly(this, [this, step = std::move(step)] {
                              if (_state == State::Battle && _condition != Condition::Stun)
                                  step();
                          }))});
}

void EnemyLogic::_stopAllAttackAndEffectEvent()
{
    Scene* scene = director().getRunningScene();
    // This timer was started by the delegate. Left running, it would start the attack after its
    // wind-up had been cancelled.
    scene->stopActionsByTag(EnemyMotionDelegate::WaitEndTag);
    for (const Tag tag : {HitsTag, StageFrontTag, MonsterFrontTag, MonsterBackTag, FlashTag, ShakeTag, HealTag})
        scene->stopActionsByTag(tag);
    // The hunters' tags are made from positions, so they need a loop: with three players joined it
    // clears 3100 to 3102.
    for (int position = 0; position < BattleManager::getInstance()->getJoinedPlayerNum(); ++position)
        scene->stopActionsByTag(FirstHunterTag + position);
}

void EnemyLogic::_playHealEffect()
{
    _view->showHealEffect();
    SoundController::getInstance()->PlaySE(SEList::Heal);
}

} // namespace QVN
