// What one quest brought one hunter.
#pragma once

#include "game/records/HunterLiteDto.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace QVN::Model::Dto {

// Describes what a finished quest brought as a tree of plain records that ends in QuestGameEndDto.
// Each record lists its keys in fields(), where a visitor gets every member by reference together
// with its key, so one list can serve reading and writing alike. Nested records and vectors are
// handed over whole, and it is up to the visitor to go down into them through their own fields().
// The numbers declared here start at 0, so one that was never filled in looks the same as a real
// 0.
struct QuestBonusItemDto {
    uint32_t id = 0;
    uint32_t bonus = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("bonus", bonus);
    }
};

struct QuestRewardItemDto {
    uint32_t id = 0;
    uint32_t amount = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("amount", amount);
    }
};

struct QuestResultHelperBonusDto {
    uint32_t item_id = 0;
    uint32_t type = 0;
    uint32_t hunter_id = 0;
    uint32_t bonus = 0;

    void fields(auto& field)
    {
        field("item_id", item_id);
        field("type", type);
        field("hunter_id", hunter_id);
        field("bonus", bonus);
    }
};

/// The values of one level that the hunter reached.
struct QuestLevelUpItemDto {
    uint32_t level = 0;
    uint32_t ap = 0;
    uint32_t bp = 0;
    uint32_t hp = 0;
    uint32_t friends = 0;
    uint32_t sub = 0;
    uint32_t next_exp = 0;

    void fields(auto& field)
    {
        field("level", level);
        field("ap", ap);
        field("bp", bp);
        field("hp", hp);
        // The key is "friend", a reserved word in C++, which cannot name a member; hence friends.
        // Changing the string to match the member would change the key.
        field("friend", friends);
        field("sub", sub);
        field("next_exp", next_exp);
    }
};

struct QuestResultEquipLevelUpItemInfoDto {
    uint32_t level = 0;
    uint32_t next_exp = 0;
    uint32_t exp = 0;

    void fields(auto& field)
    {
        field("level", level);
        field("next_exp", next_exp);
        field("exp", exp);
    }
};

struct QuestResultEquipLevelsDto {
    QuestResultEquipLevelUpItemInfoDto before;
    QuestResultEquipLevelUpItemInfoDto after;
    std::vector<QuestResultEquipLevelUpItemInfoDto> level_ups; ///< One for each level passed.

    void fields(auto& field)
    {
        field("before", before);
        field("after", after);
        field("level_ups", level_ups);
    }
};

struct QuestResultEquipLevelUpDto {
    uint32_t hunter_equip_id = 0;
    // A single record here, while QuestResultDto uses the same key "level_up" for a list of
    // QuestLevelUpItemDto. The two shapes cannot stand in for each other.
    QuestResultEquipLevelsDto level_up;
    uint32_t durability = 0;
    uint32_t add_exp = 0;
    bool is_already_max_level = false;

    void fields(auto& field)
    {
        field("hunter_equip_id", hunter_equip_id);
        field("level_up", level_up);
        field("durability", durability);
        field("add_exp", add_exp);
        field("is_already_max_level", is_already_max_level);
    }
};

struct QuestResultMissionsDto {
    uint32_t id = 0;
    uint32_t result = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("result", result);
    }
};

// Wraps its one number in a record, so commends is a list of objects. The elements of
// new_equip_ids and new_pet_ids are bare numbers instead.
struct QuestResultCommendItemDto {
    uint32_t commend = 0;

    void fields(auto& field) { field("commend", commend); }
};

struct QuestResultDto {
    HunterLiteDto before_hunter;
    uint32_t exp = 0;
    uint32_t equip_exp = 0;
    uint32_t gold = 0;
    std::vector<QuestBonusItemDto> exp_bonuses;
    std::vector<QuestBonusItemDto> gold_bonuses;
    // This list and the next three share one element type that carries no kind, so only the list
    // an entry stands in tells what its id refers to.
    std::vector<QuestRewardItemDto> equipments;
    std::vector<QuestRewardItemDto> pets;
    std::vector<QuestRewardItemDto> items;
    std::vector<QuestRewardItemDto> materials;
    std::vector<QuestResultHelperBonusDto> helper_bonuses;
    std::vector<uint32_t> new_equip_ids;
    std::vector<uint32_t> new_pet_ids;
    std::vector<QuestLevelUpItemDto> level_up;
    std::vector<QuestResultEquipLevelUpDto> equip_level_up;
    std::vector<QuestResultMissionsDto> missions;
    std::vector<QuestResultCommendItemDto> commends;

    // A member that is declared above but not listed here still compiles; the visitor just never
    // sees it.
    void fields(auto& field)
    {
        field("before_hunter", before_hunter);
        field("exp", exp);
        field("equip_exp", equip_exp);
        field("gold", gold);
        field("exp_bonuses", exp_bonuses);
        field("gold_bonuses", gold_bonuses);
        field("equipments", equipments);
        field("pets", pets);
        field("items", items);
        field("materials", materials);
        field("helper_bonuses", helper_bonuses);
        field("new_equip_ids", new_equip_ids);
        field("new_pet_ids", new_pet_ids);
        field("level_up", level_up);
        field("equip_level_up", equip_level_up);
        field("missions", missions);
        field("commends", commends);
    }
};

/// The answer to a quest's end. The game asks for the store's review only when `review_appeal` is true.
struct QuestGameEndDto {
    QuestResultDto rewards;
    // Has three states: no value, false and true. Test the value and not just its presence, since
    // an optional that holds false is itself true in a condition.
    std::optional<bool> review_appeal;

    void fields(auto& field)
    {
        field("rewards", rewards);
        field("review_appeal", review_appeal);
    }
};

} // namespace QVN::Model::Dto
