/*
 * Plays a hunter by two timed plans, one that chains attacks and skills and one that raises and
 * lowers the guard. Each step of the first schedules the next, and a chain ends in a pause that
 * leads to a new choice. A stun, a stagger or a change of guard drops the chain and starts from
 * such a pause again.
 */
#include "server/rooms/battle/HelperBrain.h"

namespace server::rooms {

using namespace QVN::Photon;
namespace Status = QVN::BuffDebuff;

namespace {

constexpr float kShortestBreath = 0.6f;
constexpr float kLongestBreath = 1.6f;
constexpr float kShortestSkillPause = 8;
constexpr float kLongestSkillPause = 22;
constexpr uint32_t kHighestCharge = 2;

constexpr float kGuardChance = 0.65f;
constexpr float kJustGuardChance = 0.25f;
constexpr float kGuardMargin = 0.4f;
constexpr float kStaggerSeconds = 1;

} // namespace

HelperBrain::HelperBrain(Arena& arena, Hunter& hunter)
    : _arena(arena), _hunter(hunter), _weapon(arena.weaponOf(hunter)), _skill(arena.skillOf(hunter)),
      _untilSkill(arena.dice.between(kShortestSkillPause, kLongestSkillPause))
{
}

void HelperBrain::restart()
{
    _defence.clear();
    _setGuard(false);
    _pause(_arena.dice.between(kShortestBreath, kLongestBreath));
}

void HelperBrain::update(float dt)
{
    if (!_hunter.isAlive())
        return;
    if (_hunter.isStunned()) {
        // This runs again on each update of a stun, so the breath before the next attack counts
        // from the stun's end.
        restart();
        return;
    }
    _untilSkill -= dt;
    _defence.update(dt);
    // A raised guard holds the offence's clock still, while the wait for the next skill runs on.
    if (!_isGuarding)
        _offence.update(dt * _hunter.factor(Status::SpeedUp, Status::SpeedDown));
}

void HelperBrain::_pause(float seconds)
{
    if (_hunter.isCharging && _hunter.isAlive())
        _arena.showSkillMotion(_hunter, HunterSkillAnimationType::ChargeCancel);
    _offence.clear();
    _offence.after(seconds, [this] { _act(); });
}

void HelperBrain::_act()
{
    if (!_weapon)
        return;
    // A skill that is due while sealed stays due: the hunter attacks until a later choice finds
    // the seal gone.
    if (_untilSkill <= 0 && _skill && _skill->max_charge > 0 && !_hunter.has(Status::SkillSeal)) {
        _arena.showSkillMotion(_hunter, HunterSkillAnimationType::ChargeStart);
        _charge(0, int(std::min(_skill->max_charge, kHighestCharge)));
    } else {
        _attack(1);
    }
}

void HelperBrain::_attack(int step)
{
    // Steps count from 1, so with three attacks step 4 ends the chain. A seal that comes midway
    // ends it at the next step.
    if (step > std::ssize(_weapon->motions.attacks) || _hunter.has(Status::AttackSeal)) {
        _pause(_arena.dice.between(kShortestBreath, kLongestBreath));
        return;
    }
    const auto& timing = _weapon->motions.attacks[step - 1].detection;
    _arena.tellByte<Receive::HunterAttackStart>(_hunter.player, step);
    _offence.after(secondsOf(timing.start), [=, this] { _arena.strike(_hunter, step, kFullStamina); });
    _offence.after(secondsOf(std::max(timing.start, timing.end)), [=, this] { _attack(step + 1); });
}

void HelperBrain::_charge(int reached, int wanted)
{
    // For a wanted level of 2, level 0 only waits, 1 is told and waits, and 2 releases at once.
    // The charge speed is read anew for each level.
    if (reached == wanted) {
        _release(reached);
        return;
    }
    if (reached > 0)
        _arena.tellByte<Receive::HunterSkillChargeLevel>(_hunter.player, reached);
    const float speed = _hunter.factor(Status::ChargeSpeedUp, Status::ChargeSpeedDown);
    _offence.after(secondsOf(_skill->charge_frame) / speed, [=, this] { _charge(reached + 1, wanted); });
}

void HelperBrain::_release(int level)
{
    const auto dealsDamage = [](const auto& hit) { return hit.category == HitCategory::Damage; };
    const auto& motions = _weapon->motions.skill;
    const auto& timing =
        (std::ranges::any_of(_skill->multiple_hits, dealsDamage) ? motions.attack : motions.support).detection;
    _untilSkill = _arena.dice.between(kShortestSkillPause, kLongestSkillPause);
    _arena.showSkillMotion(_hunter, HunterSkillAnimationType::Release);
    _offence.after(secondsOf(timing.start), [=, this] { _arena.useSkill(_hunter, level); });
    _offence.after(secondsOf(std::max(timing.start, timing.end)), [this] { _pause(kShortestBreath); });
}

void HelperBrain::warn(float first, float last)
{
    // A failed roll leaves an earlier guard plan standing, while a new plan replaces it. For hits
    // from 1 to 2 seconds away the guard is up from 0.6 to 2.4.
    if (!_arena.dice.chance(kGuardChance))
        return;
    _defence.clear();
    _defence.after(first - kGuardMargin, [this] { _setGuard(true); });
    _defence.after(last + kGuardMargin, [this] { _setGuard(false); });
}

void HelperBrain::_setGuard(bool raised)
{
    if (_isGuarding == raised)
        return;
    _isGuarding = raised;
    _pause(kShortestBreath);
    if (_hunter.isAlive())
        _arena.tellByte<Receive::HunterDefenceAnime>(_hunter.player, raised ? GuardMotion::Up : GuardMotion::Down);
}

void HelperBrain::takeHit(const IncomingHit& hit)
{
    // A barrier spares an unguarded hunter the stagger, so its chain goes on, but the hit is still
    // passed on as unguarded.
    int result = GuardResult::Hit;
    if (_isGuarding)
        result = _arena.dice.chance(kJustGuardChance) ? GuardResult::JustGuarded : GuardResult::Guarded;
    else if (!_hunter.has(Status::Barrier))
        _pause(kStaggerSeconds);
    _arena.takeHit(hit, result, kFullStamina);
}

} // namespace server::rooms
