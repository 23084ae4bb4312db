// The master row of one monster action: its timing and its hits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct MonsterSkillFramesDto {
    uint32_t pre = 0;
    uint32_t sum = 0;
    uint32_t wait = 0; ///< Frames of wind-up, from whose end the hits are timed.
    uint32_t post = 0;

    void fields(auto& field)
    {
        field("pre", pre);
        field("sum", sum);
        field("wait", wait);
        field("post", post);
    }
};

struct MonsterSkillMotionsDto {
    std::string wait_id;
    uint32_t wait = 0;
    uint32_t loop = 0;
    uint32_t loop_frame = 0;

    void fields(auto& field)
    {
        field("wait_id", wait_id);
        field("wait", wait);
        field("loop", loop);
        field("loop_frame", loop_frame);
    }
};

struct MonsterSkillMultipleHitsDto {
    uint32_t hit_frame = 0;
    uint32_t category = 0;   ///< 1 damage, 2 status effect, 3 heal.
    uint32_t hit_target = 0; ///< 1 to 4 the hunters, 5 to 9 the monster itself.
    float power = 0;
    uint32_t stun = 0;
    uint32_t status_effect_id = 0;
    uint32_t hit_rate = 0;
    uint32_t duration = 0;
    uint32_t motion_id = 0; ///< 0 when the hit rides on the motion before it.
    uint32_t attack = 0;
    uint32_t back = 0;
    uint32_t effect_type = 0;
    std::string effect_name;
    std::string se_name;
    uint32_t hit_motion = 0; ///< The hunter's reaction: 0 none, 1 a flinch, 2 a fall.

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
        field("motion_id", motion_id);
        field("attack", attack);
        field("back", back);
        field("effect_type", effect_type);
        field("effect_name", effect_name);
        field("se_name", se_name);
        field("hit_motion", hit_motion);
    }
};

struct MonsterSkillDto {
    uint32_t id = 0;
    uint32_t monster_id = 0;
    uint32_t action_id = 0;
    uint32_t next_action_id = 0;
    uint32_t target = 0;
    MonsterSkillFramesDto frames;
    MonsterSkillMotionsDto motions;
    std::vector<MonsterSkillMultipleHitsDto> multiple_hits;
    uint32_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("monster_id", monster_id);
        field("action_id", action_id);
        field("next_action_id", next_action_id);
        field("target", target);
        field("frames", frames);
        field("motions", motions);
        field("multiple_hits", multiple_hits);
        field("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
