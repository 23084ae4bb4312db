// The master row of a kind of weapon: the timing and stamina of its motions.
//
// A motion's `duration` is its animation's frame count; its detection's `end` is the frames it should take in play,
// and `start` the frame of play at which it hits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct WeaponTypeMotionsSpanDto {
    uint32_t start = 0;
    uint32_t end = 0;

    void fields(auto& field)
    {
        field("start", start);
        field("end", end);
    }
};

struct WeaponTypeMotionsAttackDetectionDto {
    uint32_t end = 0;
    uint32_t start = 0;
    uint32_t back = 0;

    void fields(auto& field)
    {
        field("end", end);
        field("start", start);
        field("back", back);
    }
};

/// One step of the attack chain.
struct WeaponTypeMotionsAttackDto {
    uint32_t duration = 0;
    WeaponTypeMotionsAttackDetectionDto detection;
    uint32_t multiple_hits = 0;
    float coefficient = 0;
    uint32_t stamina = 0;

    void fields(auto& field)
    {
        field("duration", duration);
        field("detection", detection);
        field("multiple_hits", multiple_hits);
        field("coefficient", coefficient);
        field("stamina", stamina);
    }
};

/// A guard's window, which the rows give end first.
struct WeaponTypeMotionsGuardSpanDto {
    uint32_t end = 0;
    uint32_t start = 0;

    void fields(auto& field)
    {
        field("end", end);
        field("start", start);
    }
};

struct WeaponTypeMotionsGuardDetectionDto {
    WeaponTypeMotionsGuardSpanDto just;
    WeaponTypeMotionsGuardSpanDto whole;

    void fields(auto& field)
    {
        field("just", just);
        field("whole", whole);
    }
};

struct WeaponTypeMotionsGuardDto {
    uint32_t duration = 0;
    uint32_t hit_stamina = 0; ///< The cost of a guarded hit.
    uint32_t stamina = 0;     ///< The cost of each second of guarding.
    WeaponTypeMotionsGuardDetectionDto detection;

    void fields(auto& field)
    {
        field("duration", duration);
        field("hit_stamina", hit_stamina);
        field("stamina", stamina);
        field("detection", detection);
    }
};

/// Recovering from a guard has only an end.
struct WeaponTypeMotionsGuardBackDetectionDto {
    struct Whole {
        uint32_t end = 0;

        void fields(auto& field) { field("end", end); }
    } whole;

    void fields(auto& field) { field("whole", whole); }
};

struct WeaponTypeMotionsGuardBackDto {
    uint32_t duration = 0;
    WeaponTypeMotionsGuardBackDetectionDto detection;

    void fields(auto& field)
    {
        field("duration", duration);
        field("detection", detection);
    }
};

struct WeaponTypeMotionsSkillStepDto {
    uint32_t duration = 0;
    WeaponTypeMotionsSpanDto detection;

    void fields(auto& field)
    {
        field("duration", duration);
        field("detection", detection);
    }
};

struct WeaponTypeMotionsSkillDto {
    WeaponTypeMotionsSkillStepDto attack;
    WeaponTypeMotionsSkillStepDto support;

    void fields(auto& field)
    {
        field("attack", attack);
        field("support", support);
    }
};

/// A reaction to a hit: `base` frames of animation, played in `adjust` frames.
struct WeaponTypeMotionsReactionDto {
    uint32_t base = 0;
    uint32_t adjust = 0;

    void fields(auto& field)
    {
        field("base", base);
        field("adjust", adjust);
    }
};

struct WeaponTypeMotionsDamageDto {
    WeaponTypeMotionsReactionDto small;
    WeaponTypeMotionsReactionDto large;

    void fields(auto& field)
    {
        field("small", small);
        field("large", large);
    }
};

struct WeaponTypeMotionsRecoveryDto {
    uint32_t stamina = 0; ///< Regained each second.

    void fields(auto& field) { field("stamina", stamina); }
};

struct WeaponTypeMotionsDto {
    std::vector<WeaponTypeMotionsAttackDto> attacks;
    WeaponTypeMotionsGuardDto guard;
    WeaponTypeMotionsGuardBackDto guard_back;
    WeaponTypeMotionsSkillDto skill;
    WeaponTypeMotionsDamageDto damage;
    WeaponTypeMotionsRecoveryDto recovery;

    void fields(auto& field)
    {
        field("attacks", attacks);
        field("guard", guard);
        field("guard_back", guard_back);
        field("skill", skill);
        field("damage", damage);
        field("recovery", recovery);
    }
};

struct WeaponTypeDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t battle_style = 0;
    std::string name;
    std::string story;
    WeaponTypeMotionsDto motions;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("battle_style", battle_style);
        field("name", name);
        field("story", story);
        field("motions", motions);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
