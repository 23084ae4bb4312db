// Master rows of the player's goals and the titles they earn.
#pragma once

#include "game/records/InventoryItemDto.h"

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

// A goal with one reward, open for a term, which an achieved mission named in availability_1 can
// withdraw. That makes the state of other missions part of deciding whether this one is on offer.
struct MissionDto {
    uint32_t id = 0;
    uint32_t code = 0;
    uint32_t type = 0;
    uint32_t state = 0;
    std::string name;
    std::string story;
    uint32_t term_from = 0;
    uint32_t term_to = 0;
    uint32_t availability_1 = 0; ///< A mission whose achievement withdraws this one, or 0.
    uint32_t availability_2 = 0;
    uint32_t commend_id = 0;
    // Held by value, so the full InventoryItemDto definition must be included; a forward
    // declaration would not do. There is room for exactly one reward.
    InventoryItemDto reward;
    uint32_t goal = 0;
    uint32_t param_1 = 0;
    uint32_t param_2 = 0;
    uint32_t param_3 = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("code", code);
        field("type", type);
        field("state", state);
        field("name", name);
        field("story", story);
        field("term_from", term_from);
        field("term_to", term_to);
        field("availability_1", availability_1);
        field("availability_2", availability_2);
        field("commend_id", commend_id);
        // Handed over as one object; its inner members are not listed here.
        field("reward", reward);
        field("goal", goal);
        field("param_1", param_1);
        field("param_2", param_2);
        field("param_3", param_3);
    }
};

// Has a single mission_date where MissionDto has a term, and no availability or commend_id
// columns, so the checks for one kind cannot simply be reused for the other.
struct DailyMissionDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t type = 0;
    std::string name;
    std::string story;
    uint32_t mission_date = 0;
    InventoryItemDto reward;
    uint32_t order = 0;
    uint32_t goal = 0;
    uint32_t param_1 = 0;
    uint32_t param_2 = 0;
    uint32_t param_3 = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("type", type);
        field("name", name);
        field("story", story);
        field("mission_date", mission_date);
        field("reward", reward);
        field("order", order);
        field("goal", goal);
        field("param_1", param_1);
        field("param_2", param_2);
        field("param_3", param_3);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// Carries no reward, story or term of its own, and a single param where the other two missions
// have three.
struct QuestMissionDto {
    uint32_t id = 0;
    uint32_t state = 0;
    std::string name;
    uint32_t quest_type = 0;
    uint32_t quest_id = 0;
    uint32_t type = 0;
    uint32_t param = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("name", name);
        field("quest_type", quest_type);
        field("quest_id", quest_id);
        field("type", type);
        field("param", param);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

struct CommendDto {
    uint32_t id = 0;
    uint8_t state = 0;
    std::string name;
    std::string story;

    void fields(auto& field)
    {
        field("id", id);
        // state is a uint8_t here and goes through cut, while the missions above keep a 32-bit
        // state and use the ordinary call. If the type of the member changes, look at this call
        // too.
        field.cut("state", state);
        field("name", name);
        field("story", story);
    }
};

} // namespace QVN::Model::Dto
