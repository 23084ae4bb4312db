// One duel between two hunters, from the start message to the end message. Each player's game judges the hits that
// it takes and reports them; the duel works out what they do, keeps the clock and plays a computer's hunter itself.
// The order of its messages is described in docs/rooms.md.
#pragma once

#include "server/rooms/battle/Battle.h"
#include "server/rooms/battle/Combatants.h"
#include "server/rooms/battle/Dice.h"
#include "server/rooms/battle/Fingers.h"
#include "server/rooms/battle/Pace.h"

#include <deque>
#include <functional>

namespace server::rooms {

class Duel {
public:
    static constexpr int kSeconds = 90;
    /// A guard is a just guard while the held guard's motion has repeated less than this, less one, since it rose;
    /// the duel's start tells both games.
    static constexpr int kJustGuardFrames = 6;
    static constexpr int kSkillJustGuardFrames = 4;
    /// How the end message tells the outcome.
    enum class End : int { KnockOut = 0, TimeOut = 1, Draw = 2 };
    enum class Phase { Loading, Counting, Fighting, Over };

    /// `fighters` are the two hunters at full strength; one of them may be played by the room. `round` counts the
    /// duels of the room from 1.
    Duel(std::string roomId, int round, std::vector<Hunter> fighters, RoomServices services, Outlet& outlet,
         uint32_t seed);

    Phase phase() const { return _phase; }
    const std::vector<Hunter>& fighters() const { return _fighters; }

    void handle(int player, const Operation& operation);
    void update(float dt);
    /// A player has gone before the end: the round is lost by the one who left and won by the other, who is told, and
    /// the duel is over.
    void abandon(int player);

private:
    struct ComputerStep {
        float at = 0; ///< Seconds from now.
        std::function<void()> action;
    };
    /// What the defender's game judged of a blow, and the stamina that it stated.
    struct Answer {
        int result = 0;
        int stamina = 0;
    };
    /// A blow that its attacker began at the pace, until it has hit and the defender's game has answered it with what
    /// it judged.
    struct Blow {
        bool isSkill = false;
        int value = 0;  ///< The step, or the level that an art was charged to.
        int serial = 0; ///< Which of the attacker's steps it is.
        float age = 0;
        /// The defender's game sees it hit no sooner than this long after it begins, and answers it no sooner.
        float hitsAfter = 0;
        bool isRoomsOwn = false;        ///< It hits by itself, at its time.
        std::optional<float> landedFor; ///< Seconds since the attacker's side saw it hit.
        /// Its attacker was cut short before it hit, so that the defender's game may never have seen it hit: it lands
        /// only if answered.
        bool cut = false;
        std::optional<Answer> answer; ///< A just guard that came before the attacker's side saw it hit.
    };

    void _onReady(Hunter& hunter, int kind);
    void _relay(const Hunter& from, const GameEvent& event);
    /// The hunter's present step, once it has begun at the pace: only then does the other see it, and may it hit.
    void _dealBegunStep(const Hunter& hunter);
    void _onAttackSuccess(Hunter& attacker, int state, int stamina);
    void _onSkillStart(Hunter& user, int chargeLevel);
    void _onSkillAnimation(Hunter& hunter, int kind);
    /// `defender` has judged a blow of the other's; one that answers no blow is no hit.
    void _onAnswer(Hunter& defender, const Send::PvPHunterDefenceCheck& check);
    /// A blow of the other's that has hit `defender`, by its answer: its power is that of the step or level that the
    /// room counted.
    void _strike(Hunter& defender, const Blow& blow, const Answer& answer);
    /// `defender` has been hit by the other and judged the hit.
    void _onHit(Hunter& defender, const Send::PvPHunterDefenceCheck& check);
    /// Only blows that the defender's game answers by itself: it answers no art that leaves it alone.
    void _openBlow(const Hunter& attacker, Blow blow);
    /// The attacker's side saw its art, or its step by the serial that the room counted it under, hit.
    void _landBlow(Hunter& attacker, bool isSkill, int serial = 0);
    void _updateBlows(float dt);
    /// Whether an answer of the defender's could make a blow more than a plain hit: a guard raised, or a charge held.
    bool _couldTurn(const Hunter& defender);
    /// The hunter's motion was cut short by a flinch or a stun.
    void _interrupt(const Hunter& hunter);
    bool _strikesWithArt(const Hunter& user) const;
    void _tick(float dt);
    void _end(End end, const Hunter* winner);
    void _tell(const GameEvent& event);
    void _tellChanges();

    Hunter& _other(const Hunter& hunter);
    Hunter* _fighter(int player);
    Hunter* _computer();
    size_t _index(const Hunter& hunter) const { return size_t(&hunter - _fighters.data()); }
    Pace& _pace(const Hunter& hunter) { return _paces[_index(hunter)]; }
    /// The pace at which the other's game plays the hunter's motions.
    float _motionSpeed(const Hunter& hunter) const;
    float _attackPower(const Hunter& attacker, int state);
    float _skillPower(const Hunter& user, int chargeLevel) const;
    const Dto::SkillDto* _skillOf(const Hunter& hunter) const;

    void _updateComputer(float dt);
    /// A blow of the player's has begun, which plays out in that many seconds: after a reel, it may guard against it.
    void _computerSees(float playsFor);
    void _raiseComputerGuard();
    void _lowerComputerGuard();
    void _computerStrikesBack();
    void _planComputer();
    int _computerGuardResult();

    std::string _roomId;
    int _round;
    std::vector<Hunter> _fighters;
    RoomServices _services;
    Outlet& _outlet;
    Dice _dice;

    Phase _phase = Phase::Loading;
    std::vector<bool> _loaded;
    std::vector<bool> _ready;
    /// Each hunter's motions and the stamina that the room keeps for it; the computer's are the room's own.
    std::vector<Pace> _paces;
    /// How many more taps of each stunned hunter shorten its stun.
    std::vector<Fingers> _stunTaps;
    /// Whether a blow has hit either way: a round left before then was never fought.
    bool _fought = false;
    /// By the attacker's index.
    std::vector<std::deque<Blow>> _blows;
    float _secondClock = 0;
    int _remaining = kSeconds;

    std::deque<ComputerStep> _computerPlan;
    float _computerIdle = 0;               ///< Seconds since its last move, or below 0 while it reels.
    float _computerGuardingFor = -1;       ///< Seconds since its guard went up; negative while it is down.
    std::optional<float> _computerGuardIn; ///< Until it raises its guard against a blow that it saw begin.
    float _computerWatchFor = 0;           ///< Until what it raised its guard against has played out.
    bool _computerAttacksNext = false;
    /// It has reeled, and no move or guard of its own has come since.
    bool _computerIsWary = false;
};

} // namespace server::rooms
