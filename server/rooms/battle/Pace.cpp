#include "server/rooms/battle/Pace.h"

#include "game/records/RoomProtocol.h"

#include <cmath>
#include <utility>

namespace server::rooms {
namespace {

using QVN::Photon::kFullStamina;

/// A skill without a charge time fills a level in each frame.
constexpr float kShortestChargeLevelSeconds = 1 / Dto::MasterFramesPerSecond;

} // namespace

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

float Pace::_stepSeconds(const Step& step) const
{
    const auto* attack = _attack(step.number);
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
    return _step && !_step->cut && !_step->resting && _step->played < _stepSeconds(*_step);
}

void Pace::update(float dt, float motionSpeed, float chargeSpeed)
{
    const float played = dt * std::max(motionSpeed, 0.0f);
    if (_step)
        _step->played += played;
    _busy = std::max(_busy - played, 0.0f);
    if (_guardUpFor)
        *_guardUpFor += played;
    if (_chargedFor)
        *_chargedFor += dt * std::max(chargeSpeed, 0.0f);
    if (_firesWhenFull && _chargedFor && _skill && _skill->max_charge > 0 &&
        *_chargedFor >= _chargeLevelSeconds() * float(_skill->max_charge)) {
        _chargedFor.reset();
        _beginArt(int(_skill->max_charge));
    }
    // An art's motion keeps its own speed.
    if (_release)
        _release->played += dt;

    if (!_weapon)
        return;
    // The guard drains only once it is raised, and the player's game lowers it before it says so.
    const float raising = secondsOf(_weapon->motions.guard.detection.whole.end);
    if (_guardUpFor && *_guardUpFor > raising + kLeewaySeconds)
        _stamina -= float(_weapon->motions.guard.stamina) * dt;
    else if (!_isStepPlaying())
        _stamina += float(_weapon->motions.recovery.stamina) * dt;
    _stamina = std::clamp(_stamina, 0.0f, float(kFullStamina));
}

bool Pace::startStep(int step)
{
    const auto* attack = _attack(step);
    if (!attack || _isStunned())
        return false;
    const bool follows = _step && !_step->cut;
    const bool goesOn = follows && step == _step->number + 1;
    if (step != 1 && !goesOn)
        return false;
    // The step before must have played out, whether this one goes on with the combo or begins a new one, and a combo
    // that stops before its last step recovers first; a flinch ends the step sooner.
    float early = 0;
    if (follows && !_step->resting) {
        early = _stepSeconds(*_step) - _step->played;
        if (!goesOn && _attack(_step->number + 1))
            early += _recoverySeconds(_step->number);
    }
    // A press that comes before the price of the step before is heard is judged by the stamina before that price.
    float stamina = _stamina;
    if (follows && _step->landed && _beforeLastPrice)
        stamina = std::max(stamina, *_beforeLastPrice);
    if (stamina < float(attack->stamina))
        return false;

    // A step that comes early begins when it was due: its hit counts no sooner than the pace allows, and the leeway
    // is gained once, at the hit.
    _step = Step{.number = step, .played = -std::max({early, _busy, 0.0f})};
    _busy = 0;
    _chargedFor.reset();
    _beforeLastPrice.reset();
    return true;
}

std::optional<int> Pace::landStep(int step, int statedStamina)
{
    const auto* attack = _attack(step);
    if (!attack || !_step || _step->number != step || _step->landed || _step->cut ||
        _step->played < stepHitSeconds(step) - kLeewaySeconds)
        return std::nullopt;
    _step->landed = true;
    _pay(statedStamina, float(attack->stamina));
    return int(_stamina);
}

void Pace::_pay(int statedStamina, float cost)
{
    // The game states its stamina cut to a whole number, so its own lies less than a point above.
    const float stamina = std::clamp(std::min(float(statedStamina) + 0.99f, _stamina), 0.0f, float(kFullStamina));
    _beforeLastPrice = stamina;
    _stamina = std::max(stamina - cost, 0.0f);
}

int Pace::payHit(int statedStamina, int cost)
{
    _pay(statedStamina, float(cost));
    _beforeLastPrice.reset();
    return int(_stamina);
}

void Pace::raiseGuard()
{
    // A guard cuts short whatever motion is playing, and a new combo waits until it is raised and lowered again.
    if (_step)
        _step->cut = true;
    _chargedFor.reset();
    _release.reset();
    _beforeLastPrice.reset();
    _guardUpFor = 0;
    if (_weapon)
        _busy = secondsOf(_weapon->motions.guard.detection.whole.end) +
                secondsOf(_weapon->motions.guard_back.detection.whole.end);
}

void Pace::lowerGuard()
{
    if (!std::exchange(_guardUpFor, std::nullopt))
        return;
    if (_weapon)
        _busy = std::max(_busy, secondsOf(_weapon->motions.guard_back.detection.whole.end));
}

void Pace::startCharge()
{
    // The player's game begins a charge only once the motion before it is over. One begun sooner is no charge, and
    // cuts nothing short: else a step cut by it would let the next begin at once.
    const bool stepPlays = _isStepPlaying() && _stepSeconds(*_step) - _step->played > kLeewaySeconds;
    if (stepPlays || _busy > kLeewaySeconds || _isStunned()) {
        _chargedFor.reset();
        return;
    }
    if (_step)
        _step->cut = true;
    _release.reset();
    _beforeLastPrice.reset();
    _chargedFor = 0.0f;
}

void Pace::endCharge()
{
    _chargedFor.reset();
}

float Pace::_chargeLevelSeconds() const
{
    return _skill ? std::max(secondsOf(_skill->charge_frame), kShortestChargeLevelSeconds) : 0;
}

int Pace::release()
{
    const auto charged = std::exchange(_chargedFor, std::nullopt);
    _release.reset();
    if (!charged || !_skill || _isStunned())
        return 0;
    const int level =
        std::min(int(std::floor((*charged + kLeewaySeconds) / _chargeLevelSeconds())), int(_skill->max_charge));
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

void Pace::interrupt()
{
    if (_step)
        _step->resting = true;
    _guardUpFor.reset();
    // Nothing new begins while the hunter reels.
    if (_weapon)
        _busy = std::max(_busy, secondsOf(_weapon->motions.damage.small.adjust));
}

void Pace::holdStunned(bool isStunned, float dt)
{
    _stunnedFor = isStunned ? _stunnedFor + dt : 0;
}

void Pace::rest()
{
    _step.reset();
    _busy = 0;
    _guardUpFor.reset();
    _chargedFor.reset();
    _release.reset();
    _beforeLastPrice.reset();
}

bool Pace::isGuarding() const
{
    // The player's game guards once the guard's raising has played out.
    return _weapon && _guardUpFor &&
           *_guardUpFor >= secondsOf(_weapon->motions.guard.detection.whole.end) - kLeewaySeconds;
}

void Pace::setStamina(int stamina)
{
    _stamina = std::clamp(float(stamina), 0.0f, float(kFullStamina));
}

} // namespace server::rooms
