// Master rows of what hunters do beyond plain attacks: skills, bursts and the status effects they leave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

// Close to `MonsterSkillMultipleHitsDto` but not interchangeable with it: the motion is named by a
// string here and numbered there, and the two `hit_target` ranges are seen from opposite sides.
struct SkillMultipleHitsDto {
    uint32_t hit_frame = 0;
    uint32_t category = 0;   ///< 1 damage, 2 status effect, 3 heal.
    uint32_t hit_target = 0; ///< 1 to 4 the opponent, 5 to 9 one's own side.
    // Whole numbers only, whereas a monster's hit has a float power: 1.5 would be cut to 1 on
    // assignment.
    uint32_t power = 0;
    uint32_t stun = 0;
    uint32_t status_effect_id = 0;
    uint32_t hit_rate = 0;
    uint32_t duration = 0;
    std::string motion_name;
    std::string effect_name;
    std::string se_name;

    void fields(auto& field)
    {
        field("hit_frame", hit_frame);
        field("category", category);
        field("hit_target", hit_target);
        field("power", power);
        field("stun", stun);
        field("status_effect_id", status_effect_id);
        field("hit_rate", hit_rate);
        field("duration", duration);
        field("motion_name", motion_name);
        field("effect_name", effect_name);
        field("se_name", se_name);
    }
};

struct SkillDto {
    uint32_t id = 0;
    uint32_t type = 0;
    uint32_t max_level = 0;
    std::string name;
    std::string story;
    uint32_t element_id = 0;
    uint32_t max_charge = 0;
    uint32_t charge_frame = 0; ///< Frames for each charge level.
    uint32_t sum_frame = 0;
    // Structured hits, so the visitor must handle a vector of structs. An empty list is the
    // default.
    std::vector<SkillMultipleHitsDto> multiple_hits;

    void fields(auto& field)
    {
        field("id", id);
        field("type", type);
        field("max_level", max_level);
        field("name", name);
        field("story", story);
        field("element_id", element_id);
        field("max_charge", max_charge);
        field("charge_frame", charge_frame);
        field("sum_frame", sum_frame);
        field("multiple_hits", multiple_hits);
    }
};

struct StatusEffectDto {
    uint32_t id = 0;
    std::string name;
    std::string abbreviated_name;
    std::string story;
    // A number rather than a bool, so the visitor handles it like the other integers.
    uint32_t is_guard = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("name", name);
        field("abbreviated_name", abbreviated_name);
        field("story", story);
        field("is_guard", is_guard);
    }
};

struct BurstAttackDto {
    uint32_t id = 0;
    uint32_t type = 0; ///< A battle style, or 7 for a link attack.
    std::string name;
    std::string story;
    uint32_t element_id = 0;
    uint32_t sum_frame = 0;
    // Unlike the list in `SkillDto`, this is a single string. Code that wants separate hits has to
    // parse it first, and code written for the vector does not compile with it.
    std::string multiple_hits;

    void fields(auto& field)
    {
        field("id", id);
        // Goes through `plain` instead of the call operator, so a visitor for this row must offer
        // both. Turning it into an ordinary call would lose whatever distinction the visitor makes
        // between the two.
        field.plain("type", type);
        field("name", name);
        field("story", story);
        field("element_id", element_id);
        field("sum_frame", sum_frame);
        field("multiple_hits", multiple_hits);
    }
};

} // namespace QVN::Model::Dto
