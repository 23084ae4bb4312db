/*
 * Keeps the health, statuses, gauge and stun of the fighters, and reports them both as full states
 * and as differences. Changes gather as they happen and mark the fighter as changed; taking the
 * difference hands them over, while state() can be read at will. Time moves only through the
 * update methods, which tick statuses first and then run down stuns and the monster's conditions.
 */
#include "server/rooms/battle/Combatants.h"

#include "server/rooms/battle/Balance.h"

#include <utility>

namespace server::rooms {

namespace Status = QVN::BuffDebuff;

void Combatant::changeHp(int amount)
{
    // The sum is made in 64 bits so that a huge amount cannot overflow. Only the health is
    // clamped, not the reported change: 30 hp hit for 50 leaves 0 and reports -50.
    _hp = static_cast<int>(std::clamp<int64_t>(int64_t(_hp) + amount, 0, _maxHp));
    _hpChange = _hpChange.value_or(0) + amount;
    markChanged();
}

bool Combatant::has(int status) const
{
    const auto found = _statuses.find(status);
    return found != _statuses.end() && found->second > 0;
}

void Combatant::addStatus(int status, float seconds)
{
    if (!Status::isBuff(status) && !Status::isDebuff(status))
        return;
    if (status == Status::DebuffRelease || status == Status::BuffRelease) {
        // The old statuses end before the release itself is set, so it cannot be swept away with
        // them. With its seconds at 0, it lasts the shortest time unless more was left.
        endStatuses(status == Status::DebuffRelease ? Status::isDebuff : Status::isBuff);
        seconds = 0;
    }
    // A status given again never gets shorter: 3 seconds on top of 8 left stays 8.
    _setStatus(status, std::max({seconds, _statuses[status], balance::kShortestStatusSeconds}));
}

void Combatant::endStatuses(bool (*which)(int))
{
    for (const auto& [status, left] : _statuses) {
        // The key is already in the map, so setting it here adds nothing and the loop stays valid.
        // Ended statuses keep their entry at 0, which is why has() checks the time as well.
        if (left > 0 && which(status))
            _setStatus(status, 0);
    }
}

float Combatant::factor(int upStatus, int downStatus) const
{
    // Up and down together cancel out to 1.
    return (has(upStatus) ? balance::kStatusFactor : 1) / (has(downStatus) ? balance::kStatusFactor : 1);
}

void Combatant::_setStatus(int status, float seconds)
{
    _statuses[status] = seconds;
    _statusChanges.put(status, uint8_t(seconds > 0));
    markChanged();
}

void Combatant::updateStatuses(float dt, float tickShare)
{
    if ((_untilTick -= dt) <= 0) {
        // Adding 1 instead of setting it keeps the remainder, so ticks do not drift: 0.1 left and
        // a step of 0.25 gives 0.85. A call makes one tick at most.
        _untilTick += 1;
        const int amount = std::max(1, int(float(_maxHp) * tickShare));
        if (has(Status::Regeneration) && isAlive() && _hp < _maxHp)
            changeHp(amount);
        // Poison never gives the last blow.
        if (has(Status::Poison) && _hp > 1)
            changeHp(-std::min(amount, _hp - 1));
    }
    // Runs after the tick, so a status that ends in this update still counts for it.
    for (auto& [status, left] : _statuses) {
        if (left > 0 && (left -= dt) <= 0)
            _setStatus(status, 0);
    }
}

RoomTable Combatant::statusTable() const
{
    RoomTable table;
    for (const auto& [status, left] : _statuses)
        table.put(status, uint8_t(left > 0));
    return table;
}

// A maximum of at least 1 keeps the range in changeHp() valid.
Hunter::Hunter(int player, int slot, int hunterId, const FighterData& data)
    : Combatant(std::max(data.hp, 1)), player(player), slot(slot), hunterId(hunterId), data(data)
{
}

bool Hunter::isBurstReady() const
{
    return isAlive() && _gauge >= (isPlaying() ? QVN::Photon::kFullBurstGauge : balance::kHelperBurstGauge);
}

void Hunter::update(float dt)
{
    updateStatuses(dt, balance::kHunterTickShare);
    if (_stunLeft > 0 && (_stunLeft -= dt) <= 0)
        markChanged();
}

void Hunter::changeGauge(int amount)
{
    const int gauge = std::clamp(_gauge + amount, 0, QVN::Photon::kFullBurstGauge);
    // Unlike health, only what the gauge really moved is counted: 30 points given to one that is
    // 10 short of full count as 10.
    _gaugeChange += gauge - std::exchange(_gauge, gauge);
    if (_gaugeChange != 0)
        markChanged();
}

void Hunter::addStun(float points)
{
    // Points that come during a stun are lost, and those beyond the threshold are not carried over
    // to the next.
    if (isStunned() || (_stunPoints += points) < balance::kStunPoints)
        return;
    _stunPoints = 0;
    _stunLeft = balance::kHunterStunSeconds;
    markChanged();
}

void Hunter::shortenStun(float seconds)
{
    if (_stunLeft > 0 && (_stunLeft -= seconds) <= 0) {
        _stunLeft = 0;
        markChanged();
    }
}

void Hunter::recover()
{
    endStatuses(Status::isDebuff);
    _stunPoints = 0;
    if (std::exchange(_stunLeft, 0) > 0)
        markChanged();
}

Receive::HunterState Hunter::state() const
{
    return {.playerId = player,
            .hunterId = hunterId,
            .hp = hp(),
            .maxHp = maxHp(),
            .gear = data.intactGear,
            .buffDebuff = statusTable(),
            .speed = factor(Status::SpeedUp, Status::SpeedDown),
            .skillChargeSpeed = factor(Status::ChargeSpeedUp, Status::ChargeSpeedDown),
            .special = _gauge,
            .autoFlag = !isPlaying(),
            .roomPositionNo = asByte(slot),
            .stunned = _stunLeft > 0};
}

Receive::HunterState Hunter::takeDifference()
{
    auto difference = Combatant::takeDifference<Receive::HunterState>();
    // In a difference, special is the change of the gauge, while in state() it is the gauge
    // itself. Setting the count back to 0 tells each change once.
    if (_gaugeChange != 0)
        difference.special = std::exchange(_gaugeChange, 0);
    return difference;
}

Receive::HunterPair Hunter::takePair()
{
    // Braces evaluate from left to right, so the difference is taken before the state is read.
    return {takeDifference(), state()};
}

// The row is kept by pointer and must outlive the monster.
Monster::Monster(const Dto::MonsterDto& row, const QuestWave& wave, int maxHp)
    : Combatant(maxHp), _row(&row), _wave(wave)
{
}

void Monster::update(float dt)
{
    updateStatuses(dt, balance::kMonsterTickShare);
    if (_condition == Condition::Normal) {
        const auto thresholds = balance::rageThresholds(_wave);
        // _rages moves on with each rage, so healing does not bring a threshold back. If one blow
        // passes two thresholds, the second rage waits until the monster is back to normal.
        if (_rages < thresholds.size() && float(hp()) < float(maxHp()) * thresholds[_rages]) {
            ++_rages;
            _enter(Condition::Rage, _row->rage_sec);
        }
    } else if ((_conditionLeft -= dt) <= 0) {
        // Rage leads to cooldown, while stun and cooldown lead back to normal, where the seconds
        // passed are not counted down.
        _enter(_condition == Condition::Rage ? Condition::CoolDown : Condition::Normal, _row->cooldown_sec);
    }
}

void Monster::addStun(float points)
{
    // The threshold depends on the number of stuns so far, so _stuns must rise only after this
    // check.
    if (!canAct() || (_stunPoints += points) < balance::stunThreshold(*_row, _stuns))
        return;
    _stunPoints = 0;
    ++_stuns;
    _enter(Condition::Stun, _row->stun_sec);
}

void Monster::_enter(Condition condition, int seconds)
{
    // A master row with 0 seconds for a condition skips it and leaves the monster normal.
    _condition = seconds > 0 ? condition : Condition::Normal;
    _conditionLeft = float(seconds);
    markChanged();
}

Receive::MonsterState Monster::state() const
{
    return {.monsterId = int(_row->id),
            .hp = hp(),
            .maxHp = maxHp(),
            .rage = _condition == Condition::Rage,
            .stun = _condition == Condition::Stun,
            .cooldown = _condition == Condition::CoolDown,
            .buffDebuff = statusTable(),
            .speed = factor(Status::SpeedUp, Status::SpeedDown)};
}

Receive::MonsterState Monster::takeDifference()
{
    return Combatant::takeDifference<Receive::MonsterState>();
}

Receive::MonsterPair Monster::takePair()
{
    return {takeDifference(), state()};
}

std::vector<Receive::HunterState> partyOf(const std::vector<Hunter>& hunters)
{
    std::vector<Receive::HunterState> party;
    for (const Hunter& hunter : hunters)
        party.push_back(hunter.state());
    return party;
}

} // namespace server::rooms
