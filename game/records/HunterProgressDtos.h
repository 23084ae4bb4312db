// The rows that follow a hunter's play: missions, commendations, friends and the counters of new things.
#pragma once

#include <cstdint>

namespace QVN {

enum class HunterNewArrivalTypes : uint32_t { PrivateMessage = 3 };

} // namespace QVN

namespace QVN::Model::Dto {

/// What missions and daily missions have in common.
struct MissionProgressDto {
    // These numbers are what the JSON carries; the member is a bare uint32_t, so a number without
    // a name here, such as 7, also loads and is kept.
    enum State : uint32_t { InProgress = 0, Achieved = 1, Received = 2 };

    uint32_t id = 0;
    uint32_t hunter_id = 0;
    uint32_t state = 0;
    uint32_t achievement = 0;
    uint32_t achieved_at = 0;
    uint32_t received_at = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        // The plain kinds take a JSON number only: 2 loads, while "2" in quotes leaves the member
        // as it was and the record incomplete.
        field.plain("state", state);
        field("achievement", achievement);
        field("achieved_at", achieved_at);
        field("received_at", received_at);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

struct HunterMissionDto : MissionProgressDto {
    uint32_t mission_id = 0;

    // Hides the base's fields() and is not virtual, so a visit through MissionProgressDto would
    // miss mission_id.
    void fields(auto& field)
    {
        // The same visitor goes on to the base, so the shared members land in the same JSON object
        // as mission_id and not in a nested one; without this call they would be neither loaded
        // nor written.
        MissionProgressDto::fields(field);
        field("mission_id", mission_id);
    }
};

struct HunterDailyMissionDto : MissionProgressDto {
    uint32_t daily_mission_id = 0;

    void fields(auto& field)
    {
        // The shared members come first here too, so a written row ends with daily_mission_id.
        MissionProgressDto::fields(field);
        field("daily_mission_id", daily_mission_id);
    }
};

struct HunterCommendDto {
    uint32_t id = 0;
    uint32_t hunter_id = 0;
    uint32_t commend_id = 0;
    uint32_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        field("commend_id", commend_id);
        // Unlike a mission's state, this goes through the ordinary call, which also takes text:
        // "1" in quotes loads as 1, and text that is no number as 0.
        field("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

struct HunterQuestMissionLogDto {
    uint32_t id = 0;
    uint32_t hunter_id = 0;
    uint32_t quest_mission_id = 0;
    uint32_t quest_type = 0;
    uint32_t quest_id = 0;
    uint32_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        field("quest_mission_id", quest_mission_id);
        field("quest_type", quest_type);
        field("quest_id", quest_id);
        field("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

struct HunterFriendDto {
    // Numbered from 1, so the 0 of a fresh row is neither of the two.
    enum State : uint32_t { Friends = 1, Pending = 2 };

    uint32_t id = 0;
    uint32_t hunter_id = 0;   ///< Who sent the request.
    uint32_t opponent_id = 0; ///< Who received it.
    uint32_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        field("opponent_id", opponent_id);
        field("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

struct HunterNewArrivalDto {
    enum State : uint32_t { Counting = 1 };

    uint32_t id = 0;
    uint32_t hunter_id = 0;
    // Zero until it is loaded, a value that HunterNewArrivalTypes has no name for.
    HunterNewArrivalTypes type = {};
    uint32_t state = 0;
    uint32_t count = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        field.plain("type", type);
        field("state", state);
        field("count", count);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
