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
    /// Over, and its players have been told: the game server has its result.
    bool isSettled() const { return _phase == Phase::Over && _isSettled; }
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
    /// A blow that its attacker began at the pace, until it lands: at its frame on the defender's screen and the
    /// leeway after, whatever the defender's game answers, and as the answer that came within that leeway judged it.
    struct Blow {
        bool isSkill = false;
        int value = 0;  ///< The step, or the level that an art was charged to.
        int serial = 0; ///< Which of the attacker's steps it is.
        float age = 0;
        /// The defender's game sees it hit this long after it begins, and answers it then.
        float hitsAfter = 0;
        bool isRoomsOwn = false; ///< The room plays its attacker, and pays nothing for it.
        std::optional<Answer> answer;

        bool hasHit() const { return age >= hitsAfter; }
        bool isDue() const { return age >= hitsAfter + Pace::kLeewaySeconds; }
    };

    /// The round's start, noted again once it has been `fought`.
    void _note(bool fought);
    /// The round is over, and its players are told (by `tell`) once the game server has recorded it.
    void _record(int winnerHunterId, std::function<void()> tell);
    void _onReady(Hunter& hunter, int kind);
    void _relay(const Hunter& from, const GameEvent& event);
    /// The hunter's present step, once it has begun at the pace: only then does the other see it, and may it hit.
    void _dealBegunStep(const Hunter& hunter);
    void _onAttackSuccess(Hunter& attacker, int state, int stamina);
    void _onSkillStart(Hunter& user, int chargeLevel);
    void _onSkillAnimation(Hunter& hunter, int kind);
    /// `defender` has judged a blow of the other's; one that answers no blow in its leeway is none.
    void _onAnswer(Hunter& defender, const Send::PvPHunterDefenceCheck& check);
    /// A blow of the other's that has hit `defender`, by its answer: its power is that of the step or level that the
    /// room counted.
    void _strike(Hunter& defender, const Blow& blow, const Answer& answer);
    /// `defender` has been hit by the other and judged the hit.
    void _onHit(Hunter& defender, const Send::PvPHunterDefenceCheck& check);
    /// Only blows that the defender's game answers by itself: it answers no art that leaves it alone.
    void _openBlow(const Hunter& attacker, Blow blow);
    /// The blows that are due land, each once, the step paid as at its hit unless its attacker's report paid it.
    void _updateBlows(float dt);
    void _landBlow(Hunter& attacker, const Blow& blow);
    /// Another motion of the hunter's took over, or a reel: the other's game saw its blows that had not hit yet cut
    /// short, and they never land. One that has hit stays dealt.
    void _cutBlows(const Hunter& hunter);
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
    bool _isSettled = false;
    /// The blows that are due land one beside the other, and a knock-out waits for all of them.
    bool _isLandingTogether = false;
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
    /// The answers of the game server's writes come only while the duel lasts.
    std::shared_ptr<const void> _lifetime = Writer::lifetime();
};

} // namespace server::rooms
