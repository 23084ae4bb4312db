/*
 * Turns a monster's attacks, stuns, damage, entrance and death into short queues of motions and
 * hands these out one at a time. The play operations end in `_start`, which replaces the queue and
 * returns its first motion; after that, `spineAnimationEndCallback` gives out the next one
 * whenever an animation has ended, and falls back to waiting. An attack comes in two parts:
 * `playWaitMotion` queues the wind-up and starts a timer, and the callback of that timer is the
 * caller's chance to ask for `playAttackMotion`. Lengths come from the master tables, as the ratio
 * of the wanted frames to the drawn ones.
 */
#include "game/features/battle/logic/EnemyMotionDelegate.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/model/tables/master/MonsterBonesModel.h"
#include "game/model/tables/master/MonsterSkillsModel.h"
#include "game/records/masters/MasterFrames.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

using namespace engine;

namespace QVN {
namespace {

using Motion = EnemyMotionDelegate::EnemyMotionData;

Motion motionOf(int state, float timeScale = 1)
{
    return {.state = state, .name = EnemyMotionDelegate::returnMotionStateString(state), .timeScale = timeScale};
}

// Switches off the four cue layers but leaves `heal` as it is, so a healing motion keeps its one
// cue.
Motion withoutCues(Motion motion)
{
    motion.frontEffects = motion.targetEffects = motion.enemyFrontEffects = motion.enemyBackEffects = false;
    return motion;
}

/// Stretches an animation of `drawn` frames over `wanted` frames. Without either, it keeps its own length.
float stretch(unsigned wanted, unsigned drawn)
{
    // 45 wanted frames for 30 drawn ones give 1.5. The cast keeps the division from being cut to a
    // whole number.
    return wanted > 0 && drawn > 0 ? float(wanted) / drawn : 1;
}

/// The lengths of the current monster's animations for one attack motion; all 0 when they are unknown.
Model::Dto::MonsterBoneFramesDto boneFramesOf(unsigned motionId)
{
    // The monster is looked up through the quest's current wave, not passed in. When no row is
    // known, the zero lengths make `stretch` return 1 and the motion keeps its drawn length.
    const auto* quest = QuestDataManager::getInstance();
    const EnemyDtoData* enemy = quest->findEnemiesDtoData(quest->getCurrentWave());
    Model::Dto::MonsterBoneDto bone;
    bool isNewest = false;
    if (enemy && enemy->boneIdMap.contains(motionId))
        Model::MonsterBonesModel::getInstance()->GetMonsterBoneDtoAtIndex(enemy->boneIdMap.at(motionId), isNewest,
                                                                          bone);
    else
        logWarning(format("The monster has no timing for attack motion %u", motionId));
    return bone.frames;
}

// Targets 1 to 4 are hunters, 5 to 9 the monster itself. An attack on target 2 keeps its cues; a
// heal on target 2 has none; a heal on target 6 has only the heal cue.
Motion attackMotionOf(const Model::Dto::MonsterSkillMultipleHitsDto& hit, unsigned drawnFrames)
{
    const bool onHunters = hit.hit_target >= 1 && hit.hit_target <= 4;
    const bool onItself = hit.hit_target >= 5 && hit.hit_target <= 9;
    const bool heals = hit.category == SkillCategory::Heal;
    const bool hasKnownCategory = hit.category >= SkillCategory::Attack && hit.category <= SkillCategory::Heal;

    Motion motion = motionOf(hit.motion_id, stretch(hit.attack, drawnFrames));
    motion.heal = onItself && heals;
    return (onHunters && heals) || (onItself && hasKnownCategory) ? withoutCues(motion) : motion;
}

} // namespace

std::string returnAttackAnimation(int number, const std::string& suffix)
{
    return "attack_" + std::to_string(number) + "_" + suffix;
}

// The phases are tried first, by range: 3 gives "attack_3_attack" and 203 gives "attack_3_loop".
// An unknown state gives an empty name, which `playAnimationImmediately` does not announce.
std::string EnemyMotionDelegate::returnMotionStateString(int state)
{
    constexpr std::pair<EnemyMotionState, const char*> phases[] = {
        {AttackBase, "attack"}, {WindUpBase, "wait"}, {HoldBase, "loop"}, {ReturnBase, "back"}};
    for (const auto& [base, suffix] : phases) {
        if (isPhase(state, base))
            return returnAttackAnimation(state - base, suffix);
    }
    switch (state) {
    case Wait: return "wait";
    case Damage: return "damage";
    case StunStart: return "piyopiyo_1";
    case StunLoop: return "piyopiyo_2";
    case StunEnd: return "piyopiyo_3";
    case Die: return "die";
    case Enter: return "enter";
    default: return "";
    }
}

// `out` may have been filled even when this returns false, so use it only after true. The test for
// hits lets `playWaitMotion` read the first one without a check.
bool EnemyMotionDelegate::findSkill(int actionId, Model::Dto::MonsterSkillDto& out) const
{
    const auto row = _skillMotionMap.find(actionId);
    bool isNewest = false;
    if (row != _skillMotionMap.end() &&
        Model::MonsterSkillsModel::getInstance()->GetMonsterSkillDto(row->second, isNewest, out) &&
        !out.multiple_hits.empty())
        return true;
    logWarning(format("The monster cannot play action %d", actionId));
    return false;
}

Motion EnemyMotionDelegate::spineAnimationEndCallback()
{
    // Death returns before a wait can be queued, so no motion follows it.
    if (_queue.empty() && _current.state == Die) {
        Maybe::call(_onDeathEnd);
        return motionOf(Nothing);
    }
    // With nothing queued the current motion keeps its state while "wait" plays, which is how an entrance's end is
    // seen.
    Motion next;
    if (!_queue.empty()) {
        playMotionInOrder();
        next = _current;
        // The loop queues itself again each time it starts, and so lasts until another operation
        // replaces the queue.
        if (next.state == StunLoop)
            pushBackMotionState(next);
    }
    // Keeps one motion waiting in the queue. After a damage motion the queued wait becomes current
    // and another is put behind it.
    if (_queue.empty())
        pushBackMotionState(motionOf(Wait));
    return playAnimationImmediately(next);
}

Motion EnemyMotionDelegate::initAnimation()
{
    return _start({motionOf(Wait), motionOf(Wait)});
}

Motion EnemyMotionDelegate::playBattleInitAnimation()
{
    // Nothing is queued behind the entrance, so its state stays current for one round of waiting.
    return _start({motionOf(Enter)});
}

Motion EnemyMotionDelegate::playDeathMotion()
{
    // Has to stand alone: the end of death is recognised by an empty queue, and a wait behind it
    // would hide it.
    return _start({motionOf(Die)});
}

Motion EnemyMotionDelegate::playStunAnimation(bool start)
{
    // The start repeats its loop until a call with false, or another operation, replaces the
    // queue.
    return start ? _start({motionOf(StunStart), motionOf(StunLoop)}) : _start({motionOf(StunEnd), motionOf(Wait)});
}

Motion EnemyMotionDelegate::playDamageAnimation()
{
    return _start({motionOf(Damage), motionOf(Wait)});
}

Motion EnemyMotionDelegate::playWaitMotion(int actionId, int waitFrames, int loopFrames, int loopLength,
                                           const std::function<void()>& onWaitEnd)
{
    Model::Dto::MonsterSkillDto skill;
    if (!findSkill(actionId, skill))
        return motionOf(Nothing);

    std::deque<Motion> motions;
    // When the first hit has no attack number from 1 to 7, the list stays empty. `_start` then
    // returns `Nothing`, but the timer below still runs and the attack can follow.
    if (const int number = skill.multiple_hits.front().motion_id; isPhase(number, AttackBase)) {
        // Rounds up so that the holds cover the wanted time: 100 frames with a loop of 30 give 4
        // rounds. The first test also prevents a division by zero.
        const int holds = loopLength > 0 && loopFrames > loopLength ? loopFrames / loopLength + 1 : 1;
        motions.assign(holds, motionOf(HoldBase + number));
        motions.push_front(motionOf(WindUpBase + number, stretch(skill.motions.wait, boneFramesOf(number).wait)));
    }

    _onWaitEnd = onWaitEnd;
    IntervalAction* timer = act::sequence({act::delay(waitFrames / Model::Dto::MasterFramesPerSecond),
                                           act::call(weakly(this, [this] { Maybe::call(_onWaitEnd); }))});
    director().getRunningScene()->runAction(act::tagged(WaitEndTag, timer));
    return _start(std::move(motions));
}

Motion EnemyMotionDelegate::playAttackMotion(int actionId)
{
    Model::Dto::MonsterSkillDto skill;
    if (!findSkill(actionId, skill))
        return motionOf(Nothing);

    std::deque<Motion> motions;
    for (const auto& hit : skill.multiple_hits) {
        // A hit outside the attack numbers gets no motion of its own.
        if (!isPhase(hit.motion_id, AttackBase))
            continue;
        const auto drawn = boneFramesOf(hit.motion_id);
        motions.push_back(attackMotionOf(hit, drawn.attack));
        // Hits with motions 2 and 3, of which only the second has return frames, queue 2, 3 and
        // 303. The return plays no cues.
        if (hit.back > 0)
            motions.push_back(withoutCues(motionOf(ReturnBase + hit.motion_id, stretch(hit.back, drawn.back))));
    }
    return _start(std::move(motions));
}

Motion EnemyMotionDelegate::_start(std::deque<Motion> motions)
{
    // An empty list must leave before the queue is cleared, so that the running motions go on.
    if (motions.empty())
        return motionOf(Nothing);
    clearMotionStates();
    for (const Motion& motion : motions)
        pushBackMotionState(motion);
    playMotionInOrder();
    return playAnimationImmediately(_current);
}

// The queue must not be empty; both callers test that first.
void EnemyMotionDelegate::playMotionInOrder()
{
    _current = std::move(_queue.front());
    _queue.pop_front();
}

Motion EnemyMotionDelegate::playAnimationImmediately(Motion motion) const
{
    // Nothing is played here. The listener is told, and the motion goes back to the caller. Each
    // round of the stun loop is announced anew.
    if (motion.state != Wait && !motion.name.empty())
        Maybe::call(_onAnimationChanged, motion.state);
    return motion;
}

} // namespace QVN
