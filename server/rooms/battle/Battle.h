// The course of one quest: loading, the waves, bursts, continues and the end. It is a plain simulation, moved only by
// the players' operations and by update(). Clients hang on events in the wrong order, and this class keeps the order:
// see docs/rooms.md. An operation that is malformed or out of turn is dropped.
#pragma once

#include "server/rooms/RoomSettings.h"
#include "server/rooms/Writer.h"
#include "server/rooms/battle/Burst.h"
#include "server/rooms/battle/HelperBrain.h"
#include "server/rooms/battle/MonsterBrain.h"
#include "server/rooms/battle/Pace.h"

namespace server::rooms {

/// What every room of a service shares.
struct RoomServices {
    RoomBackend& backend;
    const BattleMasters& masters;
    const RoomSettings& settings;
    /// What the rooms write to the game server goes through it, and is answered in a later update.
    Writer& writer;
};

class Battle {
public:
    /// `waves` is not empty, and its monsters are in the master rows.
    Battle(std::string roomId, std::vector<Hunter> party, std::vector<QuestWave> waves, RoomServices services,
           Outlet& outlet, uint32_t seed);

    const std::vector<Hunter>& party() const { return _arena.hunters; }

    void handle(int player, const Operation& operation);
    /// The room plays the hunter from here on, and no longer waits for the player.
    void leave(int player);
    void update(float dt);

private:
    /// A wave is `Won` while the continues asked for before its monster fell wait for their pay.
    enum class Phase { Loading, Entrance, Fight, Burst, Won, Over };

    Hunter* _playing(int player);
    Pace& _pace(const Hunter& hunter) { return _paces[size_t(&hunter - _arena.hunters.data())]; }
    void _handleInFight(Hunter& hunter, const Operation& operation);
    void _showBegunStep(const Hunter& hunter);
    void _onSkillMotion(Hunter& hunter, int type);
    void _onHitReport(Hunter& hunter, const Send::HunterDefenceCheck& check);
    /// A hit of the monster's on a player, judged.
    void _land(const IncomingHit& hit, int guardResult, int stamina);
    /// The hits on hunters whom the room plays that are due, and those on players left unreported for too long.
    void _landDueHits();
    void _ready(const Hunter& hunter, int kind);
    void _answerContinue(Hunter& hunter, int answer);
    /// The game server's word on the player's continue.
    void _paid(int player, bool paid);
    void _requestBurst(Hunter& hunter, int request);
    /// The burst that players asked for, once the hits that had struck by then have landed.
    void _beginBurst();
    void _changeSpeed(const Hunter& hunter, float speed);

    void _wait(Phase phase);
    void _updateWait(float dt);
    void _beginWave();
    void _resumeFight();
    void _updateFight(float dt);
    void _updateClock(float dt);
    void _updateContinueOffers(float dt);
    void _settleFight();
    void _endWave();

    void _revive(Hunter& hunter, float share);
    /// The player hears of its end once the game server has it.
    void _endQuest(Hunter& hunter, bool cleared);
    void _tellEnd(int player, const QuestOutcome& outcome, bool recorded);
    /// The room plays the hunter from here on.
    void _retire(Hunter& hunter);

    std::string _roomId;
    std::vector<QuestWave> _waves;
    Writer& _writer;
    const RoomSettings& _settings;
    Outlet& _outlet;
    Arena _arena;
    MonsterBrain _monsterBrain;
    /// Each hunter's motions and the stamina that the room keeps for it, by its place in the party; a player is held to
    /// them, while what the room plays keeps its own rules.
    std::vector<Pace> _paces;
    std::map<int, HelperBrain> _helpers; ///< By player number, like the two below.
    std::map<int, float> _continueOffers;
    /// Those whose continue the game server is paying for, each with whether it was paid, which the writer sets as it
    /// makes the pay: an end handed on meanwhile is written after it and counts the continue only then.
    std::map<int, std::shared_ptr<bool>> _paying;
    std::set<int> _readyPlayers;
    /// Those whose screen has loaded the battle at least once.
    std::set<int> _loaded;
    std::optional<Burst> _burst;
    /// The players who asked for a burst that waits to begin, in their order.
    std::vector<int> _burstCalls;

    Phase _phase = Phase::Loading;
    size_t _waveIndex = 0;
    float _waited = 0;
    double _clock = 0;
    float _speed = 1;
    /// The answers of the game server's writes come only while the battle lasts.
    std::shared_ptr<const void> _lifetime = Writer::lifetime();
};

} // namespace server::rooms
