#include "server/rooms/battle/Battle.h"

#include "server/rooms/battle/Balance.h"

namespace server::rooms {

using namespace QVN::Photon;
namespace Status = QVN::BuffDebuff;

namespace {

/// How long those who are ready wait for the others.
constexpr float kPatienceSeconds = 120;
/// The dialog's own countdown answers much sooner.
constexpr float kContinueOfferSeconds = 60;
constexpr float kSlowestSpeed = 0.1f;
constexpr float kFastestSpeed = 4;

Receive::QuestEnd endOf(bool cleared, const QuestStatistics& statistics)
{
    return {.endState = asByte(int(cleared ? EndState::Cleared : EndState::Failed)),
            .seconds = statistics.seconds,
            .maxDamage = statistics.maxDamage,
            .maxCombo = statistics.maxCombo,
            .continueCount = statistics.continues,
            .potionCount = asByte(statistics.potions),
            .guardCheckCount = statistics.guardChecks,
            .guardCount = statistics.plainGuards,
            .justGuardCount = statistics.justGuards,
            .skillCount = statistics.skills,
            .burstCount = asByte(statistics.bursts),
            .totalDamage = statistics.totalDamage};
}

} // namespace

Battle::Battle(std::string roomId, std::vector<Hunter> party, std::vector<QuestWave> waves, RoomServices services,
               Outlet& outlet, uint32_t seed)
    : _roomId(std::move(roomId)), _waves(std::move(waves)), _writer(services.writer), _settings(services.settings),
      _outlet(outlet), _arena(std::move(party), services.masters, outlet, seed),
      _monsterBrain(_arena, [this](Hunter& target, float first, float last) {
          if (!target.isPlaying())
              _helpers.at(target.player).warn(first, last);
      })
{
    for (Hunter& hunter : _arena.hunters) {
        _paces.emplace_back(_arena.weaponOf(hunter), _arena.skillOf(hunter)).fireWhenFull();
        if (!hunter.isPlaying())
            _helpers.try_emplace(hunter.player, _arena, hunter);
    }
}

Hunter* Battle::_playing(int player)
{
    const auto found = std::ranges::find(_arena.hunters, player, &Hunter::player);
    return _phase != Phase::Over && found != _arena.hunters.end() && found->isPlaying() ? &*found : nullptr;
}

void Battle::handle(int player, const Operation& operation)
{
    Hunter* hunter = _playing(player);
    if (!hunter)
        return;
    switch (operation.code) {
    case SendCode::QuestReady: return _ready(*hunter, operation.read<Send::QuestReady>().value);
    case SendCode::QuestLose: return _answerContinue(*hunter, operation.read<Send::QuestLose>().value);
    case SendCode::BurstRequest: return _requestBurst(*hunter, operation.read<Send::BurstRequest>().value);
    case SendCode::GameSpeedChange: return _changeSpeed(*hunter, operation.read<Send::GameSpeedChange>().speed);
    default:
        if (_phase == Phase::Fight && hunter->isAlive()) {
            _handleInFight(*hunter, operation);
            _settleFight();
        }
    }
}

void Battle::_handleInFight(Hunter& hunter, const Operation& operation)
{
    // The player's game reports its own hunter's motions; the room counts each at the weapon's pace, as in a duel.
    Pace& pace = _pace(hunter);
    switch (operation.code) {
    case SendCode::HunterAttackStart:
        // A step that comes early is shown when it begins, so that a flood of presses shows no more than the pace.
        if (pace.startStep(operation.read<Send::HunterAttackStart>().value))
            _showBegunStep(hunter);
        break;
    case SendCode::HunterAttackSuccess: {
        const auto attack = operation.read<Send::HunterAttackSuccess>();
        if (attack.stamina < 0)
            break;
        if (const auto landed = pace.landStep(attack.motion, attack.stamina))
            _arena.strike(hunter, attack.motion, landed->stamina);
        break;
    }
    case SendCode::HunterDefenceAnime: {
        // Only a guard that the room saw rise is shown, and lowered once, even when the room had let it fall.
        const int motion = operation.read<Send::HunterDefenceAnime>().value;
        if ((motion == GuardMotion::Up && pace.raiseGuard()) || (motion == GuardMotion::Down && pace.lowerGuard()))
            _arena.tellByte<Receive::HunterDefenceAnime>(hunter.player, motion);
        break;
    }
    case SendCode::HunterDefenceCheck: _onHitReport(hunter, operation.read<Send::HunterDefenceCheck>()); break;
    case SendCode::HunterSkillAnimation:
        _onSkillMotion(hunter, operation.read<Send::HunterSkillAnimation>().value);
        break;
    case SendCode::HunterSkillChargeLevel: {
        const int level = operation.read<Send::HunterSkillChargeLevel>().value;
        if (pace.reachLevel(level))
            _arena.tellByte<Receive::HunterSkillChargeLevel>(hunter.player, level);
        break;
    }
    case SendCode::HunterSkillStart: {
        // An art lands only after a charge that the room saw held to that level, at the art's frame.
        const int level = operation.read<Send::HunterSkillStart>().value;
        if (pace.landSkill(level))
            _arena.useSkill(hunter, level);
        break;
    }
    case SendCode::UsingPotion:
        if (operation.read<Send::UsingPotion>().value == 1)
            _arena.drinkPotion(hunter);
        break;
    default: break;
    }
}

void Battle::_showBegunStep(const Hunter& hunter)
{
    if (const auto begun = _pace(hunter).takeBegun())
        _arena.tellByte<Receive::HunterAttackStart>(hunter.player, begun->step);
}

void Battle::_onSkillMotion(Hunter& hunter, int type)
{
    // Only a charge that the room counted is shown, and only its release or its end.
    Pace& pace = _pace(hunter);
    bool counts = pace.isCharging();
    if (type == int(HunterSkillAnimationType::ChargeStart))
        counts = pace.startCharge();
    else if (type == int(HunterSkillAnimationType::ChargeCancel))
        pace.endCharge();
    else if (type == int(HunterSkillAnimationType::Release))
        counts = pace.release() > 0;
    else
        return;
    if (counts)
        _arena.showSkillMotion(hunter, HunterSkillAnimationType(type));
}

void Battle::_onHitReport(Hunter& hunter, const Send::HunterDefenceCheck& check)
{
    if (check.guardResult < GuardResult::Hit || check.guardResult > GuardResult::JustGuarded || check.stamina < 0)
        return;
    const auto hit = _monsterBrain.takeReportedHit(hunter, check.actionId, check.hitIndex);
    if (!hit)
        return;
    // A guard counts only while the room saw it up, a just guard only within its window, and either is paid from the
    // stamina that the room keeps.
    const Dto::WeaponTypeDto* weapon = _arena.weaponOf(hunter);
    const int justGuardFrames = weapon ? int(weapon->motions.guard.detection.just.end) : 0;
    _land(*hit, _pace(hunter).judgeGuard(check.guardResult, justGuardFrames), check.stamina);
}

void Battle::_land(const IncomingHit& hit, int guardResult, int stamina)
{
    Hunter& hunter = *hit.target;
    Pace& pace = _pace(hunter);
    const bool wasStunned = hunter.isStunned();
    const bool isTaken = guardResult == GuardResult::Hit && !hunter.has(Status::Barrier);
    // The player's game cuts its motion short for a hit that makes the hunter reel, for as long as the hit's kind of
    // reel plays, and for a stun; any hit that it takes breaks a charge.
    const Reel reel = isTaken ? reelOf(hit.row().hit_motion) : Reel::None;
    _arena.takeHit(hit, guardResult, pace.payHit(stamina, guardResult));
    if (isTaken)
        pace.endCharge();
    if (reel != Reel::None || (!wasStunned && hunter.isStunned()))
        pace.interrupt(reel);
}

void Battle::_landDueHits()
{
    while (const auto hit = _monsterBrain.takeDueHit())
        _helpers.at(hit->target->player).takeHit(*hit);
    // A hit lands whether or not its player's game reports it: one left unreported for as long as an honest game's
    // report can take is a plain hit, which makes the hunter reel and breaks its charge as the report of one would.
    while (const auto hit = _monsterBrain.takeUnreportedHit(MonsterBrain::kReportSeconds))
        _land(*hit, GuardResult::Hit, _pace(*hit->target).stamina());
}

void Battle::_ready(const Hunter& hunter, int kind)
{
    if (kind == ReadyKind::Loaded)
        _loaded.insert(hunter.player);
    if ((_phase == Phase::Loading && kind == ReadyKind::Loaded) ||
        (_phase == Phase::Entrance && kind == ReadyKind::WaveReady))
        _readyPlayers.insert(hunter.player);
}

void Battle::_answerContinue(Hunter& hunter, int answer)
{
    // The answer is given once: whoever is paying for a continue waits for the game server's word.
    if (_paying.contains(hunter.player))
        return;
    // Once the wave is won, whoever has not chosen is rescued for free.
    if (answer == LoseAnswer::Continue && _continueOffers.contains(hunter.player) && _phase != Phase::Won) {
        // The hunter stands up only once it has paid, and exactly once for each continue paid.
        const auto paid = std::make_shared<bool>(false);
        _paying.emplace(hunter.player, paid);
        _writer.hand(
            _lifetime,
            [roomId = _roomId, hunterId = hunter.hunterId, paid](RoomBackend& backend) {
                return *paid = backend.payContinue(roomId, hunterId);
            },
            [this, player = hunter.player](bool paid) { _paid(player, paid); });
    } else if (answer == LoseAnswer::GiveUp) {
        _endQuest(hunter, false);
    }
}

void Battle::_paid(int player, bool paid)
{
    _paying.erase(player);
    // One who has left or whose quest has ended meanwhile has nothing left to continue, though what it paid stays paid.
    if (Hunter* hunter = _playing(player); hunter && _continueOffers.contains(player)) {
        if (paid) {
            ++hunter->statistics.continues;
            _revive(*hunter, 1);
        } else {
            _endQuest(*hunter, false);
        }
    }
    if (_phase == Phase::Won && _paying.empty())
        _endWave();
}

void Battle::_requestBurst(Hunter& hunter, int request)
{
    if (_phase == Phase::Burst && request == BurstRequest::Join) {
        _burst->join(hunter);
    } else if (_phase == Phase::Burst && request == BurstRequest::Finish) {
        _burst->finish(hunter);
    } else if (_phase == Phase::Fight && request == BurstRequest::Join && hunter.isBurstReady()) {
        // The burst stops the monster's action: a hit that has not hit never will, and one that has still lands when
        // it would have, with whatever its player's game reports by then, so that nobody's burst decides how another's
        // hit lands. The burst begins once they have, at most the time of a report later, as nobody falls during it.
        if (_burstCalls.empty())
            _monsterBrain.stop();
        if (std::ranges::find(_burstCalls, hunter.player) == _burstCalls.end())
            _burstCalls.push_back(hunter.player);
        _beginBurst();
    }
}

void Battle::_beginBurst()
{
    if (_phase != Phase::Fight || _burstCalls.empty() || !_monsterBrain.isIdle())
        return;
    // Those who asked meanwhile join in their turn, if their gauge is still full.
    for (const int player : std::exchange(_burstCalls, {})) {
        Hunter* hunter = _playing(player);
        if (!hunter || !hunter->isBurstReady())
            continue;
        if (_phase == Phase::Burst) {
            _burst->join(*hunter);
        } else {
            _phase = Phase::Burst;
            _burst.emplace(_arena, *hunter);
        }
    }
}

void Battle::_changeSpeed(const Hunter& hunter, float speed)
{
    if (!(speed >= kSlowestSpeed && speed <= kFastestSpeed))
        return;
    // The room's clock is every hunter's, and the battle only ever asks for 1: another speed is the hidden developer
    // panel's, for a quest that its player fights alone on a server in the developer mode. The sender alone hears the
    // speed that holds, which its game then plays at: any other game would take it as its own.
    const bool isAlone = std::ranges::count_if(_arena.hunters, &Hunter::isPlaying) == 1;
    if (speed == 1 || (_settings.developerMode && isAlone))
        _speed = speed;
    _outlet.send(hunter.player, {hunter.player, Receive::GameSpeedChange{_speed}});
}

void Battle::leave(int player)
{
    if (Hunter* hunter = _playing(player))
        _endQuest(*hunter, false);
}

void Battle::update(float dt)
{
    dt *= _speed;
    switch (_phase) {
    case Phase::Loading:
    case Phase::Entrance: _updateWait(dt); break;
    case Phase::Fight: _updateFight(dt); break;
    case Phase::Burst:
        if (!_burst->update(dt)) {
            _burst.reset();
            _resumeFight();
        }
        break;
    case Phase::Won:
    case Phase::Over: break;
    }
}

void Battle::_wait(Phase phase)
{
    _phase = phase;
    _readyPlayers.clear();
    _waited = 0;
}

void Battle::_updateWait(float dt)
{
    if (_readyPlayers.empty())
        return;
    _waited += dt;
    for (Hunter& hunter : _arena.hunters) {
        if (!hunter.isPlaying() || _readyPlayers.contains(hunter.player))
            continue;
        if (_waited < kPatienceSeconds)
            return;
        // A screen that is still loading hears no events, only the end of its connection.
        _endQuest(hunter, false);
        _outlet.expel(hunter.player);
    }

    if (_phase == Phase::Loading) {
        _arena.tellByte<Receive::QuestReady>(kRoomSender, ReadyKind::Loaded);
        _wait(Phase::Entrance);
    } else if (_phase == Phase::Entrance) {
        _beginWave();
    }
}

void Battle::_beginWave()
{
    const QuestWave& wave = _waves[_waveIndex];
    _arena.monster.emplace(*findRow(_arena.masters.monsters, wave.monsterId), wave,
                           balance::monsterHp(wave, _arena.hunters.size()));
    _arena.tellByte<Receive::QuestReady>(kRoomSender, ReadyKind::WaveReady);
    // Each wave begins with the hunters rested.
    for (Pace& pace : _paces)
        pace.setStamina(kFullStamina);
    _resumeFight();
}

void Battle::_resumeFight()
{
    _phase = Phase::Fight;
    _burstCalls.clear();
    _arena.tell(kRoomSender, Receive::MonsterStatusUpdate{_arena.monster->takePair()});
    for (Hunter& hunter : _arena.hunters)
        hunter.isCharging = false;
    // A wave or a burst begins with every hunter standing: the players' games put their motions at rest.
    for (Pace& pace : _paces)
        pace.rest();
    _monsterBrain.restart();
    for (auto& [player, helper] : _helpers)
        helper.restart();
    _settleFight();
}

void Battle::_updateFight(float dt)
{
    for (Hunter& hunter : _arena.hunters) {
        hunter.update(dt);
        Pace& pace = _pace(hunter);
        pace.update(dt, hunter.factor(Status::SpeedUp, Status::SpeedDown),
                    hunter.factor(Status::ChargeSpeedUp, Status::ChargeSpeedDown));
        pace.holdStunned(hunter.isStunned(), dt);
        _showBegunStep(hunter);
    }
    _arena.monster->update(dt);
    _monsterBrain.update(dt);
    // Told now, or the next hit would show a heal or poison as part of its damage.
    _arena.tellChanges();

    _landDueHits();
    for (auto& [player, helper] : _helpers) {
        if (_arena.monster->isAlive())
            helper.update(dt);
    }
    _settleFight();
    if (_phase == Phase::Fight) {
        _updateContinueOffers(dt);
        _updateClock(dt);
        _beginBurst();
    }
}

void Battle::_updateClock(float dt)
{
    const int before = int(_clock);
    _clock += dt;
    if (int(_clock) != before)
        _arena.tell(kRoomSender, Receive::ElapsedTime{int(_clock)});
    if (_clock < kQuestTimeLimitSeconds)
        return;
    for (Hunter& hunter : _arena.hunters) {
        if (hunter.isPlaying())
            _endQuest(hunter, false);
    }
}

void Battle::_updateContinueOffers(float dt)
{
    for (Hunter& hunter : _arena.hunters) {
        const auto offer = _continueOffers.find(hunter.player);
        // An offer taken up waits for its pay, whatever the dialog's countdown.
        if (offer != _continueOffers.end() && !_paying.contains(hunter.player) && (offer->second -= dt) <= 0)
            _endQuest(hunter, false);
    }
}

void Battle::_settleFight()
{
    _arena.tellChanges();
    if (!_arena.monster->isAlive()) {
        // A hunter who has asked to continue stands up paid or leaves unpaid before the wave ends, as if its pay had
        // been answered at once: the free rescue is for those who have not chosen.
        if (_paying.empty())
            _endWave();
        else
            _phase = Phase::Won;
        return;
    }
    for (const Hunter& hunter : _arena.hunters) {
        if (hunter.isPlaying() && !hunter.isAlive() &&
            _continueOffers.try_emplace(hunter.player, kContinueOfferSeconds).second)
            _arena.tellByte<Receive::ContinueTimeUpdate>(hunter.player, int(kContinueOfferSeconds));
    }
}

void Battle::_endWave()
{
    for (auto& [player, helper] : _helpers)
        helper.restart();
    // A continue dialog must not outlive the wave, so whoever has one open is rescued for free.
    for (Hunter& hunter : _arena.hunters) {
        if (hunter.isPlaying() && !hunter.isAlive())
            _revive(hunter, balance::kRescueShare);
        hunter.recover();
    }
    _arena.tellChanges();

    if (++_waveIndex < _waves.size()) {
        _arena.tellByte<Receive::NextQuest>(kRoomSender, int(_waveIndex) + 1);
        _wait(Phase::Entrance);
        return;
    }
    for (Hunter& hunter : _arena.hunters) {
        if (hunter.isPlaying())
            _endQuest(hunter, true);
    }
    _phase = Phase::Over;
}

void Battle::_revive(Hunter& hunter, float share)
{
    _continueOffers.erase(hunter.player);
    _pace(hunter).rest();
    hunter.changeHp(std::max(1, int(float(hunter.maxHp()) * share)));
    hunter.takeDifference();
    _arena.tell(hunter.player, Receive::QuestContinue{partyOf(_arena.hunters)});
}

void Battle::_endQuest(Hunter& hunter, bool cleared)
{
    hunter.statistics.seconds = int(_clock);
    const QuestOutcome outcome{hunter.hunterId, cleared, hunter.statistics, !_loaded.contains(hunter.player)};
    // A continue whose pay is still being made, as when its hunter leaves or the time runs out meanwhile, counts once
    // the game server has taken it: the pay is written before the end.
    const auto paying = _paying.find(hunter.player);
    const std::shared_ptr<const bool> paid = paying == _paying.end() ? nullptr : paying->second;
    const auto counted = [outcome, paid] {
        QuestOutcome whole = outcome;
        whole.statistics.continues += paid && *paid ? 1 : 0;
        return whole;
    };
    // The quest is over for the room at once; the player hears so once the game server has recorded it, so that what
    // its result screen asks for is there.
    _writer.hand(
        _lifetime, [roomId = _roomId, counted](RoomBackend& backend) { return backend.questEnded(roomId, counted()); },
        [this, player = hunter.player, counted](bool recorded) { _tellEnd(player, counted(), recorded); });
    if (!cleared)
        _retire(hunter);
}

void Battle::_tellEnd(int player, const QuestOutcome& outcome, bool recorded)
{
    // A clear that the game server did not record would pay nothing, so it is not shown as one.
    const bool cleared = outcome.cleared && recorded;
    // To this player alone: anybody else would take it for the result of their own quest.
    _outlet.send(player, {player, endOf(cleared, outcome.statistics)});
    const auto hunter = std::ranges::find(_arena.hunters, player, &Hunter::player);
    if (outcome.cleared && !cleared && hunter != _arena.hunters.end() && !hunter->hasLeft)
        _retire(*hunter);
}

void Battle::_retire(Hunter& hunter)
{
    hunter.hasLeft = true;
    _continueOffers.erase(hunter.player);
    _readyPlayers.erase(hunter.player);
    _helpers.try_emplace(hunter.player, _arena, hunter).first->second.restart();
    if (std::ranges::none_of(_arena.hunters, &Hunter::isPlaying))
        _phase = Phase::Over;
}

} // namespace server::rooms
