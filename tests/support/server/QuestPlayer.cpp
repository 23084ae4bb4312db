/*
 * Plays one hunter's side of a quest through a room client, moved along by tick. A tick first
 * handles the events that have arrived, then, while a fight is on, sends the hit reports that are
 * due, a wanted burst request, and guard or combo moves. Handlers mostly leave state for those
 * later steps: an announced attack queues reports and sets the guard's timers. The stamina lives
 * in the combo, where guarding and swinging both spend it and the room's messages overwrite it.
 */
#include "tests/support/server/QuestPlayer.h"

#include "game/records/RoomMessages.h"
#include "game/records/RoomWire.h"

#include <filesystem>

namespace support {

using namespace QVN::Photon;
using server::rooms::secondsOf;
using Wire = RoomWire<ExitGames::Common::Object, ExitGames::Common::Hashtable, ExitGames::Common::JString>;

namespace {

// Seconds before the first pending hit and after the last one, then the stamina held back from a
// new combo. If a combo's first step costs 10, a guarding player waits until it has 40.
constexpr float kGuardAhead = 0.5f;
constexpr float kGuardAfter = 0.2f;
constexpr float kGuardBreath = 30;

template <class Message>
Message read(const RoomGuest::Event& event)
{
    return decode<Message>(Wire::in(event.payload));
}

} // namespace

const server::rooms::BattleMasters& battleMasters()
{
    // Loaded once, on first use. The folder is found from the executable: /build/tests/run leads
    // to /build/content/masters.
    static const auto loaded = server::rooms::BattleMasters::load(
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "masters");
    return loaded;
}

std::vector<ActionHit> hitsOf(uint32_t monsterId, int actionId)
{
    std::vector<ActionHit> hits;
    for (const auto& action : battleMasters().monsterSkills) {
        if (action.monster_id != monsterId || int(action.action_id) != actionId)
            continue;
        // The index is the hit's place in the row's full list, and hits that do not strike hunters
        // still take a number. If the second of three is such a hit, the result holds indexes 0
        // and 2.
        for (int index = 0; index < std::ssize(action.multiple_hits); ++index) {
            const auto& hit = action.multiple_hits[size_t(index)];
            if (server::rooms::hitsOpponent(hit.hit_target))
                hits.push_back(
                    {index, secondsOf(action.frames.wait + hit.hit_frame), server::rooms::reelOf(hit.hit_motion)});
        }
    }
    std::ranges::sort(hits, {}, &ActionHit::due);
    return hits;
}

// The weapon type must have a row in the masters. _weapon has to stay declared before _combo,
// whose initialiser uses it.
QuestPlayer::QuestPlayer(RoomGuest& guest, uint32_t weaponType)
    : _guest(guest), _weapon(*server::rooms::findRow(battleMasters().weaponTypes, weaponType)), _combo(guest, _weapon)
{
}

void QuestPlayer::load()
{
    _guest.send(SendCode::QuestReady, {nByte(ReadyKind::Loaded)});
}

void QuestPlayer::tick(float dt)
{
    // _heard persists between ticks, so each event is handled once as long as the guest's list
    // only grows. This runs outside a fight too, because events are what start one.
    for (; _heard < _guest.events.size(); ++_heard)
        _hear(_guest.events[_heard]);
    if (!_isFighting)
        return;
    for (Report& report : _reports)
        report.due -= dt;
    // The queue is sorted by due time and all entries lose the same dt, so the front is always the
    // next. A long tick may send several, in order.
    while (!_reports.empty() && _reports.front().due <= 0) {
        _report(_reports.front());
        _reports.pop_front();
    }
    if (_wantsBurst) {
        _guest.send(SendCode::BurstRequest, {nByte(BurstRequest::Join)});
        _wantsBurst = false;
    }
    _play(dt);
}

void QuestPlayer::_hear(const RoomGuest::Event& event)
{
    switch (event.code) {
    // Finds this hunter's player number, which the cases below compare with an event's sender or
    // targets.
    case ReceiveCode::HunterUpdated:
        for (const auto& [slot, hunter] : event.payload) {
            const auto& state = hunter.as<ExitGames::Common::Hashtable>();
            if (state[HunterKey::HunterId].as<int>() == _guest.hunterId)
                _player = state[HunterKey::PlayerId].as<int>();
        }
        break;
    // Loaded is answered with WaveReady; any other value begins the fight. Stamina is filled
    // separately, since _rest leaves it alone.
    case ReceiveCode::QuestReady:
        // Everybody has loaded, and the first wave's banner has played.
        if (read<Receive::QuestReady>(event).value != ReadyKind::Loaded)
            _rest(), _combo.stamina = kFullStamina, _isFighting = true;
        else if (readies)
            _guest.send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
        break;
    case ReceiveCode::NextQuest:
        _isFighting = false;
        if (readies)
            _guest.send(SendCode::QuestReady, {nByte(ReadyKind::WaveReady)});
        break;
    case ReceiveCode::ContinueTimeUpdate:
        // Fallen: it pays to go on, and the room says whether it could.
        if (event.sender == _player)
            _guest.send(SendCode::QuestLose, {nByte(LoseAnswer::Continue)});
        break;
    case ReceiveCode::QuestContinue:
        // Back on its feet, at rest.
        _rest();
        break;
    case ReceiveCode::QuestEnd:
        if (event.sender == _player)
            _isOver = true, _isFighting = false;
        break;
    case ReceiveCode::Burst: {
        const int phase = read<Receive::Burst>(event).phase;
        // Every phase but End suspends the fight, and each one drops the pending reports and guard
        // timers.
        _isFighting = phase == BurstPhase::End;
        _rest();
        if (phase == BurstPhase::Attack)
            _guest.send(SendCode::BurstRequest, {nByte(BurstRequest::Finish)});
        break;
    }
    // A state without a monster id keeps the last one known, which hitsOf needs to look up an
    // attack.
    case ReceiveCode::MonsterStatusUpdate:
        if (const auto id = read<Receive::MonsterStatusUpdate>(event).state.monsterId)
            _monster = uint32_t(*id);
        break;
    case ReceiveCode::HunterAttackSuccess:
        if (event.sender == _player) {
            const auto success = read<Receive::HunterAttackSuccess>(event);
            _combo.stamina = float(success.stamina);
            _see(success.hunter);
        }
        break;
    case ReceiveCode::HunterDamage:
        if (event.sender == _player) {
            const auto damage = read<Receive::HunterDamage>(event);
            _combo.stamina = float(damage.stamina);
            _see(damage.hunter);
        }
        break;
    case ReceiveCode::HunterStatusUpdate:
        if (event.sender == _player)
            _see(read<Receive::HunterStatusUpdate>(event).state);
        break;
    case ReceiveCode::EnemyAttackStart: {
        const auto attack = read<Receive::EnemyAttackStart>(event);
        if (!answers || std::ranges::find(attack.targets, _player) == attack.targets.end())
            break;
        for (const ActionHit& hit : hitsOf(_monster, attack.actionId))
            _reports.push_back({hit.due, attack.actionId, hit.index, hit.reel});
        // Hits of an earlier action may still be waiting, so old and new are put in one order.
        std::ranges::sort(_reports, {}, &Report::due);
        // Up a little before the first hit, as a player who sees the wind-up does, and down once the last is over.
        if (!_reports.empty() && guards) {
            // Hits due in 1.2 and 1.8 seconds raise the guard in 0.7 and lower it in 2.0. A first
            // hit due in 0.3 raises it at once.
            _raiseIn = std::max(_reports.front().due - kGuardAhead, 0.0f);
            _lowerIn = _reports.back().due + kGuardAfter;
        }
        break;
    }
    default: break;
    }
}

void QuestPlayer::_see(const Receive::HunterState& state)
{
    // The old value shows the moment a stun ends. A state that leaves the field out counts as not
    // stunned.
    const bool wasStunned = std::exchange(_isStunned, state.stunned.value_or(0) != 0);
    // Once the stun is over the hunter gets up before it can swing again.
    if (wasStunned && !_isStunned)
        _combo.stop(server::rooms::Pace::kGetUpSeconds);
    if (state.special)
        _isBurstReady = *state.special >= kFullBurstGauge;
    // Asked again at each state seen while the gauge is full, not just when it fills.
    if (_isBurstReady && bursts)
        _wantsBurst = true;
}

void QuestPlayer::_rest()
{
    _combo.reset();
    _reports.clear();
    _raiseIn.reset();
    _lowerIn.reset();
    _isGuarding = false;
}

void QuestPlayer::_report(const Report& report)
{
    // The guard holds once it has been raised, while there is stamina to hold it.
    const bool guarded = _isGuarding && _combo.stamina > 0;
    _guest.send(SendCode::HunterDefenceCheck,
                {nByte(report.action), nByte(guarded ? GuardResult::Guarded : GuardResult::Hit),
                 nByte(int(_combo.stamina)), nByte(report.index)});
    // A guarded hit, or one that causes no reel, leaves the combo running.
    if (guarded || report.reel == server::rooms::Reel::None)
        return;
    _isGuarding = false;
    _lowerIn.reset();
    // The hit cuts the step short, and the hunter reels for the hit's kind of reel before it can swing again.
    _combo.stop(server::rooms::Pace(&_weapon, nullptr).reelSeconds(report.reel));
}

void QuestPlayer::_play(float dt)
{
    // The timer keeps running below 0 while a stun, a rest or empty stamina forbids the guard,
    // which then goes up on the first tick that allows it.
    if (_raiseIn && (*_raiseIn -= dt) <= 0 && !_isStunned && !_combo.isResting() && _combo.stamina > 0) {
        // Raising it cuts the step short.
        _raiseIn.reset();
        _combo.stop();
        _isGuarding = true;
        _guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Up)});
    }
    if (_lowerIn && (*_lowerIn -= dt) <= 0) {
        _lowerIn.reset();
        // The timer can run out with no guard up; then no Down is sent and no recovery is due.
        if (std::exchange(_isGuarding, false)) {
            _guest.send(SendCode::HunterDefenceAnime, {nByte(GuardMotion::Down)});
            _combo.stop(secondsOf(_weapon.motions.guard_back.detection.whole.end));
        }
    }
    // Holding costs stamina by the second: at a price of 10, a tick of 0.1 takes 1. Returning here
    // also keeps the combo from playing and from restoring stamina.
    if (_isGuarding) {
        _combo.stamina = std::max(_combo.stamina - float(_weapon.motions.guard.stamina) * dt, 0.0f);
        return;
    }
    // Stamina comes back inside the combo's play, so without attacks it rises only when a room
    // event sets it.
    if (!attacks)
        return;
    // A stunned hunter swings nothing.
    if (_isStunned)
        _combo.stop(dt);
    // One who guards keeps some breath for it before a new combo.
    _combo.play(dt, guards ? kGuardBreath : 0);
}

} // namespace support
