#include "server/rooms/battle/Pace.h"

#include "game/records/RoomProtocol.h"

#include <cmath>
#include <utility>

namespace server::rooms {
namespace {

using QVN::Photon::kFullStamina;
namespace GuardResult = QVN::Photon::GuardResult;

/// A skill without a charge time fills a level in each frame.
constexpr float kShortestChargeLevelSeconds = 1 / Dto::MasterFramesPerSecond;

} // namespace

Reel reelOf(uint32_t hitMotion)
{
    // The game throws the hunter down for the large kind and plays the plain reel for any other but none.
    constexpr uint32_t kNone = 0;
    constexpr uint32_t kLarge = 2;
    return hitMotion == kNone ? Reel::None : hitMotion == kLarge ? Reel::Large : Reel::Small;
}

Pace::Pace(const Dto::WeaponTypeDto* weapon, const Dto::SkillDto* skill)
    : _weapon(weapon), _skill(skill), _stamina(float(kFullStamina))
{
}

const Dto::WeaponTypeMotionsAttackDto* Pace::_attack(int step) const
{
    if (!_weapon || step < 1 || step > std::ssize(_weapon->motions.attacks))
        return nullptr;
    return &_weapon->motions.attacks[size_t(step - 1)];
}

float Pace::stepSeconds(int step) const
{
    const auto* attack = _attack(step);
    return attack ? secondsOf(attack->detection.end) : 0;
}

float Pace::_recoverySeconds(int step) const
{
    // The recovery is drawn in `back` frames and played at its step's speed.
    const auto* attack = _attack(step);
    if (!attack || attack->duration == 0)
        return 0;
    return secondsOf(attack->detection.back) * float(attack->detection.end) / float(attack->duration);
}

float Pace::stepHitSeconds(int step) const
{
    const auto* attack = _attack(step);
    return attack ? secondsOf(attack->detection.start) : 0;
}

const Dto::WeaponTypeMotionsSkillStepDto* Pace::_artMotion() const
{
    if (!_weapon || !_skill)
        return nullptr;
    // An art with a damaging hit plays the attack's motion, any other the support's.
    const bool attacks = std::ranges::any_of(_skill->multiple_hits, [](const Dto::SkillMultipleHitsDto& hit) {
        return hit.category == HitCategory::Damage;
    });
    return attacks ? &_weapon->motions.skill.attack : &_weapon->motions.skill.support;
}

float Pace::skillHitSeconds() const
{
    const auto* motion = _artMotion();
    return motion ? secondsOf(motion->detection.start) : 0;
}

float Pace::skillSeconds() const
{
    const auto* motion = _artMotion();
    return motion ? secondsOf(motion->detection.end) : 0;
}

float Pace::stepPower(int step) const
{
    const auto* attack = _attack(step);
    return attack ? std::max(attack->coefficient, 0.0f) : 0;
}

bool Pace::_isStepPlaying() const
{
    return _queued || (_step && !_step->cut && !_step->reeledFor && _step->played < stepSeconds(_step->number));
}

void Pace::_beginQueued()
{
    if (_queued && _queued->played >= 0 && _reeling <= 0)
        _stepBefore = std::exchange(_step, std::exchange(_queued, std::nullopt));
}

Pace::Step* Pace::_counted(const Counted& step)
{
    for (std::optional<Step>* each : {&_step, &_stepBefore}) {
        if (*each && (*each)->serial == step.serial)
            return &**each;
    }
    return nullptr;
}

bool Pace::_mayLand(const Step& step) const
{
    return !step.landed && !step.cut && !_hasHeard(step.reeledFor) &&
           step.played >= stepHitSeconds(step.number) - kLeewaySeconds;
}

void Pace::update(float dt, float motionSpeed, float chargeSpeed)
{
    _guardPresses.update(dt);
    _chargePresses.update(dt);
    const float played = dt * std::max(motionSpeed, 0.0f);
    // The reel keeps its own speed, and what waits for it plays at the hunter's once it is over.
    const float afterReel = std::max(dt - _reeling, 0.0f) * std::max(motionSpeed, 0.0f);
    _reeling = std::max(_reeling - dt, 0.0f);
    const auto age = [dt](std::optional<float>& reeledFor) {
        if (reeledFor)
            *reeledFor += dt;
    };
    if (_step) {
        _step->played += played;
        age(_step->reeledFor);
        if (_step->reeledFor || _step->played >= stepSeconds(_step->number))
            _step->over += dt;
    }
    if (_queued) {
        _queued->played += afterReel;
        _beginQueued();
    }
    _busy = std::max(_busy - afterReel, 0.0f);
    const float raising = _weapon ? secondsOf(_weapon->motions.guard.detection.whole.end) : 0;
    if (_guard) {
        // The held guard's motion keeps its own speed.
        if (_guard->up >= raising)
            _guard->raised += dt;
        // It waits for the reel in seconds, and rises at the hunter's speed.
        const float waited = std::min(dt, std::max(-_guard->up, 0.0f));
        _guard->up += waited + (dt - waited) * std::max(motionSpeed, 0.0f);
        age(_guard->justFor);
    }
    if (_charge) {
        _charge->held += dt * std::max(chargeSpeed, 0.0f);
        age(_charge->reeledFor);
        if (_hasHeard(_charge->reeledFor))
            _charge.reset();
    }
    if (_firesWhenFull && _charge && _skill && _skill->max_charge > 0 &&
        _charge->held >= chargeLevelSeconds() * float(_skill->max_charge)) {
        _charge.reset();
        _beginArt(int(_skill->max_charge));
        _release->byItself = true;
    }
    // An art's motion keeps its own speed.
    if (_release) {
        _release->played += dt;
        age(_release->reeledFor);
        if (_hasHeard(_release->reeledFor))
            _release.reset();
    }

    if (!_weapon)
        return;
    // The guard drains only once it is raised, and the player's game lowers it before it says so.
    if (_guard && _guard->up > raising + kLeewaySeconds)
        _stamina -= float(_weapon->motions.guard.stamina) * dt;
    else if (!_isStepPlaying())
        _stamina += float(_weapon->motions.recovery.stamina) * dt;
    _stamina = std::clamp(_stamina, 0.0f, float(kFullStamina));
    _exhaustedFor = _stamina > 0 ? 0 : _exhaustedFor + dt;
    // Out of stamina, the player's game lets the guard fall.
    if (_guard && _exhaustedFor > kLeewaySeconds)
        _dropGuard();
}

bool Pace::startStep(int step)
{
    const auto* attack = _attack(step);
    // A game plays one step at a time, so a press while the step before is still due to begin begins nothing.
    if (!attack || _isStunned() || _queued)
        return false;
    const bool follows = _step && !_step->cut;
    // The next step of a combo takes over as the step before ends; once that has gone into its recovery, or reeled,
    // only a new combo may begin.
    const bool goesOn = follows && step == _step->number + 1 && _step->over <= kLeewaySeconds;
    if (step != 1 && !goesOn)
        return false;
    // The step before must have played out, whether this one goes on with the combo or begins a new one, and a combo
    // that stops before its last step recovers first; a reel ends the step sooner.
    float early = 0;
    if (follows && !_step->reeledFor) {
        early = stepSeconds(_step->number) - _step->played;
        if (!goesOn && _attack(_step->number + 1))
            early += _recoverySeconds(_step->number);
    }
    // A press that comes before the price of the step before is heard is judged by the stamina before that price.
    float stamina = _stamina;
    if (_beforeLastPrice)
        stamina = std::max(stamina, *_beforeLastPrice);
    if (stamina < float(attack->stamina))
        return false;

    // A step that comes early begins when it was due: its hit counts no sooner than the pace allows, and the leeway
    // is gained once, at the hit. Until then the step before plays on.
    _queued = Step{.number = step, .serial = ++_steps, .played = -std::max({early, _busy, 0.0f})};
    _beginQueued();
    _busy = 0;
    _charge.reset();
    _beforeLastPrice.reset();
    return true;
}

std::optional<Pace::Counted> Pace::takeBegun()
{
    if (!_step || _step->shown || _step->cut || _step->reeledFor)
        return std::nullopt;
    _step->shown = true;
    return Counted{.step = _step->number, .serial = _step->serial};
}

std::optional<Pace::Landed> Pace::landStep(int step, int statedStamina)
{
    const auto* attack = _attack(step);
    if (!attack)
        return std::nullopt;
    // The game reports its hits in the order of its steps: the present step's first, then one that waits to begin.
    for (std::optional<Step>* each : {&_step, &_queued}) {
        Step* landing = *each ? &**each : nullptr;
        if (!landing || landing->number != step || !_mayLand(*landing))
            continue;
        landing->landed = true;
        _pay(statedStamina, float(attack->stamina));
        return Landed{.step = {.step = step, .serial = landing->serial}, .stamina = int(_stamina)};
    }
    return std::nullopt;
}

std::optional<int> Pace::settleStep(const Counted& step)
{
    Step* settled = _counted(step);
    const auto* attack = settled ? _attack(settled->number) : nullptr;
    if (!attack || settled->landed || settled->cut)
        return std::nullopt;
    settled->landed = true;
    _pay(kFullStamina, float(attack->stamina));
    return int(_stamina);
}

void Pace::_pay(int statedStamina, float cost)
{
    // The game states its stamina cut to a whole number, so its own lies less than a point above.
    const float stamina = std::clamp(std::min(float(statedStamina) + 0.99f, _stamina), 0.0f, float(kFullStamina));
    _beforeLastPrice = stamina;
    _stamina = std::max(stamina - cost, 0.0f);
}

int Pace::guardedHitCost() const
{
    return _weapon ? int(_weapon->motions.guard.hit_stamina) : 0;
}

int Pace::payHit(int statedStamina, int guardResult)
{
    _pay(statedStamina, guardResult == GuardResult::Guarded ? float(guardedHitCost()) : 0);
    _beforeLastPrice.reset();
    return int(_stamina);
}

bool Pace::raiseGuard()
{
    // The player's game raises no guard without stamina; it may not have heard yet that the stamina ran out. A guard
    // raised again while it is up would renew its just-guard window.
    if (_exhaustedFor > kLeewaySeconds || _guard || !_guardPresses.press())
        return false;
    // A guard cuts short whatever motion is playing, and a new combo waits until it is raised and lowered again.
    if (_step)
        _step->cut = true;
    _queued.reset();
    _charge.reset();
    _release.reset();
    _beforeLastPrice.reset();
    // The player's game raises no guard while the hunter reels: one pressed meanwhile rises once the reel is over.
    _guard = Guard{.up = -std::max(_reeling - kLeewaySeconds, 0.0f)};
    _isGuardShown = true;
    if (_weapon)
        _busy = secondsOf(_weapon->motions.guard.detection.whole.end) +
                secondsOf(_weapon->motions.guard_back.detection.whole.end);
    return true;
}

bool Pace::lowerGuard()
{
    _dropGuard();
    return std::exchange(_isGuardShown, false);
}

void Pace::_dropGuard()
{
    if (!std::exchange(_guard, std::nullopt))
        return;
    if (_weapon)
        _busy = std::max(_busy, secondsOf(_weapon->motions.guard_back.detection.whole.end));
}

bool Pace::startCharge()
{
    // The player's game begins a charge only once the motion before it is over. One begun sooner is no charge, and
    // cuts nothing short: else a step cut by it would let the next begin at once.
    if (_charge)
        return false;
    const bool stepPlays = _queued || (_isStepPlaying() && stepSeconds(_step->number) - _step->played > kLeewaySeconds);
    if (stepPlays || _busy > kLeewaySeconds || _reeling > kLeewaySeconds || _isStunned() || !_chargePresses.press())
        return false;
    if (_step)
        _step->cut = true;
    _release.reset();
    _beforeLastPrice.reset();
    _charge = Charge{};
    return true;
}

void Pace::endCharge()
{
    _charge.reset();
}

bool Pace::reachLevel(int level)
{
    if (!_charge || !_skill || level <= _charge->shownLevel || level > int(_skill->max_charge) ||
        float(level) * chargeLevelSeconds() > _charge->held + kLeewaySeconds)
        return false;
    _charge->shownLevel = level;
    return true;
}

float Pace::chargeLevelSeconds() const
{
    return _skill ? std::max(secondsOf(_skill->charge_frame), kShortestChargeLevelSeconds) : 0;
}

int Pace::release()
{
    // A charge that fired by itself may be let go before the player's game has heard: its art goes on.
    const auto charged = std::exchange(_charge, std::nullopt);
    if (!charged && _release && _release->byItself)
        return 0;
    _release.reset();
    if (!charged || !_skill || _isStunned())
        return 0;
    const int level =
        std::min(int(std::floor((charged->held + kLeewaySeconds) / chargeLevelSeconds())), int(_skill->max_charge));
    if (level < 1)
        return 0;
    _beginArt(level);
    return level;
}

void Pace::_beginArt(int level)
{
    _release = Release{.level = level};
    // No combo begins while the art plays, though a guard may cut it short.
    if (const auto* motion = _artMotion())
        _busy = std::max(_busy, secondsOf(motion->detection.end));
}

bool Pace::landSkill(int level)
{
    if (!_release || level < 1 || level > _release->level || _release->played < skillHitSeconds() - kLeewaySeconds)
        return false;
    _release.reset();
    return true;
}

void Pace::interrupt(Reel reel)
{
    // What the player's game may have reported before it heard still counts.
    const auto cut = [](std::optional<float>& reeledFor) {
        if (!reeledFor)
            reeledFor = 0.0f;
    };
    if (_step)
        cut(_step->reeledFor);
    // A step that waited to begin never will.
    _queued.reset();
    if (_release)
        cut(_release->reeledFor);
    if (_charge)
        cut(_charge->reeledFor);
    _guard.reset();
    // The reel takes the place of whatever played, an art or a guard too, and nothing new begins until it is over.
    _busy = 0;
    _reeling = reelSeconds(reel);
}

float Pace::reelSeconds(Reel reel) const
{
    // A reel's motion is drawn in `base` frames and played in `adjust`.
    if (!_weapon || reel == Reel::None)
        return 0;
    const auto& damage = _weapon->motions.damage;
    return secondsOf(reel == Reel::Large ? damage.large.adjust : damage.small.adjust);
}

void Pace::holdStunned(bool isStunned, float dt)
{
    // The getting up holds the hunter as a reel does: what is pressed meanwhile waits until it is over.
    if (!isStunned && _stunnedFor > 0)
        _reeling = std::max(_reeling, kGetUpSeconds);
    _stunnedFor = isStunned ? _stunnedFor + dt : 0;
    // The player's game plays the stun in place of the guard.
    if (_isStunned())
        _dropGuard();
}

void Pace::rest()
{
    _step.reset();
    _stepBefore.reset();
    _queued.reset();
    _busy = _reeling = 0;
    _guard.reset();
    _isGuardShown = false;
    _charge.reset();
    _release.reset();
    _beforeLastPrice.reset();
}

bool Pace::isGuarding() const
{
    // The player's game guards once the guard's raising has played out.
    return _weapon && _guard && _guard->up >= secondsOf(_weapon->motions.guard.detection.whole.end) - kLeewaySeconds;
}

int Pace::judgeGuard(int claimed, int justGuardFrames)
{
    if (claimed != GuardResult::Guarded && claimed != GuardResult::JustGuarded)
        return GuardResult::Hit;
    if (!isGuarding())
        return GuardResult::Hit;
    if (claimed == GuardResult::Guarded)
        return GuardResult::Guarded;
    // The player's game judges the hit as it sees it, and its answer comes within the leeway.
    const bool active = _guard->justFor && *_guard->justFor <= kJustGuardActiveSeconds + kLeewaySeconds;
    const float window = float(justGuardFrames - 1) * kGuardHoldSeconds;
    if (!active && !(justGuardFrames > 1 && _guard->raised < window + kLeewaySeconds))
        return GuardResult::Guarded;
    if (!active)
        _guard->justFor = 0.0f;
    return GuardResult::JustGuarded;
}

void Pace::setStamina(int stamina)
{
    _stamina = std::clamp(float(stamina), 0.0f, float(kFullStamina));
}

} // namespace server::rooms
