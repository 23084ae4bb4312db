// The hunters and the monster of a battle. Each notes what has changed since the players were last told, so that an
// event's difference can never disagree with its state.
#pragma once

#include "game/records/BuffDebuff.h"
#include "server/rooms/Outlet.h"
#include "server/rooms/RoomBackend.h"
#include "server/rooms/battle/BattleMasters.h"

#include <utility>

namespace server::rooms {

class Combatant {
public:
    int hp() const { return _hp; }
    int maxHp() const { return _maxHp; }
    bool isAlive() const { return _hp > 0; }

    /// Hit points stay between 0 and the maximum, but the players are shown the whole amount.
    void changeHp(int amount);

    bool has(int status) const;
    /// A status that is already there lasts for the longer of the two times.
    void addStatus(int status, float seconds);
    void endStatuses(bool (*which)(int status));
    /// What a pair of opposite statuses makes of a value.
    float factor(int upStatus, int downStatus) const;

    /// Whether anything waits to be told.
    bool hasChanged() const { return _changed; }

protected:
    explicit Combatant(int maxHp) : _hp(maxHp), _maxHp(maxHp) {}

    /// Runs the statuses' clocks, regeneration and poison; `tickShare` is their part of the maximum each second.
    void updateStatuses(float dt, float tickShare);
    void markChanged() { _changed = true; }
    RoomTable statusTable() const;
    /// Fills in the hit points and the statuses that have changed since the last call.
    template <class State>
    State takeDifference()
    {
        State difference;
        difference.hp = std::exchange(_hpChange, std::nullopt);
        if (!_statusChanges.empty())
            difference.buffDebuff = std::exchange(_statusChanges, RoomTable());
        _changed = false;
        return difference;
    }

private:
    void _setStatus(int status, float seconds);

    int _hp;
    int _maxHp;
    /// Seconds left. An ended status stays as 0, because clients never remove an entry.
    std::map<int, float> _statuses;
    float _untilTick = 1;

    bool _changed = false;
    std::optional<int> _hpChange;
    RoomTable _statusChanges;
};

class Hunter : public Combatant {
public:
    /// `player` is negative for a helper.
    Hunter(int player, int slot, int hunterId, const FighterData& data);

    /// A player who is still in the quest. Anybody else is played by the room.
    bool isPlaying() const { return player > 0 && !hasLeft; }
    bool isStunned() const { return _stunLeft > 0 || has(QVN::BuffDebuff::Stun); }
    bool isBurstReady() const;

    void update(float dt);
    void changeGauge(int amount);
    void addStun(float points);
    /// A stun ends sooner by that much.
    void shortenStun(float seconds);
    /// Ends the stun and every debuff.
    void recover();

    Receive::HunterState state() const;
    Receive::HunterState takeDifference();
    Receive::HunterPair takePair();

    int player;
    int slot;
    int hunterId;
    FighterData data;
    int potions = 0;
    bool hasLeft = false;
    bool isCharging = false;
    QuestStatistics statistics;

private:
    int _gauge = 0;
    int _gaugeChange = 0;
    float _stunPoints = 0;
    float _stunLeft = 0;
};

class Monster : public Combatant {
public:
    enum class Condition { Normal, Rage, Stun, CoolDown };

    Monster(const Dto::MonsterDto& row, const QuestWave& wave, int maxHp);

    const Dto::MonsterDto& row() const { return *_row; }
    const QuestWave& wave() const { return _wave; }
    Condition condition() const { return _condition; }
    bool canAct() const { return isAlive() && _condition != Condition::Stun && !has(QVN::BuffDebuff::Stun); }

    /// Wounds bring rage, rage ends in a cool-down, and a stun cuts either short.
    void update(float dt);
    void addStun(float points);

    Receive::MonsterState state() const;
    Receive::MonsterState takeDifference();
    Receive::MonsterPair takePair();

private:
    void _enter(Condition condition, int seconds);

    const Dto::MonsterDto* _row;
    QuestWave _wave;
    Condition _condition = Condition::Normal;
    float _conditionLeft = 0;
    float _stunPoints = 0;
    int _stuns = 0;
    size_t _rages = 0;
};

/// The states under the keys 0 to n - 1, and nothing else: clients take the key count for the party's size.
std::vector<Receive::HunterState> partyOf(const std::vector<Hunter>& hunters);

} // namespace server::rooms
