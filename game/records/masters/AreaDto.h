// Master rows of the quest map: its areas, their quests and the monsters of each wave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct AreaDto {
    uint32_t id = 0;
    std::string name;
    std::string story;
    uint32_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    // A template on the visitor: the body is checked against a visitor type when it is first used
    // with one, so a missing overload shows up there as a compile error.
    void fields(auto& field)
    {
        field("id", id);
        field("name", name);
        field("story", story);
        field("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// Belongs to an area through area_id, and its monsters refer back to it through
// AreaQuestMonsterDto::area_quest_id. These links are bare numbers, and nothing here checks that
// the row at the other end exists.
struct AreaQuestDto {
    uint32_t id = 0;
    uint32_t area_id = 0;
    uint32_t node_id = 0; ///< The place on the map, which a quest shares with its harder modes.
    uint32_t seq = 0;     ///< From 1 in each area.
    uint32_t mode = 0;
    uint32_t div_quest = 0; ///< The division of the area that the quest lies in.
    std::string name;
    uint32_t type = 0;
    uint32_t difficulty = 0;
    uint32_t end_type = 0; ///< 1 on the quest that ends its area.
    uint32_t consume_ap = 0;
    uint32_t max_member_count = 0;
    uint32_t exp = 0;
    uint32_t gold = 0;
    uint32_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    // The values for mode. They are static, so they take no room in a row and fields does not
    // visit them. A default-made row has mode 0, which equals none of the three.
    static constexpr uint32_t NormalMode = 1;
    static constexpr uint32_t HardMode = 2;
    static constexpr uint32_t VeryHardMode = 3;

    void fields(auto& field)
    {
        field("id", id);
        field("area_id", area_id);
        field("node_id", node_id);
        field("seq", seq);
        field("mode", mode);
        field("div_quest", div_quest);
        field("name", name);
        field("type", type);
        field("difficulty", difficulty);
        field("end_type", end_type);
        field("consume_ap", consume_ap);
        field("max_member_count", max_member_count);
        field("exp", exp);
        field("gold", gold);
        field("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// One possible drop, stored inside its monster's row. It has no id, so it can be told apart only
// by its contents or its place in the list.
struct AreaQuestMonsterDropDto {
    uint32_t type = 0; ///< An InventoryType.
    uint32_t reward_id = 0;
    uint32_t probability = 0;
    uint32_t quantity = 0;

    void fields(auto& field)
    {
        field("type", type);
        field("reward_id", reward_id);
        field("probability", probability);
        field("quantity", quantity);
    }
};

struct AreaQuestMonsterDto {
    uint32_t id = 0;
    uint32_t area_quest_id = 0;
    uint32_t wave = 0;
    uint32_t bg = 0;
    uint32_t is_boss = 0;
    uint32_t monster_id = 0;
    uint32_t monster_level = 0;
    uint32_t bgm = 0;
    // Owned by value: copying a monster row copies its drops too. Empty until something fills it.
    std::vector<AreaQuestMonsterDropDto> monster_drops;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("area_quest_id", area_quest_id);
        field("wave", wave);
        field("bg", bg);
        field("is_boss", is_boss);
        field("monster_id", monster_id);
        field("monster_level", monster_level);
        field("bgm", bgm);
        // The whole vector goes to the visitor in one call, so a visitor that fills rows has to
        // add the elements itself and then walk each one.
        field("monster_drops", monster_drops);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
