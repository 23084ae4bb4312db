// What a duelist's weapon lets it do, judged by when the room hears of each motion. A combo's step begins no sooner
// than the step before it has played out, hits no sooner than its frame of play, and is paid from the stamina that the
// room keeps; an art lands at the level that its charge was held for. The times are those of the master rows that the
// players' games play their motions by, so a game that plays them is never refused.
#pragma once

#include "server/rooms/battle/BattleMasters.h"

#include <optional>

namespace server::rooms {

class Pace {
public:
    /// Reports that one link sent at a given spacing may arrive this much closer together.
    static constexpr float kLeewaySeconds = 0.2f;

    /// Without a weapon no step is allowed, and without a skill no art.
    Pace(const Dto::WeaponTypeDto* weapon, const Dto::SkillDto* skill);

    /// `motionSpeed` and `chargeSpeed` are the hunter's present factors, which its game plays its motions by.
    void update(float dt, float motionSpeed, float chargeSpeed);

    /// Whether the step may begin now. One that may becomes the present step.
    bool startStep(int step);
    /// Whether the present step may hit now; if so, the stamina left once it is paid from the lower of what the
    /// player's game states and what the room keeps.
    std::optional<int> landStep(int step, int statedStamina);
    void raiseGuard();
    void lowerGuard();
    void startCharge();
    void endCharge();
    /// The level that the charge has been held for, which the art may then land at; 0 when nothing was charged.
    int release();
    bool landSkill(int level);
    /// A flinch or a stun that the room decided: the player's game cuts the present motion short once it hears.
    void interrupt();
    /// Whether the room holds the hunter stunned. Its game hears of a stun within the leeway, and begins no motion
    /// while it lasts.
    void holdStunned(bool isStunned, float dt);
    /// The player's game has put the hunter at rest, as at a wave's end or a burst: whatever played is over.
    void rest();
    /// Whether a guard raised is up now, so that a hit on it may be guarded.
    bool isGuarding() const;
    /// A quest's game fires the art by itself once the charge is full, with no release.
    void fireWhenFull() { _firesWhenFull = true; }

    /// What a hit taken costs, paid like a step; gives the stamina left.
    int payHit(int statedStamina, int cost);

    int stamina() const { return int(_stamina); }
    void setStamina(int stamina);

    /// Seconds of play from a step's beginning to its hit; 0 for a step that the weapon lacks.
    float stepHitSeconds(int step) const;
    /// Seconds of play from the release of a charge to the art's hit.
    float skillHitSeconds() const;
    /// Seconds of play from the release of a charge to the end of the art's motion.
    float skillSeconds() const;
    /// What a step's hit is worth, as a share of an even hit; 0 for a step that the weapon lacks.
    float stepPower(int step) const;
    /// The steps of the weapon's combo; 0 without a weapon.
    int steps() const { return _weapon ? int(_weapon->motions.attacks.size()) : 0; }
    const Dto::SkillDto* skill() const { return _skill; }

private:
    struct Step {
        int number = 0;
        float played = 0; ///< Seconds of play since it began; below 0 while it is due to begin.
        bool landed = false;
        bool cut = false;     ///< Another motion took over: it cannot land any more.
        bool resting = false; ///< Its motion is over on the player's screen, whatever its time says.
    };
    struct Release {
        int level = 0;
        float played = 0;
    };

    const Dto::WeaponTypeMotionsAttackDto* _attack(int step) const;
    const Dto::WeaponTypeMotionsSkillStepDto* _artMotion() const;
    bool _isStunned() const { return _stunnedFor > kLeewaySeconds; }
    /// Pays from the lower of what the game states and what the room keeps.
    void _pay(int statedStamina, float cost);
    float _chargeLevelSeconds() const;
    void _beginArt(int level);
    float _stepSeconds(const Step& step) const;
    float _recoverySeconds(int step) const;
    bool _isStepPlaying() const;

    const Dto::WeaponTypeDto* _weapon;
    const Dto::SkillDto* _skill;
    float _stamina;
    std::optional<Step> _step;
    /// No new combo begins until a guard's or an art's motion has played this much longer.
    float _busy = 0;
    std::optional<float> _guardUpFor;
    std::optional<float> _chargedFor;
    std::optional<Release> _release;
    /// The stamina before the last step was paid: the next press may come before the player's game hears the price.
    std::optional<float> _beforeLastPrice;
    float _stunnedFor = 0;
    bool _firesWhenFull = false;
};

} // namespace server::rooms
