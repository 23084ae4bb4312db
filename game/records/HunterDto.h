/*
 * Holds the player's own hunter as one large record, with smaller records nested by value for
 * capacities, play records, the latest quest and the running effect. Each record lists its keys in
 * a fields template, which hands every listed member to whatever visitor is passed in, and nested
 * records are reached through their parent's listing. A new member therefore needs a line there as
 * well, or visitors never see it. Other hunters are shown by the shorter summary, which
 * convertToLite makes from this record.
 */
#pragma once

#include "game/records/HunterLiteDto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

// One counter for each weapon type, stored as named members and not as a map, so a new weapon type
// needs a member, a key and a case in find.
struct WeaponUseCountDto {
    uint32_t sword = 0;
    uint32_t long_sword = 0;
    uint32_t gun = 0;
    uint32_t bow = 0;
    uint32_t magic = 0;
    uint32_t orb = 0;

    /// Null for WeaponType::None.
    uint32_t* find(WeaponType type);
    // The pointer leads into this record and is good only as long as the record lives. Test it
    // before use, since a type without a counter gives null.
    const uint32_t* find(WeaponType type) const;

    void fields(auto& field)
    {
        // The keys are numbers written as text, not member names: a count of 7 under "201" lands
        // in gun. Swapping two keys would silently credit the wrong weapon.
        field("101", sword);
        field("102", long_sword);
        field("201", gun);
        field("202", bow);
        field("301", magic);
        field("302", orb);
    }
};

// Plain uint32_t totals: one that is raised past 4294967295 starts again at 0.
struct PlayRecordsDto {
    uint32_t quest_clear_count = 0;
    uint32_t quest_failure_count = 0;
    uint32_t guild_donation_gold = 0;
    uint32_t crush_monster_count = 0;
    uint32_t crush_boss_count = 0;
    uint32_t acquisition_gold = 0;
    uint32_t pvp_battle_count = 0;
    uint32_t max_combo = 0;
    uint32_t max_damage = 0;
    uint32_t skill_use_count = 0;
    uint32_t burst_count = 0;
    // A nested record, so its six counters sit under one key of their own and not among the other
    // totals.
    WeaponUseCountDto weapon_use_count;
    uint32_t incoming_damage_count = 0;
    uint32_t guard_count = 0;
    uint32_t just_guard_count = 0;
    uint32_t equip_strengthen = 0;
    uint32_t pet_strengthen = 0;

    void fields(auto& field)
    {
        field("quest_clear_count", quest_clear_count);
        field("quest_failure_count", quest_failure_count);
        field("guild_donation_gold", guild_donation_gold);
        field("crush_monster_count", crush_monster_count);
        field("crush_boss_count", crush_boss_count);
        field("acquisition_gold", acquisition_gold);
        field("pvp_battle_count", pvp_battle_count);
        field("max_combo", max_combo);
        field("max_damage", max_damage);
        field("skill_use_count", skill_use_count);
        field("burst_count", burst_count);
        field("weapon_use_count", weapon_use_count);
        field("incoming_damage_count", incoming_damage_count);
        field("guard_count", guard_count);
        field("just_guard_count", just_guard_count);
        field("equip_strengthen", equip_strengthen);
        field("pet_strengthen", pet_strengthen);
    }
};

// Nothing here holds used at or below max. Compare the two before working out the free places:
// with max 100 and used 105, max - used wraps to 4294967291.
struct InventoryCapacityDto {
    uint32_t max = 0;
    uint32_t used = 0;

    void fields(auto& field)
    {
        field("max", max);
        field("used", used);
    }
};

// Equipment, materials and pets each have a capacity of their own, so room in one says nothing
// about the others.
struct InventoriesDto {
    InventoryCapacityDto equip;
    InventoryCapacityDto material;
    InventoryCapacityDto pet;

    void fields(auto& field)
    {
        field("equip", equip);
        field("material", material);
        field("pet", pet);
    }
};

// The quest is given by its area and its sequence number together; area_quest_seq alone does not
// tell which area is meant.
struct LatestQuestDto {
    uint32_t area_id = 0;
    uint32_t area_quest_seq = 0;
    uint32_t mode = 0;

    void fields(auto& field)
    {
        field("area_id", area_id);
        field("area_quest_seq", area_quest_seq);
        field("mode", mode);
    }
};

/// What an item does for a while.
struct ActiveEffectDto {
    uint32_t item_id = 0;
    uint32_t type = 0;
    // Holds the end and no start or duration, so the time left has to be worked out against a
    // current time from elsewhere.
    uint32_t end_at = 0;

    void fields(auto& field)
    {
        field("item_id", item_id);
        field("type", type);
        field("end_at", end_at);
    }
};

/// The player's own hunter.
struct HunterDto {
    uint32_t id = 0;
    std::string code;
    uint32_t state = 0;
    uint32_t user_id = 0;
    std::string name;
    // Starts as Any and the weapon type as None, so an unfilled hunter shows neither a certain
    // gender nor a weapon.
    AvatarGender gender = AvatarGender::Any;
    WeaponType weapon_type = WeaponType::None;
    uint32_t burst_attack_id = 0;
    uint32_t level = 0;
    uint32_t max_ap = 0;
    uint32_t max_bp = 0;
    uint32_t max_hp = 0;
    uint32_t max_friends = 0;
    uint32_t max_subs = 0;
    uint32_t max_repairs = 0;
    uint32_t max_autoupgrades = 0;
    uint32_t friend_count = 0;
    HunterExpDto exp;
    uint32_t ap = 0;
    uint32_t bp = 0;
    // A time, not an amount: the current points are in ap and bp, and this record does not bring
    // them up to date as time passes.
    uint32_t ap_full_recovery_at = 0;
    uint32_t bp_full_recovery_at = 0;
    uint32_t total_power = 0;
    // Holds 0 from the start, unlike quested_at and quest_name, which start without a value. A
    // test for presence therefore succeeds on a fresh record.
    std::optional<int32_t> pvp_score = 0;
    uint32_t guild_id = 0; ///< 0 when in no guild.
    InventoriesDto inventories;
    std::vector<uint32_t> achieved_tutorial_ids;
    // Together with achieved_area_quest_seq this marks one point of progress; set both at once, or
    // the pair names a quest that was not meant.
    uint32_t achieved_area_id = 0;
    uint32_t achieved_area_quest_seq = 0;
    LatestQuestDto latest_quest;
    std::vector<uint32_t> challenged_areas;
    std::vector<uint32_t> challenged_area_quests;
    std::vector<uint32_t> challenged_events;
    std::vector<uint32_t> challenged_event_quests;
    // Text, while the other ids in this record, apart from code, are numbers; an unfilled one is
    // empty, not 0.
    std::string current_room_id;
    uint32_t commend_id = 0;
    std::string introduction;
    AppearanceDto appearance;
    EquipsListDto hunter_equips;
    PlayRecordsDto play_records;
    std::vector<uint32_t> clear_area_quest_ids;
    std::vector<uint32_t> clear_event_quest_ids;
    // A single effect despite the plural key: there is no place for a second one, and storing a
    // new effect replaces the old.
    ActiveEffectDto effects;
    uint32_t pvp_npc_battle_plan = 0;
    uint32_t quest_npc_battle_plan = 0;
    uint32_t auto_mode_battle_plan = 0;
    uint32_t last_accessed_at = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;
    // This and quest_name are optional independently of each other, so check each before reading
    // it.
    std::optional<uint32_t> quested_at;
    std::optional<std::string> quest_name;
    // Exists for convertToLite, which copies it into the summary. As fields leaves it out, a
    // visitor neither reads nor writes it, and code has to set it.
    uint32_t is_blocking = 0; ///< Filled by no key.

    void fields(auto& field)
    {
        field("id", id);
        field("code", code);
        field("state", state);
        field("user_id", user_id);
        field("name", name);
        // Goes through cut, unlike weapon_type just below, so a visitor can handle it in another
        // way; keep the call when editing the list.
        field.cut("gender", gender);
        field("weapon_type", weapon_type);
        field("burst_attack_id", burst_attack_id);
        field("level", level);
        field("max_ap", max_ap);
        field("max_bp", max_bp);
        field("max_hp", max_hp);
        field("max_friends", max_friends);
        field("max_subs", max_subs);
        field("max_repairs", max_repairs);
        field("max_autoupgrades", max_autoupgrades);
        field("friend_count", friend_count);
        field("exp", exp);
        field("ap", ap);
        field("bp", bp);
        field("ap_full_recovery_at", ap_full_recovery_at);
        field("bp_full_recovery_at", bp_full_recovery_at);
        field("total_power", total_power);
        field("pvp_score", pvp_score);
        field("guild_id", guild_id);
        field("inventories", inventories);
        field("achieved_tutorial_ids", achieved_tutorial_ids);
        field("achieved_area_id", achieved_area_id);
        field("achieved_area_quest_seq", achieved_area_quest_seq);
        field("latest_quest", latest_quest);
        field("challenged_areas", challenged_areas);
        field("challenged_area_quests", challenged_area_quests);
        field("challenged_events", challenged_events);
        field("challenged_event_quests", challenged_event_quests);
        field("current_room_id", current_room_id);
        field("commend_id", commend_id);
        field("introduction", introduction);
        field("appearance", appearance);
        field("hunter_equips", hunter_equips);
        field("play_records", play_records);
        field("clear_area_quest_ids", clear_area_quest_ids);
        field("clear_event_quest_ids", clear_event_quest_ids);
        field("effects", effects);
        field("pvp_npc_battle_plan", pvp_npc_battle_plan);
        field("quest_npc_battle_plan", quest_npc_battle_plan);
        field("auto_mode_battle_plan", auto_mode_battle_plan);
        field("last_accessed_at", last_accessed_at);
        field("created_at", created_at);
        field("updated_at", updated_at);
        field("quested_at", quested_at);
        field("quest_name", quest_name);
    }
};

} // namespace QVN::Model::Dto

namespace QVN::Model::HunterDtoHelper {

/// Leaves experience, friends, the PvP score and quest progress at the summary's defaults.
Dto::HunterLiteDto convertToLite(const Dto::HunterDto& hunter);

} // namespace QVN::Model::HunterDtoHelper
