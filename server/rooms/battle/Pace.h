// What a duelist's weapon lets it do, judged by when the room hears of each motion. A combo's step begins no sooner
// than the step before it has played out, hits no sooner than its frame of play, and is paid from the stamina that the
// room keeps; an art lands at the level that its charge was held for. The times are those of the master rows that the
// players' games play their motions by, so a game that plays them is never refused.
#pragma once

#include "server/rooms/battle/BattleMasters.h"
#include "server/rooms/battle/Fingers.h"

#include <optional>

namespace server::rooms {

/// How a hunter reels from a hit that it takes: not at all, briefly, or thrown down for longer.
enum class Reel { None, Small, Large };
/// The reel that a monster's hit makes, by its "hit_motion", as the player's game picks it.
Reel reelOf(uint32_t hitMotion);

class Pace {
public:
    /// Reports that one link sent at a given spacing may arrive this much closer together.
    static constexpr float kLeewaySeconds = 0.2f;
    /// The held guard's motion repeats this often; the player's game counts its just-guard window in its repeats.
    static constexpr float kGuardHoldSeconds = secondsOf(3);
    /// A just guard keeps turning hits as just guards this long while the guard stays up.
    static constexpr float kJustGuardActiveSeconds = 1;
    /// Once a stun is over, the player's game plays the hunter's getting up, 14 frames of its own at 30 a second
    /// whatever the hunter's speed, and begins nothing meanwhile. The room cannot read the motion: a test holds the
    /// two alike.
    static constexpr float kGetUpSeconds = 14.0f / 30;

    /// Without a weapon no step is allowed, and without a skill no art.
    Pace(const Dto::WeaponTypeDto* weapon, const Dto::SkillDto* skill);

    /// `motionSpeed` and `chargeSpeed` are the hunter's present factors, which its game plays its motions by.
    void update(float dt, float motionSpeed, float chargeSpeed);

    /// A step that the room counted, by its number in the combo and by the count of steps before it, which tells
    /// apart two of one number: a blow is the step that it began as.
    struct Counted {
        int step = 0;
        int serial = 0;
    };
    /// A step's hit, paid: the stamina left.
    struct Landed {
        Counted step;
        int stamina = 0;
    };

    /// Whether the step may begin: a first step, or the next of the combo as the step before plays out. One that may
    /// waits until the step before has played out, which stays the present step until then, so that its hit still
    /// counts; meanwhile no other may follow.
    bool startStep(int step);
    /// The present step, once, when it has begun: only then do the others see it.
    std::optional<Counted> takeBegun();
    /// Whether the step may hit now; if so, which step it was and the stamina left once it is paid from the lower of
    /// what the player's game states and what the room keeps.
    std::optional<Landed> landStep(int step, int statedStamina);
    /// The other's game saw the step hit before this one's game said so: it is paid from the stamina kept as though
    /// it had hit now, and the report of its hit then counts for nothing. The stamina left; nothing for a step that
    /// has landed, was cut short by another motion, or is older than the one before the present step.
    std::optional<int> settleStep(const Counted& step);
    /// A guard needs stamina to rise, and falls once the stamina has run out. Whether it rose: not while it is up, and
    /// no faster than fingers can raise it.
    bool raiseGuard();
    /// Whether the others, who saw it rise, should see it lowered.
    bool lowerGuard();
    /// Whether a charge begins: only once the motion before it is over, not while one is held, and no faster than
    /// fingers can begin it.
    bool startCharge();
    void endCharge();
    /// Whether the charge's gauge may have reached the level now, which is then shown: each level of a charge once,
    /// rising, once it has been held for it.
    bool reachLevel(int level);
    bool isCharging() const { return _charge.has_value(); }
    /// The level that the charge has been held for, which the art may then land at; 0 when nothing was charged.
    int release();
    bool landSkill(int level);
    /// A reel or a stun that the room decided: the player's game cuts the present step, art or charge short once it
    /// hears, and drops its guard; it begins nothing new until the reel has played out.
    void interrupt(Reel reel);
    /// Whether the room holds the hunter stunned. Its game hears of a stun within the leeway, and begins no motion
    /// while it lasts.
    void holdStunned(bool isStunned, float dt);
    /// The player's game has put the hunter at rest, as at a wave's end or a burst: whatever played is over.
    void rest();
    /// Whether a guard raised is up now, so that a hit on it may be guarded.
    bool isGuarding() const;
    /// Whether a guard has been raised, up or still rising.
    bool hasGuard() const { return _guard.has_value(); }
    /// What the room allows of the guard result that the player's game `claimed` for a hit now: a guard only while
    /// the guard is up, a just guard only within its window after the guard has risen, which lasts as long as the
    /// held guard's first `justGuardFrames` - 1 repeats, or while an earlier just guard is still active.
    int judgeGuard(int claimed, int justGuardFrames);
    /// A quest's game fires the art by itself once the charge is full, with no release.
    void fireWhenFull() { _firesWhenFull = true; }

    /// A hit taken with that guard result, paid like a step: a guarded one costs what the weapon's guard pays for a
    /// hit. Gives the stamina left.
    int payHit(int statedStamina, int guardResult);
    /// What a guarded hit costs.
    int guardedHitCost() const;

    int stamina() const { return int(_stamina); }
    void setStamina(int stamina);

    /// Seconds of play from a step's beginning to its hit, and to its end; 0 for a step that the weapon lacks.
    float stepHitSeconds(int step) const;
    float stepSeconds(int step) const;
    /// Seconds that a charge is held for each level.
    float chargeLevelSeconds() const;
    /// Seconds of play from the release of a charge to the art's hit.
    float skillHitSeconds() const;
    /// Seconds of play from the release of a charge to the end of the art's motion.
    float skillSeconds() const;
    /// Seconds that a reel plays, in which nothing new begins. The player's game plays it at its own speed, whatever
    /// the hunter's.
    float reelSeconds(Reel reel) const;
    /// What a step's hit is worth, as a share of an even hit; 0 for a step that the weapon lacks.
    float stepPower(int step) const;
    /// The steps of the weapon's combo; 0 without a weapon.
    int steps() const { return _weapon ? int(_weapon->motions.attacks.size()) : 0; }
    const Dto::SkillDto* skill() const { return _skill; }

private:
    struct Step {
        int number = 0;
        int serial = 0;
        float played = 0; ///< Seconds of play since it began; below 0 while it is due to begin.
        bool landed = false;
        bool shown = false;
        bool cut = false; ///< Another motion took over: it cannot land any more.
        /// Seconds since its motion ended, by playing out or by a reel: the next of the combo follows at once or not
        /// at all.
        float over = 0;
        /// Seconds since a reel ended it: the player's game stops it once it hears, whatever its time says.
        std::optional<float> reeledFor;
    };
    struct Release {
        int level = 0;
        bool byItself = false; ///< It fired once its charge was full.
        float played = 0;
        std::optional<float> reeledFor;
    };
    struct Charge {
        float held = 0;
        std::optional<float> reeledFor;
        int shownLevel = -1;
    };
    struct Guard {
        float up = 0;     ///< Seconds of play since it was raised; below 0, seconds of a reel that it waits for.
        float raised = 0; ///< Seconds since its raising played out.
        std::optional<float> justFor; ///< Seconds since a just guard counted.
    };

    const Dto::WeaponTypeMotionsAttackDto* _attack(int step) const;
    const Dto::WeaponTypeMotionsSkillStepDto* _artMotion() const;
    bool _isStunned() const { return _stunnedFor > kLeewaySeconds; }
    /// The room lets the guard fall, as the player's game does: the others saw it rise, and see it lowered only once
    /// the game says so.
    void _dropGuard();
    /// Pays from the lower of what the game states and what the room keeps.
    void _pay(int statedStamina, float cost);
    void _beginArt(int level);
    float _recoverySeconds(int step) const;
    bool _isStepPlaying() const;
    /// A step waiting to begin becomes the present one once the step before has played out.
    void _beginQueued();
    /// The present step, or the one before it, that is `step`.
    Step* _counted(const Counted& step);
    /// Whether a step may hit now, `played` seconds into its motion.
    bool _mayLand(const Step& step) const;
    /// Whether the player's game has heard of a reel that came this long ago.
    static bool _hasHeard(const std::optional<float>& reeledFor) { return reeledFor && *reeledFor > kLeewaySeconds; }

    const Dto::WeaponTypeDto* _weapon;
    const Dto::SkillDto* _skill;
    float _stamina;
    /// The step that plays, or played last.
    std::optional<Step> _step;
    /// The one before it, whose blow the other's game may still answer.
    std::optional<Step> _stepBefore;
    /// A step that came early, below 0 seconds into its play until the present step has played out.
    std::optional<Step> _queued;
    int _steps = 0;
    /// No new combo begins until a guard's or an art's motion has played this much longer.
    float _busy = 0;
    /// The reel that the room decided plays this many seconds longer; what is pressed meanwhile plays once it is over.
    float _reeling = 0;
    std::optional<Guard> _guard;
    std::optional<Charge> _charge;
    std::optional<Release> _release;
    /// The stamina before the present step was paid, until another motion begins: the next press may come before the
    /// player's game hears the price.
    std::optional<float> _beforeLastPrice;
    float _stunnedFor = 0;
    bool _isGuardShown = false;
    Fingers _guardPresses;
    Fingers _chargePresses;
    /// Seconds that the stamina kept has been run out for.
    float _exhaustedFor = 0;
    bool _firesWhenFull = false;
};

} // namespace server::rooms
