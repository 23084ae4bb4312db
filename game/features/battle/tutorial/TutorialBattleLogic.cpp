/*
 * Runs the tutorial's battle locally: the `send...` methods take what the hunters do, work out the
 * result, apply it to the models and answer through the listeners. The script sets the pace. A
 * tap, a timer or the awaited action moves it on through `_advance`, and `_onStateChanged` sets up
 * buttons, attacks and timers for the new state. The timers belong to the running scene and stop
 * with it, while the battle's counter has its own switch, `_counting`. `init` has to come before
 * the first advance, since it connects the script, the monster and the partners.
 */
#include "game/features/battle/tutorial/TutorialBattleLogic.h"

#include "game/base/Maybe.h"
#include "game/base/Random.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/WeaponDataCalculator.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/features/battle/logic/stage/EnemyEffectViewManager.h"
#include "game/model/contexts/HunterContext.h"
#include "game/realtime/BattleModels.h"
#include "game/render/effects/EffectPlayer.h"
#include "platform/engine/core/Log.h"

namespace QVN {
namespace {

using namespace Photon;
using namespace ViewModel::TutorialBattleState;
using HunterDiff = Model::Entity::BattleHunterEntityDiff;
using MonsterDiff = Model::Entity::BattleMonsterEntityDiff;
using Utils::randIntInRange;

// Goes into the damage of every position, so apart from the weapon type a hunter's equipment does
// not count.
constexpr int AttackPower = 30;
constexpr int GuardStamina = 20;
// `init` numbers the partners from here up; `_closeBurst` names only this one.
constexpr int PartnerPosition = 1;
constexpr const char* TargetMarker = "effect/target_front_right";

Model::BattleHunterModel& hunters()
{
    return *Model::BattleHunterModel::getInstance();
}

Model::BattleMonsterModel& monsters()
{
    return *Model::BattleMonsterModel::getInstance();
}

int monsterId()
{
    return QuestDataManager::getInstance()->getEnemyDtoData().monsterId;
}

MonsterDiff damageMonster(int damage)
{
    // `hp` in a diff is a change, so 1240 damage becomes -1240. The same diff is returned for the
    // listener's record.
    const MonsterDiff diff{.hp = -damage};
    monsters().updateMonsterEntityWithDiff(monsterId(), diff);
    return diff;
}

BurstData burstResult(int burstAttackId, std::vector<int> participants, int damage)
{
    BurstData result{.burstAttackId = burstAttackId, .participants = std::move(participants)};
    // Not through `_strikeMonster`: the burst still does its damage when the monster is low on HP.
    const MonsterDiff diff = damageMonster(damage);
    if (const auto* monster = monsters().getByMonsterId(monsterId()))
        result.monster = *monster;
    // Set after the copy, which would overwrite it. It is reported even if the monster is not
    // found.
    result.monster.diff = diff;
    return result;
}

/// What the monster's hit does to the own hunter. Its heavy attack is what fills the burst gauge.
HunterDiff hitOnOwnHunter(int actionId, int guardResult)
{
    // Any action but the normal attack counts as heavy.
    const bool isHeavy = actionId != TutorialEnemyLogic::NormalAttack;
    HunterDiff diff;
    if (guardResult == GuardResult::Hit)
        diff.hp = isHeavy ? -randIntInRange(600, 700) : -randIntInRange(90, 110);
    else if (guardResult == GuardResult::Guarded)
        diff.hp = isHeavy ? -randIntInRange(250, 350) : -randIntInRange(35, 45);
    else if (guardResult == GuardResult::JustGuarded)
        diff.hp = 0;
    // Independent of the guard: a heavy hit that is just guarded costs 0 HP and still fills the
    // gauge.
    if (isHeavy)
        diff.special = kFullBurstGauge;
    return diff;
}

/// Whether each button may be pressed. One that is left out stays as it is.
struct Buttons {
    std::optional<bool> attack, guard, skill, burst;
};

/// The HUD is kept locked, so that the hunter's logic cannot undo this.
void allow(const Buttons& buttons)
{
    BattleHud& hud = battleHud();
    // The lock is lifted for these calls alone and set again at the end, whichever buttons were
    // given.
    hud.setButtonDisable(false);
    // The HUD asks whether to disable, so the value is inverted: `.attack = true` calls
    // `disableAttackButton(false)`.
    if (buttons.attack)
        hud.disableAttackButton(!*buttons.attack);
    if (buttons.guard)
        hud.disableDefenseButton(!*buttons.guard);
    if (buttons.skill)
        hud.disableSkillButton(!*buttons.skill);
    if (buttons.burst)
        hud.disableBurstButton(!*buttons.burst);
    hud.setButtonDisable(true);
}

BishamonEffectPlayer& markerPlayer()
{
    // The player has to be registered with the manager before the guard lesson, which pauses and
    // resumes the marker.
    return *EnemyEffectViewManager::getInstance()->getEnemyEffectLayerBishamonPlayer();
}

} // namespace

void TutorialBattleLogic::init()
{
    _script.setOnStateChanged([this](unsigned state) { _onStateChanged(state); });
    // The monster and the partners get their own copies of these listeners, so both must be set
    // before `init`; a later change does not reach them.
    _monster.setAttackStartCallback(enemyAttackStartListener);
    for (int position = PartnerPosition; position < getJoinedPlayerNum(); ++position) {
        _partners[position].initWithPositionNo(position);
        _partners[position].setBurstAttackJoinCallback(burstListener);
    }
}

void TutorialBattleLogic::run(float dt)
{
    if (!_counting)
        return;
    _elapsed += dt;
    // With `_seconds` at 3, reaching 3.0 reports 4 and the next report waits for 4.0. One call
    // reports at most once, so after a long frame the count catches up over the following calls.
    if (_elapsed >= static_cast<float>(_seconds))
        elapsedTimeListener({OwnPosition, ++_seconds});
}

int TutorialBattleLogic::getJoinedPlayerNum()
{
    return static_cast<int>(Model::HunterContext::getInstance()->getHunters().size());
}

// The fight

bool TutorialBattleLogic::isMonster10PercentHP()
{
    const auto* monster = monsters().getByMonsterId(monsterId());
    // A missing monster or a `maxHp` of 0 counts as low. Both are tested first, which keeps the
    // division from being by zero.
    return !monster || monster->maxHp == 0 || static_cast<float>(monster->hp) / monster->maxHp < 0.03f;
}

MonsterDiff TutorialBattleLogic::_strikeMonster(int damage)
{
    // Once the monster is low, weapons and skills do 0 damage, which leaves the rest to the burst.
    // The check looks at the HP before the hit, and the listener still gets a diff.
    return damageMonster(isMonster10PercentHP() ? 0 : damage);
}

void TutorialBattleLogic::sendHunterAttackSuccess(int position, int state, int stamina)
{
    const WeaponType weapon = QuestDataManager::getInstance()->getAvatarGameData(position)->weaponType;
    const float damage = WeaponDataCalculator::calculateWeaponDamage(weapon, state, AttackPower);
    const float staminaLeft = WeaponDataCalculator::calculateStamina(weapon, state, static_cast<float>(stamina));
    // `_combo` is one count for all hunters. It is raised before it is reported, so the first hit
    // after a reset reports 1; a monster's hit on any hunter resets it, even a guarded one.
    hunterAttackSuccessListener({.positionNo = position,
                                 .motion = state,
                                 .comboCount = ++_combo,
                                 .comboRatio = 1,
                                 .monsterDiff = _strikeMonster(static_cast<int>(damage)),
                                 .stamina = static_cast<int>(staminaLeft)});
}

void TutorialBattleLogic::sendHunterDefenceCheck(int position, int actionId, int guardResult, int stamina, int hitIndex)
{
    if (position == OwnPosition) {
        _combo = 0;
        const HunterDiff diff = hitOnOwnHunter(actionId, guardResult);
        // Only an ordinary guard costs stamina: 50 becomes 30, while a just guard or an open hit
        // leaves 50.
        if (guardResult == GuardResult::Guarded)
            stamina -= GuardStamina;
        // The model is updated before the listener runs, so a listener that reads it finds the hit
        // applied.
        hunters().updateHunterEntityWithDiff(OwnPosition, diff);
        hunterDamageListener({OwnPosition, guardResult, stamina, actionId, hitIndex, _combo, diff});
    }
    // Whatever the guard's result, the wait is over.
    _advanceFrom(AwaitGuard);
}

void TutorialBattleLogic::sendEnemyAttackAvatar(const EnemyAttackInfo& hit)
{
    for (const int position : hit.targets) {
        // The own hunter's hit is settled in `sendHunterDefenceCheck`; handling it here too would
        // apply it twice.
        if (position == OwnPosition)
            continue;
        _combo = 0;
        // Partners lose no HP, but a heavy attack fills their gauge as it does the own hunter's.
        const HunterDiff diff{.hp = 0,
                              .special = hit.actionId == TutorialEnemyLogic::NormalAttack ? 0 : kFullBurstGauge};
        hunters().updateHunterEntityWithDiff(position, diff);
        hunterDamageListener({position, GuardResult::Hit, 0, hit.actionId, hit.hitIndex, _combo, diff});
    }
}

void TutorialBattleLogic::sendHunterSkillStart(int position, int skillLevel)
{
    const AvatarGameData* hunter =
        position == OwnPosition ? QuestDataManager::getInstance()->getAvatarGameData(OwnPosition) : nullptr;
    if (hunter && hunter->skillHitCategories.empty()) {
        // A skill row without hits: what it would do is unknown, so it does nothing.
        engine::logError(engine::format("Skill %u has no hits", hunter->skillId));
    } else if (hunter) {
        // At level 2, draws of 75 and 35 give 75 + 2 * 2 * 35 / 5 = 103. The division comes last
        // and drops the remainder: at level 1 a draw of 33 adds 6.
        const int damage = randIntInRange(70, 80) + skillLevel * skillLevel * randIntInRange(30, 40) / 5;
        hunterSkillResultListener({.positionNo = OwnPosition,
                                   .skillId = static_cast<int>(hunter->skillId),
                                   .category = hunter->skillHitCategories.front(),
                                   .monsterDiff = _strikeMonster(damage)});
    }
    // Outside the branches above, so that a skill without a result cannot hold up the tutorial.
    _advanceFrom(AwaitSkill);
}

void TutorialBattleLogic::sendChatMessage(int position, const std::string& text)
{
    chatMessageListener({position, hunters().getPlayerIdByRoomPositionNo(position), text});
}

void TutorialBattleLogic::_hunterAttackStart(int position, int state)
{
    hunterAttackStartListener({position, state});
}

void TutorialBattleLogic::_guestStartAttack()
{
    for (auto& [position, partner] : _partners)
        _hunterAttackStart(position, partner.startAttackMotion());
}

// The burst

void TutorialBattleLogic::sendBurstRequest(int position, int kind)
{
    // Requests for other positions are ignored, as the partners join on their own timers.
    if (position == OwnPosition && kind == BurstRequest::Join)
        _startBurst();
    else if (position == OwnPosition && kind == BurstRequest::Finish)
        _endBurst();
}

void TutorialBattleLogic::_startBurst()
{
    burstListener({.phase = BurstPhase::Start,
                   .joined = {OwnPosition},
                   .remainingSeconds = TutorialAvatarGuestLogic::BurstJoinSeconds});
    afterSceneTime(1, [this] {
        for (auto& [position, partner] : _partners)
            partner.startBurstAttackJoin();
    });
    // Counted from the start, like the timer above. The first partner is told at 1 s and joins 1.0
    // s later, so its cut-in starts half a second before the burst closes.
    afterSceneTime(2.5f, [this] { _closeBurst(); });
}

void TutorialBattleLogic::_closeBurst()
{
    constexpr int fireBurst = 1, fireLink = 25;
    // A braced list is evaluated from left to right, so the partner's damage, the own and the
    // link's are applied in this order, and each result copies the monster after its own hit.
    burstListener(
        {.phase = BurstPhase::Attack,
         .joined = {PartnerPosition, OwnPosition},
         .key3 = 3,
         .bursts = {burstResult(fireBurst, {PartnerPosition}, 89270), burstResult(fireBurst, {OwnPosition}, 1240),
                    burstResult(fireLink, {OwnPosition, PartnerPosition}, 758240)}});
}

void TutorialBattleLogic::_endBurst()
{
    burstListener({.phase = BurstPhase::End});
    // The gauge is emptied by taking off the full amount, for every hunter and not just those who
    // joined.
    for (int position = 0; position < getJoinedPlayerNum(); ++position)
        hunters().updateHunterEntityWithDiff(position, {.special = -kFullBurstGauge});
    // Moves on from whatever state is current, so a burst must be finished only once.
    _advance();
}

// The script

void TutorialBattleLogic::sendQuestReady()
{
    _advanceAfter(1);
    _counting = true;
}

void TutorialBattleLogic::tappedScreen()
{
    if (_touchEnabled)
        _advance();
}

void TutorialBattleLogic::_advance()
{
    _script.moveToNextState();
    tutorialViewUpdateListener(_script.getCurrentStateData());
}

void TutorialBattleLogic::_advanceFrom(unsigned state)
{
    // Drops late or repeated reports: a second guard during `PractiseGuard` does not skip a step.
    if (_script.getCurrentState() == state)
        _advance();
}

void TutorialBattleLogic::_advanceAfter(float seconds)
{
    // The state is not checked when the time is up. A state that uses this must not be left in
    // another way meanwhile, or the script moves twice.
    afterSceneTime(seconds, [this] { _advance(); });
}

void TutorialBattleLogic::_setTouchEnable(bool enabled)
{
    _touchEnabled = enabled;
    tutorialNextArrowListener(enabled);
}

void TutorialBattleLogic::_freezeMidAttack()
{
    // The script moves on first, then the scene stops. No scene timer can fire from here on;
    // `AwaitGuard` resumes both the scene and the marker.
    _advance();
    _monster.pauseAttackMotion();
    markerPlayer().pause(TargetMarker);
}

void TutorialBattleLogic::_onStateChanged(unsigned state)
{
    switch (state) {
    case MeetMonster:
    case BeWary:
    case TakeCare:
    case GettingUsedToIt:
    case PowerAwakens:
    case ExplainBurst: _setTouchEnable(true); break;
    case ExplainAttack:
        questReadyListener(1);
        _counting = true;
        _setTouchEnable(true);
        allow({.attack = true});
        battleHud().setAttackButtonEmission(true);
        break;
    case AwaitAttack: battleHud().setAttackButtonEmission(false); break;
    case PractiseAttack: _advanceAfter(5); break;
    case MonsterWindsUp:
        _monster.playNormalAttackMotion();
        afterSceneTime(0.5f, [this] { _freezeMidAttack(); });
        break;
    case ExplainGuard:
        // The counter is driven by `run` and not by the scene's actions, so it is stopped
        // separately while the scene is held.
        _counting = false;
        _setTouchEnable(true);
        allow({.attack = false, .guard = true});
        break;
    case AwaitGuard:
        _monster.restartAttackMotion();
        _counting = true;
        markerPlayer().resume(TargetMarker);
        // Comes 4 s later whatever the state is by then. If the guard is settled after 1 s,
        // practice runs from 1 s to 7 s and this attack falls within it.
        afterSceneTime(4, [this] { _monster.playNormalAttackMotion(); });
        break;
    case PractiseGuard:
        allow({.attack = true});
        // The timer alone ends the practice; a tap as well would move the script two steps.
        _setTouchEnable(false);
        _advanceAfter(6);
        break;
    case ExplainSkill:
        _setTouchEnable(true);
        allow({.attack = false, .guard = false, .skill = true});
        battleHud().setSkillButtonEmission(true);
        break;
    case AwaitSkill: battleHud().setSkillButtonEmission(false); break;
    case PractiseSkill:
        allow({.attack = true, .guard = true});
        _advanceAfter(5);
        break;
    case MonsterHitsAll:
        battleHud().setBurstButtonRootEnable(false);
        // As a heavy attack it fills the burst gauges, which the burst lesson needs. The delay
        // leaves time for its hits to land.
        _monster.playWholeAttackMotion();
        _advanceAfter(4);
        break;
    case AwaitBurst:
    case Victory:
        // Both states close the other buttons; `AwaitBurst` opens the burst button and `Victory`
        // closes it.
        allow({.attack = false, .guard = false, .skill = false, .burst = state == AwaitBurst});
        battleHud().setBurstButtonRootEnable(true);
        if (state == Victory)
            afterSceneTime(4, [this] {
                _advance();
                questEndListener({.positionNo = OwnPosition, .endState = EndState::Cleared});
                _counting = false;
            });
        break;
    // The listener is copied when this state begins, so it must be set by then.
    case Closing: afterSceneTime(2.5f, tutorialModalListener); break;
    default: break;
    }
}

} // namespace QVN
