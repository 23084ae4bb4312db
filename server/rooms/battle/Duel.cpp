#include "server/rooms/battle/Duel.h"

#include "server/rooms/battle/Balance.h"

namespace server::rooms {
namespace {

namespace GuardMotion = QVN::Photon::GuardMotion;
using QVN::Photon::HunterSkillAnimationType;
using QVN::Photon::kFullStamina;
using QVN::Photon::PvPHunterDefenceCheckAttackType;
namespace ReadyKind = QVN::Photon::ReadyKind;
namespace Status = QVN::BuffDebuff;

/// A duel's defence results: the three of a guard, and a hit that broke a held charge.
namespace DefenceResult {
enum : int { Hit, Guarded, JustGuarded, ChargeBroken };
}

/// An even hit of power 1 takes this share of the defender's hit points, so a duel lasts about a minute.
constexpr float kHitShare = 0.04f;
/// Stun points for each unit of power that gets through; a just guard stuns the attacker.
constexpr float kStunPerPower = 12;
constexpr float kJustGuardStun = 35;
/// Each tap of a stunned hunter shortens the stun by this, for as many taps as a player's fingers can make.
constexpr float kStunTapSeconds = 0.15f;
constexpr int kGreatestDamage = 999999;

/// How the computer's hunter plays: as a new hunter might, so that one who fights in combos and guards its blows as
/// they come wins about half its duels against it. Its pace, in seconds: quick enough that its blows, which land a
/// leeway after they hit as every blow does, keep up with a new hunter's.
constexpr float kComputerThinkSeconds = 0.6f;
constexpr float kComputerGuardSeconds = 1.2f;
/// A guard raised this recently turns an attack as a just guard.
constexpr float kComputerJustGuardSeconds = 0.2f;
/// In percent: the computer guards on its own against this share of the hits that find it unguarded.
constexpr int kComputerReflexGuard = 25;
constexpr int kComputerAttackShare = 55;
constexpr int kComputerGuardShare = 20;
/// In percent: the share of the player's blows after a reel of its own that it raises its guard against as it sees
/// them begin, after a hand's reaction, so as to break the chain of them; a reel plays out first.
constexpr int kComputerWatchShare = 45;
constexpr float kComputerFastestReaction = 0.25f;
constexpr float kComputerSlowestReaction = 0.5f;
/// It holds that guard this long after what it saw has played out, and strikes back this much sooner than it would
/// think of a move.
constexpr float kComputerGuardAfterSeconds = 0.2f;
constexpr float kComputerCounterSeconds = 0.4f;

/// A motion slowed beyond this is taken to play at it.
constexpr float kSlowestMotion = 0.1f;

int clampStamina(int stamina)
{
    return std::clamp(stamina, 0, kFullStamina);
}

} // namespace

Duel::Duel(std::string roomId, int round, std::vector<Hunter> fighters, RoomServices services, Outlet& outlet,
           uint32_t seed)
    : _roomId(std::move(roomId)), _round(round), _fighters(std::move(fighters)), _services(services), _outlet(outlet),
      _dice(seed), _loaded(_fighters.size(), false), _ready(_fighters.size(), false), _stunTaps(_fighters.size()),
      _blows(_fighters.size())
{
    for (size_t index = 0; index < _fighters.size(); ++index) {
        const FighterData& data = _fighters[index].data;
        _paces.emplace_back(findRow(_services.masters.weaponTypes, data.weaponType),
                            findRow(_services.masters.skills, data.skillId));
        // The room plays its own hunter and loads nothing.
        _loaded[index] = _ready[index] = !_fighters[index].isPlaying();
    }
    // Noted, so that a round whose rooms stop before it ends is still settled.
    _note(false);
}

void Duel::_note(bool fought)
{
    // Nobody waits for it: the round's end is written after it, whenever that comes.
    _services.writer.hand(_lifetime,
                          [round = DuelOutcome{_roomId, _round, _fighters[0].hunterId, _fighters[1].hunterId, 0,
                                               fought}](RoomBackend& backend) {
                              backend.duelBegun(round);
                              return true;
                          },
                          {});
}

void Duel::_record(int winnerHunterId, std::function<void()> tell)
{
    _phase = Phase::Over;
    _computerPlan.clear();
    // The game server records it first, so that the result screens that its players go to find it.
    _services.writer.hand(
        _lifetime,
        [outcome = DuelOutcome{_roomId, _round, _fighters[0].hunterId, _fighters[1].hunterId, winnerHunterId, _fought}](
            RoomBackend& backend) {
            backend.duelEnded(outcome);
            return true;
        },
        [this, tell = std::move(tell)](bool) {
            _isSettled = true;
            tell();
        });
}

void Duel::handle(int player, const Operation& operation)
{
    Hunter* hunter = _fighter(player);
    if (!hunter)
        return;
    if (operation.code == SendCode::QuestReady) {
        _onReady(*hunter, operation.read<Send::QuestReady>().value);
        return;
    }
    if (_phase != Phase::Fighting || !hunter->isAlive())
        return;
    switch (operation.code) {
    case SendCode::HunterAttackStart:
        // Only a step at the pace is dealt, as it begins: any other stays on its player's screen, and a flood of
        // presses shows the other no more than the pace.
        if (_pace(*hunter).startStep(operation.read<Send::HunterAttackStart>().value))
            _dealBegunStep(*hunter);
        break;
    case SendCode::HunterDefenceAnime: {
        // Only a guard that the room saw rise is shown, and lowered once, even when the room had let it fall.
        const int motion = operation.read<Send::HunterDefenceAnime>().value;
        Pace& pace = _pace(*hunter);
        if ((motion == GuardMotion::Up && pace.raiseGuard()) || (motion == GuardMotion::Down && pace.lowerGuard())) {
            // The guard cuts short the motion that the other's game plays.
            if (motion == GuardMotion::Up)
                _cutBlows(*hunter);
            _relay(*hunter, {player, Receive::HunterDefenceAnime{motion}});
        }
        break;
    }
    case SendCode::HunterSkillAnimation:
        _onSkillAnimation(*hunter, operation.read<Send::HunterSkillAnimation>().value);
        break;
    case SendCode::HunterSkillChargeLevel: {
        const int level = operation.read<Send::HunterSkillChargeLevel>().value;
        if (_pace(*hunter).reachLevel(level))
            _relay(*hunter, {player, Receive::HunterSkillChargeLevel{level}});
        break;
    }
    case SendCode::HunterAttackSuccess: {
        const auto success = operation.read<Send::HunterAttackSuccess>();
        _onAttackSuccess(*hunter, success.motion, success.stamina);
        break;
    }
    case SendCode::HunterSkillStart: _onSkillStart(*hunter, operation.read<Send::HunterSkillStart>().value); break;
    case SendCode::PvPHunterDefenceCheck: _onAnswer(*hunter, operation.read<Send::PvPHunterDefenceCheck>()); break;
    case SendCode::PvPButtonTapWhileStun:
        if (_stunTaps[_index(*hunter)].press()) {
            hunter->shortenStun(kStunTapSeconds);
            _tellChanges();
        }
        break;
    default: break;
    }
}

void Duel::_onReady(Hunter& hunter, int kind)
{
    const size_t index = size_t(&hunter - _fighters.data());
    // Each word counts only in its own phase: a ready sent before everybody had loaded is lost.
    if (_phase == Phase::Loading && kind == ReadyKind::Loaded) {
        _loaded[index] = true;
        if (std::ranges::all_of(_loaded, std::identity())) {
            _phase = Phase::Counting;
            _tell({kRoomSender, Receive::QuestReady{ReadyKind::Loaded}});
        }
    } else if (_phase == Phase::Counting && kind == ReadyKind::WaveReady) {
        _ready[index] = true;
        if (std::ranges::all_of(_ready, std::identity())) {
            _phase = Phase::Fighting;
            _tell({kRoomSender, Receive::QuestReady{ReadyKind::WaveReady}});
        }
    }
}

void Duel::_relay(const Hunter& from, const GameEvent& event)
{
    const Hunter& to = _other(from);
    if (to.isPlaying())
        _outlet.send(to.player, event);
}

void Duel::_onAttackSuccess(Hunter& attacker, int state, int stamina)
{
    // Only a step that began at the weapon's pace hits, at its frame, and is paid from the stamina that the room keeps.
    const auto landed = _pace(attacker).landStep(state, stamina);
    if (!landed)
        return;
    _tell({attacker.player, Receive::PvPAttackSuccess{.key0 = asByte(state), .key1 = landed->stamina}});

    // A player's blow on a player lands at its own time; the computer judges its guard as the hit comes.
    Hunter& defender = _other(attacker);
    if (defender.isPlaying())
        return;
    _onHit(defender, {.attack = state,
                      .guardResult = _computerGuardResult(),
                      .stamina = _pace(defender).stamina(),
                      .type = int(PvPHunterDefenceCheckAttackType::Normal),
                      .skillValue = 0});
}

void Duel::_dealBegunStep(const Hunter& hunter)
{
    const auto begun = _pace(hunter).takeBegun();
    if (!begun)
        return;
    _openBlow(hunter, {.value = begun->step, .serial = begun->serial});
    _relay(hunter, {hunter.player, Receive::HunterAttackStart{begun->step}});
    if (!_other(hunter).isPlaying())
        _computerSees(_pace(hunter).stepSeconds(begun->step) / _motionSpeed(hunter));
}

void Duel::_onSkillAnimation(Hunter& hunter, int kind)
{
    // Only a charge that the room counted is shown, and only its release or its end.
    Pace& pace = _pace(hunter);
    bool counts = pace.isCharging();
    if (kind == int(HunterSkillAnimationType::ChargeStart)) {
        counts = pace.startCharge();
        if (counts)
            _cutBlows(hunter);
    } else if (kind == int(HunterSkillAnimationType::Release)) {
        const int level = pace.release();
        counts = level > 0;
        if (counts && _strikesWithArt(hunter)) {
            _openBlow(hunter, {.isSkill = true, .value = level});
            if (!_other(hunter).isPlaying())
                _computerSees(pace.skillSeconds());
        }
    } else {
        pace.endCharge();
    }
    if (counts)
        _relay(hunter, {hunter.player, Receive::HunterSkillAnimation{kind}});
}

void Duel::_onSkillStart(Hunter& user, int chargeLevel)
{
    const Dto::SkillDto* skill = _skillOf(user);
    if (!skill || skill->multiple_hits.empty() || chargeLevel < 1)
        return;
    // A player's art lands only after a charge that the room saw held to that level, at the art's frame.
    if (user.isPlaying() && !_pace(user).landSkill(chargeLevel))
        return;
    user.isCharging = false;
    const float factor = balance::skillFactor(user, std::min(chargeLevel, int(std::max(skill->max_charge, 1u))));
    for (const Dto::SkillMultipleHitsDto& hit : skill->multiple_hits) {
        if (hitsOpponent(hit.hit_target))
            continue;
        if (hit.category == HitCategory::Heal && user.isAlive())
            user.changeHp(int(float(user.maxHp()) * std::min(float(hit.power) / 100 * factor, 1.0f)));
        if (hit.status_effect_id != 0 && _dice.chance(float(hit.hit_rate) / 100))
            user.addStatus(int(hit.status_effect_id), float(hit.duration));
    }
    RoomTable pairs;
    for (Hunter& fighter : _fighters) {
        if (fighter.hasChanged())
            pairs.append(QVN::Photon::encode(fighter.takePair()));
    }
    _tell({user.player, Receive::HunterSkillResult{.skillId = int(skill->id),
                                                   .category = asByte(int(skill->multiple_hits.front().category)),
                                                   .hunters = pairs,
                                                   .hitKind = 0,
                                                   .key5 = 0,
                                                   .key6 = 0}});

    Hunter& defender = _other(user);
    if (defender.isPlaying())
        return;
    _onHit(defender, {.attack = 0,
                      .guardResult = _computerGuardResult(),
                      .stamina = _pace(defender).stamina(),
                      .type = int(PvPHunterDefenceCheckAttackType::Skill),
                      .skillValue = chargeLevel});
}

void Duel::_onAnswer(Hunter& defender, const Send::PvPHunterDefenceCheck& check)
{
    const bool isSkill = check.type == int(PvPHunterDefenceCheckAttackType::Skill);
    std::deque<Blow>& blows = _blows[_index(_other(defender))];
    // Its game answers a blow as it sees it hit, at the blow's frame and within the leeway: an answer before then is
    // none, or a guard raised for a moment would turn a blow that hits well after; one after it has landed is none.
    const auto answered = std::ranges::find_if(blows, [&](const Blow& blow) {
        return blow.isSkill == isSkill && !blow.answer && (isSkill || blow.value == check.attack) &&
               blow.age >= blow.hitsAfter - Pace::kLeewaySeconds;
    });
    if (answered == blows.end())
        return;
    // Judged as the answer comes: a guard counts only while the room sees it up, and a just guard only within the
    // window that the duel's start gave both games for that kind of blow. The blow lands at its own time all the same.
    Answer answer{.result = std::clamp(check.guardResult, int(DefenceResult::Hit), int(DefenceResult::ChargeBroken)),
                  .stamina = check.stamina};
    // A broken charge, only while the room sees the defender charge.
    Pace& pace = _pace(defender);
    if (answer.result == DefenceResult::ChargeBroken && !pace.isCharging())
        answer.result = DefenceResult::Hit;
    if (answer.result != DefenceResult::ChargeBroken)
        answer.result = pace.judgeGuard(answer.result, isSkill ? kSkillJustGuardFrames : kJustGuardFrames);
    else
        pace.endCharge();
    answered->answer = answer;
}

void Duel::_strike(Hunter& defender, const Blow& blow, const Answer& answer)
{
    _onHit(defender, {.attack = blow.isSkill ? 0 : blow.value,
                      .guardResult = answer.result,
                      .stamina = answer.stamina,
                      .type = int(blow.isSkill ? PvPHunterDefenceCheckAttackType::Skill
                                               : PvPHunterDefenceCheckAttackType::Normal),
                      .skillValue = blow.isSkill ? blow.value : 0});
}

void Duel::_openBlow(const Hunter& attacker, Blow blow)
{
    if (!_other(attacker).isPlaying())
        return;
    // The other's game plays the motion from when the room passes it on, at the attacker's speed; an art keeps its
    // own.
    const Pace& pace = _pace(attacker);
    blow.hitsAfter = blow.isSkill ? pace.skillHitSeconds() : pace.stepHitSeconds(blow.value) / _motionSpeed(attacker);
    // A new motion cuts short the last of its kind, unless that one has hit already.
    std::deque<Blow>& blows = _blows[_index(attacker)];
    std::erase_if(blows, [&](const Blow& older) { return older.isSkill == blow.isSkill && !older.hasHit(); });
    blows.push_back(blow);
}

void Duel::_updateBlows(float dt)
{
    // Both sides' blows that are due are taken out before any lands, as a landing may make either hunter reel, which
    // cuts blows short; and they land together, so that in a tie neither seat strikes first: a knock-out is judged
    // once all have landed, and two are a draw.
    std::vector<std::vector<Blow>> due(_fighters.size());
    for (size_t index = 0; index < _fighters.size(); ++index) {
        std::deque<Blow>& blows = _blows[index];
        for (Blow& blow : blows)
            blow.age += dt;
        while (!blows.empty() && blows.front().isDue()) {
            due[index].push_back(blows.front());
            blows.pop_front();
        }
    }
    _isLandingTogether = true;
    for (size_t index = 0; index < _fighters.size(); ++index) {
        for (const Blow& blow : due[index])
            _landBlow(_fighters[index], blow);
    }
    _isLandingTogether = false;
    const auto standing = std::ranges::count_if(_fighters, &Hunter::isAlive);
    if (_phase == Phase::Fighting && standing < std::ssize(_fighters))
        _end(standing == 0 ? End::Draw : End::KnockOut,
             standing == 0 ? nullptr : &*std::ranges::find_if(_fighters, &Hunter::isAlive));
}

void Duel::_landBlow(Hunter& attacker, const Blow& blow)
{
    if (_phase != Phase::Fighting)
        return;
    // A step that its attacker's game has not reported is paid now, by the serial that the room counted it under, as
    // it would be at its hit; its report then brings nothing.
    if (!blow.isSkill && !blow.isRoomsOwn) {
        if (const auto left = _pace(attacker).settleStep({.step = blow.value, .serial = blow.serial}))
            _tell({attacker.player, Receive::PvPAttackSuccess{.key0 = asByte(blow.value), .key1 = *left}});
    }
    // A defender that kept silent is hit as one that answered with a plain hit.
    _strike(_other(attacker), blow,
            blow.answer.value_or(Answer{.result = DefenceResult::Hit, .stamina = kFullStamina}));
}

void Duel::_cutBlows(const Hunter& hunter)
{
    std::erase_if(_blows[_index(hunter)], [](const Blow& blow) { return !blow.hasHit(); });
}

void Duel::_interrupt(const Hunter& hunter)
{
    // A duelist's game plays the plain reel for every blow that makes it reel, a step's, an art's or a just guard's.
    _pace(hunter).interrupt(Reel::Small);
    // The computer's hunter reels as a player's does: what it meant to do next goes, its guard falls, and it begins
    // nothing until the reel has played out.
    if (!hunter.isPlaying()) {
        _fighters[_index(hunter)].isCharging = false;
        _computerPlan.clear();
        _computerGuardingFor = -1;
        _computerIdle = -_pace(hunter).reelSeconds(Reel::Small);
        _computerIsWary = true;
    }
    _cutBlows(hunter);
}

bool Duel::_strikesWithArt(const Hunter& user) const
{
    const Dto::SkillDto* skill = _skillOf(user);
    return skill && std::ranges::any_of(skill->multiple_hits, [](const Dto::SkillMultipleHitsDto& hit) {
               return hitsOpponent(hit.hit_target) &&
                      (hit.category == HitCategory::Damage || hit.category == HitCategory::Status);
           });
}

void Duel::_onHit(Hunter& defender, const Send::PvPHunterDefenceCheck& check)
{
    Hunter& attacker = _other(defender);
    // A blow that lands beside the one that felled its attacker still lands.
    if (_phase != Phase::Fighting || !defender.isAlive() || (!attacker.isAlive() && !_isLandingTogether))
        return;
    // Noted again, so that a round whose rooms stop from now on is settled as fought.
    if (!std::exchange(_fought, true))
        _note(true);
    const bool isSkill = check.type == int(PvPHunterDefenceCheckAttackType::Skill);
    const int result = std::clamp(check.guardResult, int(DefenceResult::Hit), int(DefenceResult::ChargeBroken));
    const float power = isSkill ? _skillPower(attacker, check.skillValue) : _attackPower(attacker, check.attack);
    const float share = result == DefenceResult::JustGuarded ? 0
                        : result == DefenceResult::Guarded   ? balance::kGuardedShare
                                                             : 1;
    if (share > 0) {
        const float attack = float(std::max(attacker.data.attack, 1));
        const float guard = float(std::max(defender.data.guard, 0));
        const float even = 2 * attack / (attack + guard);
        const float damage = float(defender.maxHp()) * kHitShare * power * share * even *
                             attacker.factor(Status::AttackUp, Status::AttackDown) /
                             defender.factor(Status::GuardUp, Status::GuardDown) *
                             _dice.between(1 - balance::kSpread, 1 + balance::kSpread);
        defender.changeHp(-int(std::clamp(damage, 1.0f, float(kGreatestDamage))));
    }
    if (result == DefenceResult::Hit || result == DefenceResult::ChargeBroken)
        defender.addStun(power * kStunPerPower);
    else if (result == DefenceResult::JustGuarded && !isSkill)
        attacker.addStun(kJustGuardStun);
    if (isSkill && share == 1) {
        if (const Dto::SkillDto* skill = _skillOf(attacker)) {
            for (const Dto::SkillMultipleHitsDto& hit : skill->multiple_hits) {
                if (hitsOpponent(hit.hit_target) && hit.status_effect_id != 0 &&
                    _dice.chance(float(hit.hit_rate) / 100))
                    defender.addStatus(int(hit.status_effect_id), float(hit.duration));
            }
        }
    }
    // The defender's game states its stamina, but never more than the room has kept for it.
    Pace& defenderPace = _pace(defender);
    defenderPace.payHit(clampStamina(check.stamina), result);

    // A skill's own flinch and a broken charge are shown by the defender's game already.
    const bool defenderFlinches = !isSkill && result == DefenceResult::Hit;
    const bool attackerFlinches = !isSkill && result == DefenceResult::JustGuarded;
    if (result == DefenceResult::Hit || result == DefenceResult::ChargeBroken || defender.isStunned())
        _interrupt(defender);
    if (attackerFlinches || attacker.isStunned())
        _interrupt(attacker);
    // A just guard leaves the attacker open, and the computer strikes back at once.
    if (!defender.isPlaying() && result == DefenceResult::JustGuarded)
        _computerStrikesBack();
    _tell({defender.player, Receive::PvPReceiveDamage{.senderDiff = defender.takeDifference(),
                                                      .sender = defender.state(),
                                                      .opponentDiff = attacker.takeDifference(),
                                                      .opponent = attacker.state(),
                                                      .key4 = result,
                                                      .stamina = defenderPace.stamina(),
                                                      .key6 = check.type,
                                                      .key7 = std::max(check.skillValue, 0),
                                                      .key8 = std::max(check.attack, 0),
                                                      .senderFlinches = defenderFlinches,
                                                      .opponentFlinches = attackerFlinches}});
    if (!defender.isAlive() && !_isLandingTogether)
        _end(End::KnockOut, &attacker);
}

void Duel::update(float dt)
{
    if (_phase == Phase::Over)
        return;
    for (Hunter& fighter : _fighters)
        fighter.update(dt);
    if (_phase == Phase::Fighting) {
        for (const Hunter& fighter : _fighters) {
            if (!fighter.isPlaying())
                continue;
            Pace& pace = _pace(fighter);
            pace.update(dt, fighter.factor(Status::SpeedUp, Status::SpeedDown),
                        fighter.factor(Status::ChargeSpeedUp, Status::ChargeSpeedDown));
            pace.holdStunned(fighter.isStunned(), dt);
            _stunTaps[_index(fighter)].update(dt);
            // A step that came early is dealt as it begins.
            _dealBegunStep(fighter);
        }
        _tellChanges();
        _updateComputer(dt);
        _updateBlows(dt);
        _tick(dt);
    }
}

void Duel::_tick(float dt)
{
    if (_phase != Phase::Fighting || (_secondClock += dt) < 1)
        return;
    _secondClock -= 1;
    _tell({kRoomSender, Receive::ElapsedTime{--_remaining}});
    if (_remaining > 0)
        return;
    // Time is up: the larger share of hit points left wins.
    const int64_t first = int64_t(_fighters[0].hp()) * _fighters[1].maxHp();
    const int64_t second = int64_t(_fighters[1].hp()) * _fighters[0].maxHp();
    if (first == second)
        _end(End::Draw, nullptr);
    else
        _end(End::TimeOut, first > second ? &_fighters[0] : &_fighters[1]);
}

void Duel::abandon(int player)
{
    if (_phase == Phase::Over)
        return;
    const auto tell = [this, player] {
        for (const Hunter& fighter : _fighters) {
            if (fighter.player != player && fighter.isPlaying())
                _outlet.send(fighter.player, {player, Receive::PvPHunterDisconnected{}});
        }
    };
    const Hunter* leaver = _fighter(player);
    if (!leaver) {
        _phase = Phase::Over;
        _isSettled = true;
        _computerPlan.clear();
        tell();
        return;
    }
    // Leaving before the end is losing, or a player could leave every duel that goes badly. Before a blow has hit,
    // the one who stays has fought nothing to be paid for.
    _record(_other(*leaver).hunterId, tell);
}

void Duel::_end(End end, const Hunter* winner)
{
    // A round that ran out with no blow struck either way was never fought, and pays nobody.
    const int winnerHunterId = winner ? winner->hunterId : 0;
    _record(winnerHunterId, [this, end, winnerHunterId] {
        _tell({kRoomSender, Receive::PvPEnd{.result = int(end), .winnerHunterId = winnerHunterId, .key2 = 0}});
    });
}

void Duel::_tell(const GameEvent& event)
{
    for (const Hunter& fighter : _fighters) {
        if (fighter.isPlaying())
            _outlet.send(fighter.player, event);
    }
}

void Duel::_tellChanges()
{
    for (Hunter& fighter : _fighters) {
        if (fighter.hasChanged()) {
            auto pair = fighter.takePair();
            _tell({fighter.player, Receive::HunterStatusUpdate{std::move(pair)}});
        }
    }
}

Hunter& Duel::_other(const Hunter& hunter)
{
    return &hunter == &_fighters[0] ? _fighters[1] : _fighters[0];
}

Hunter* Duel::_fighter(int player)
{
    const auto found = std::ranges::find(_fighters, player, &Hunter::player);
    return found == _fighters.end() ? nullptr : &*found;
}

Hunter* Duel::_computer()
{
    const auto found = std::ranges::find_if(_fighters, [](const Hunter& hunter) { return !hunter.isPlaying(); });
    return found == _fighters.end() ? nullptr : &*found;
}

float Duel::_motionSpeed(const Hunter& hunter) const
{
    return std::max(hunter.factor(Status::SpeedUp, Status::SpeedDown), kSlowestMotion);
}

float Duel::_attackPower(const Hunter& attacker, int state)
{
    return _pace(attacker).stepPower(state);
}

float Duel::_skillPower(const Hunter& user, int chargeLevel) const
{
    const Dto::SkillDto* skill = _skillOf(user);
    if (!skill)
        return 0;
    float power = 0;
    for (const Dto::SkillMultipleHitsDto& hit : skill->multiple_hits) {
        if (hitsOpponent(hit.hit_target) && hit.category == HitCategory::Damage)
            power += float(hit.power) / 100;
    }
    const int level = std::clamp(chargeLevel, 1, int(std::max(skill->max_charge, 1u)));
    return power * balance::skillFactor(user, level);
}

const Dto::SkillDto* Duel::_skillOf(const Hunter& hunter) const
{
    return _paces[_index(hunter)].skill();
}

void Duel::_updateComputer(float dt)
{
    Hunter* computer = _computer();
    if (!computer || _phase != Phase::Fighting)
        return;
    if (_computerGuardingFor >= 0)
        _computerGuardingFor += dt;
    _computerWatchFor -= dt;
    Pace& pace = _pace(*computer);
    pace.setStamina(pace.stamina() + (_dice.chance(dt * 10) ? 1 : 0));
    if (!computer->isAlive() || computer->isStunned()) {
        _computerPlan.clear();
        _computerGuardingFor = -1;
        _computerGuardIn.reset();
        return;
    }
    // It raises the guard that it reacted with once it may: a reel plays out first.
    const bool reels = _computerIdle < 0;
    if (_computerGuardIn && (*_computerGuardIn -= dt) <= 0 && !reels) {
        _computerGuardIn.reset();
        _raiseComputerGuard();
    }
    if (_computerGuardingFor >= 0) {
        if (_computerWatchFor <= 0)
            _lowerComputerGuard();
        return;
    }
    if (_computerPlan.empty()) {
        if ((_computerIdle += dt) >= kComputerThinkSeconds && !_computerGuardIn) {
            _computerIdle = 0;
            _computerIsWary = false;
            _planComputer();
        }
        return;
    }
    ComputerStep& next = _computerPlan.front();
    if ((next.at -= dt) > 0)
        return;
    auto action = std::move(next.action);
    _computerPlan.pop_front();
    action();
}

void Duel::_computerSees(float playsFor)
{
    const Hunter* computer = _computer();
    if (!computer || !computer->isAlive() || computer->isStunned())
        return;
    _computerWatchFor = std::max(_computerWatchFor, playsFor + kComputerGuardAfterSeconds);
    if (_computerIsWary && _computerGuardingFor < 0 && !_computerGuardIn &&
        _dice.below(100) < size_t(kComputerWatchShare))
        _computerGuardIn = _dice.between(kComputerFastestReaction, kComputerSlowestReaction);
}

void Duel::_raiseComputerGuard()
{
    Hunter& computer = *_computer();
    // The guard cuts short whatever it did, as a player's does: a blow that has not hit yet never will.
    _computerPlan.clear();
    _cutBlows(computer);
    if (std::exchange(computer.isCharging, false))
        _relay(computer, {computer.player, Receive::HunterSkillAnimation{int(HunterSkillAnimationType::ChargeCancel)}});
    _computerGuardingFor = 0;
    _computerIsWary = false;
    _relay(computer, {computer.player, Receive::HunterDefenceAnime{GuardMotion::Up}});
}

void Duel::_lowerComputerGuard()
{
    Hunter& computer = *_computer();
    _computerGuardingFor = -1;
    _relay(computer, {computer.player, Receive::HunterDefenceAnime{GuardMotion::Down}});
    // It strikes back sooner than it would think of a move.
    _computerIdle = std::max(_computerIdle, kComputerThinkSeconds - kComputerCounterSeconds);
}

void Duel::_computerStrikesBack()
{
    _computerWatchFor = 0;
    _computerGuardIn.reset();
    if (_computerGuardingFor >= 0)
        _lowerComputerGuard();
    _computerIdle = kComputerThinkSeconds;
    _computerAttacksNext = true;
}

void Duel::_planComputer()
{
    Hunter& computer = *_computer();
    const int player = computer.player;
    const auto relay = [this, &computer](const GameEvent& event) { _relay(computer, event); };
    const size_t roll = _dice.below(100);
    if (std::exchange(_computerAttacksNext, false) || roll < size_t(kComputerAttackShare)) {
        const int steps = std::max(_pace(computer).steps(), 1);
        const int combo = 1 + int(_dice.below(size_t(steps)));
        for (int step = 1; step <= combo; ++step) {
            // Each step follows as the one before plays out, as a player's would.
            const float after = step == 1 ? 0 : _pace(computer).stepSeconds(step - 1) / _motionSpeed(computer);
            _computerPlan.push_back({after, [this, relay, player, step, &computer] {
                                         _openBlow(computer, {.value = step, .isRoomsOwn = true});
                                         relay({player, Receive::HunterAttackStart{step}});
                                     }});
        }
    } else if (roll < size_t(kComputerAttackShare + kComputerGuardShare)) {
        _computerWatchFor = kComputerGuardSeconds;
        _raiseComputerGuard();
    } else if (const Dto::SkillDto* skill = _skillOf(computer); skill && !skill->multiple_hits.empty()) {
        const int levels = int(std::max(skill->max_charge, 1u));
        _computerPlan.push_back(
            {0, [this, relay, player, &computer] {
                 computer.isCharging = true;
                 _cutBlows(computer);
                 relay({player, Receive::HunterSkillAnimation{int(HunterSkillAnimationType::ChargeStart)}});
             }});
        for (int level = 1; level <= levels; ++level) {
            _computerPlan.push_back({_pace(computer).chargeLevelSeconds(), [relay, player, level] {
                                         relay({player, Receive::HunterSkillChargeLevel{level}});
                                     }});
        }
        _computerPlan.push_back(
            {_pace(computer).chargeLevelSeconds(), [this, relay, player, levels, &computer] {
                 relay({player, Receive::HunterSkillAnimation{int(HunterSkillAnimationType::Release)}});
                 if (_strikesWithArt(computer))
                     _openBlow(computer, {.isSkill = true, .value = levels, .isRoomsOwn = true});
                 _onSkillStart(computer, levels);
             }});
        // It stands while the art plays out: a next move would cut the motion before the frame at which it hits.
        _computerPlan.push_back({_pace(computer).skillSeconds(), [] {}});
    }
}

int Duel::_computerGuardResult()
{
    Hunter& computer = *_computer();
    if (computer.isCharging) {
        computer.isCharging = false;
        _computerPlan.clear();
        return DefenceResult::ChargeBroken;
    }
    const int stamina = _pace(computer).stamina();
    if (_computerGuardingFor >= 0 && stamina > 0)
        return _computerGuardingFor < kComputerJustGuardSeconds ? DefenceResult::JustGuarded : DefenceResult::Guarded;
    if (!computer.isStunned() && stamina >= _pace(computer).guardedHitCost() &&
        _dice.below(100) < size_t(kComputerReflexGuard))
        return DefenceResult::Guarded;
    return DefenceResult::Hit;
}

} // namespace server::rooms
