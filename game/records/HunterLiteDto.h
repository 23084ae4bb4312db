/*
 * Holds a hunter's summary as plain data with one list of JSON keys for both directions: fields()
 * hands members to a visitor, which either loads or writes them, and nested records are walked
 * through their own fields(). A key that a load lacks leaves its member as it was, unless the
 * member is optional, which is then emptied.
 */
#pragma once

#include "game/records/AppearanceDto.h"
#include "game/records/HunterEquipDto.h"

#include <cstdint>
#include <optional>
#include <string>

namespace QVN::Model::Dto {

// The members are signed, so a negative number does not mark a body as unfit, as it would for an
// unsigned member.
struct HunterExpDto {
    int32_t current = 0;
    int32_t prev = 0;
    int32_t next = 0;

    void fields(auto& field)
    {
        field("current", current);
        field("prev", prev);
        field("next", next);
    }
};

/// The summary of any hunter, as other players see it.
struct HunterLiteDto {
    uint32_t id = 0;
    std::string code;
    std::string name;
    uint32_t gender = 0; ///< An AvatarGender.
    WeaponType weapon_type = WeaponType::None;
    uint32_t level = 0;
    uint32_t max_hp = 0;
    HunterExpDto exp;
    uint32_t friend_count = 0;
    uint32_t total_power = 0;
    // Starts as 0 and not empty, so a fresh summary writes 0; a load without the key empties it,
    // and it is then not written.
    std::optional<int32_t> pvp_score = 0;
    uint32_t guild_id = 0;
    uint32_t commend_id = 0;
    std::string introduction;
    EquipsListDto hunter_equips;
    uint32_t achieved_area_id = 0;
    uint32_t achieved_area_quest_seq = 0;
    AppearanceDto appearance;
    uint32_t last_accessed_at = 0;
    uint32_t updated_at = 0; ///< Caches keep the newer of two summaries by this.
    uint32_t is_friend = 0;
    std::string current_room_id;
    uint32_t quest_type = 0;
    uint32_t quest_id = 0;
    std::optional<uint32_t> quested_at;
    std::optional<std::string> quest_name;
    uint32_t is_blocking = 0; ///< No key of the record: HunterGetRequest fills it.

    void fields(auto& field)
    {
        // JsonReader searches from just after the last key it found, so JSON in this same order is
        // matched without a search; another order works but takes longer.
        field("id", id);
        field("code", code);
        field("name", name);
        field("gender", gender);
        field("weapon_type", weapon_type);
        field("level", level);
        field("max_hp", max_hp);
        field("exp", exp);
        field("friend_count", friend_count);
        field("total_power", total_power);
        field("pvp_score", pvp_score);
        field("guild_id", guild_id);
        field("commend_id", commend_id);
        field("introduction", introduction);
        field("hunter_equips", hunter_equips);
        field("achieved_area_id", achieved_area_id);
        field("achieved_area_quest_seq", achieved_area_quest_seq);
        field("appearance", appearance);
        field("last_accessed_at", last_accessed_at);
        field("updated_at", updated_at);
        // The key differs from the member's name because friend is a C++ keyword.
        field("friend", is_friend);
        field("current_room_id", current_room_id);
        field("quest_type", quest_type);
        field("quest_id", quest_id);
        field("quested_at", quested_at);
        field("quest_name", quest_name);
    }
};

} // namespace QVN::Model::Dto
