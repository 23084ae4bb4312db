// Master rows of the monsters, the timing of their skeletons and their weaknesses.
#pragma once

#include "game/records/EquipTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

// One row of plain values that starts zeroed or empty and is filled or read through `fields`, so a
// column that is added as a member but not listed there keeps its default.
struct MonsterDto {
    // Signed, while `MonsterRelativeDto::monster_id` is unsigned: comparing the two converts this
    // one, so -1 would turn into 4294967295.
    int32_t id = 0;
    uint32_t seq = 0;
    uint32_t state = 0;
    std::string name;
    std::string story;
    int32_t monster_bone_id = 0;
    int32_t monster_effect_id = 0;
    uint32_t size = 0;
    uint32_t weight = 0;
    float scale = 0;
    float shadow_scale = 0;
    float icon_scale = 0;
    float position_x = 0;
    float position_y = 0;
    // An integer, unlike x and y, so it cannot hold a fraction such as 0.5.
    int32_t position_z = 0;
    float rage_coef = 0;
    float stun_coef = 0;
    int32_t rage_sec = 0;
    int32_t stun_sec = 0;
    int32_t cooldown_sec = 0;
    int32_t element_id = 0;
    // The numbered elements are separate members, not an array, so code that picks one by number
    // has to map the number to a member itself.
    int32_t element_id_1 = 0;
    int32_t element_id_2 = 0;
    int32_t element_id_3 = 0;
    int32_t element_id_4 = 0;
    int32_t element_id_5 = 0;
    int32_t element_id_6 = 0;
    int32_t element_id_7 = 0;
    int32_t element_id_8 = 0;
    std::string effect_name;
    int32_t created_at = 0;
    int32_t updated_at = 0;

    // Hands the visitor each column's name with a reference to the member, so a visitor can write
    // as well as read. It is not const, so a const row cannot be visited.
    void fields(auto& field)
    {
        field("id", id);
        field("seq", seq);
        field("state", state);
        field("name", name);
        field("story", story);
        field("monster_bone_id", monster_bone_id);
        field("monster_effect_id", monster_effect_id);
        field("size", size);
        field("weight", weight);
        field("scale", scale);
        field("shadow_scale", shadow_scale);
        field("icon_scale", icon_scale);
        field("position_x", position_x);
        field("position_y", position_y);
        field("position_z", position_z);
        field("rage_coef", rage_coef);
        field("stun_coef", stun_coef);
        field("rage_sec", rage_sec);
        field("stun_sec", stun_sec);
        field("cooldown_sec", cooldown_sec);
        field("element_id", element_id);
        field("element_id_1", element_id_1);
        field("element_id_2", element_id_2);
        field("element_id_3", element_id_3);
        field("element_id_4", element_id_4);
        field("element_id_5", element_id_5);
        field("element_id_6", element_id_6);
        field("element_id_7", element_id_7);
        field("element_id_8", element_id_8);
        field("effect_name", effect_name);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

/// The lengths of the four animations of one attack motion, and the frames at which it strikes.
struct MonsterBoneFramesDto {
    uint32_t wait = 0;
    uint32_t loop = 0;
    uint32_t attack = 0;
    uint32_t back = 0;
    std::vector<uint32_t> hits;

    // The visitor needs a `positional` member besides its call operator, so a bare lambda that can
    // visit `MonsterDto` does not compile here.
    void fields(auto& field)
    {
        field("wait", wait);
        field("loop", loop);
        field("attack", attack);
        field("back", back);
        // Takes a different route from the four lengths, which lets the visitor treat this list
        // differently from one passed by a plain call.
        field.positional("hits", hits);
    }
};

struct MonsterBoneDto {
    uint32_t id = 0;
    uint32_t monster_bone_id = 0;
    uint32_t motion_id = 0;
    std::string name;
    MonsterBoneFramesDto frames;
    // Text as far as this row goes: the visitor receives one string and no nested members.
    std::string effects;

    void fields(auto& field)
    {
        field("id", id);
        field("monster_bone_id", monster_bone_id);
        field("motion_id", motion_id);
        field("name", name);
        // Passes the whole struct, so a visitor reaches the lengths only by calling
        // `frames.fields` in turn.
        field("frames", frames);
        field("effects", effects);
    }
};

struct MonsterRelativeDto {
    uint32_t id = 0;
    uint32_t monster_id = 0;
    // The visitor must accept this enum too, not just numbers and strings.
    WeaponType weapon_type = WeaponType::None;
    float damage_coef = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("monster_id", monster_id);
        field("weapon_type", weapon_type);
        field("damage_coef", damage_coef);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
