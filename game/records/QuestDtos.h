// What leads up to a quest: the map, helpers, open rooms, and the monsters and drops of its start.
#pragma once

#include "game/records/HunterLiteDto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct AdventMonsterDto {
    uint32_t id = 0;
    uint32_t level = 0;
    uint32_t wave = 0;
    uint32_t is_boss = 0; ///< 0, 1 or 2.
    std::string bg;
    uint32_t bgm = 0;
    uint32_t time_limit = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("level", level);
        field("wave", wave);
        field("is_boss", is_boss);
        field("bg", bg);
        field("bgm", bgm);
        field("time_limit", time_limit);
    }
};

struct RewardDropDto {
    uint32_t type = 0;
    uint32_t reward_id = 0;
    uint32_t quantity = 0;

    void fields(auto& field)
    {
        field("type", type);
        field("reward_id", reward_id);
        field("quantity", quantity);
    }
};

struct DropDto {
    uint32_t wave = 0;
    std::vector<RewardDropDto> drops;

    void fields(auto& field)
    {
        field("wave", wave);
        field("drops", drops);
    }
};

struct QuestGameStartRequestResponseDto {
    std::vector<AdventMonsterDto> monsters;
    std::vector<DropDto> rewards;

    void fields(auto& field)
    {
        field("monsters", monsters);
        field("rewards", rewards);
    }
};

struct QuestRoomDto {
    enum State : uint32_t { Open = 3 };

    std::string id;
    uint32_t state = 0;
    uint32_t quest_type = 0; ///< 1 an area quest, 2 an event quest.
    uint32_t quest_id = 0;
    HunterLiteDto host_hunter;
    uint32_t max_member_count = 0;
    uint32_t current_member_count = 0;
    std::vector<AdventMonsterDto> advent_monsters;
    uint32_t total_continue_count = 0;
    uint32_t result_type = 0;
    uint32_t locked = 0; ///< Not 0 when the room has a password.
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("quest_type", quest_type);
        field("quest_id", quest_id);
        field("host_hunter", host_hunter);
        field("max_member_count", max_member_count);
        field("current_member_count", current_member_count);
        field("advent_monsters", advent_monsters);
        field("total_continue_count", total_continue_count);
        field("result_type", result_type);
        field("locked", locked);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

/// One page of the open rooms.
struct QuestRoomsDto {
    std::vector<QuestRoomDto> quest_rooms;
    uint32_t has_next = 0; ///< 1 when another page follows.

    void fields(auto& field)
    {
        field("quest_rooms", quest_rooms);
        field.plain("has_next", has_next);
    }
};

struct QuestHelperHunterDto {
    HunterLiteDto hunter;
    int32_t gold = 0;
    int32_t is_friend = -1;

    void fields(auto& field)
    {
        field("hunter", hunter);
        field("gold", gold);
        field("is_friend", is_friend);
    }
};

struct QuestHelperDto {
    std::vector<QuestHelperHunterDto> helpers;
    std::vector<int32_t> auto_helper_ids;

    void fields(auto& field)
    {
        field("helpers", helpers);
        field("auto_helper_ids", auto_helper_ids);
    }
};

/// The quest that the helpers are asked for. The server knows the caller without `hunter_id`, and offers helpers for
/// no quest in particular without the others.
struct QuestHelperAllGetRequestDto {
    std::optional<uint32_t> hunter_id;
    std::optional<uint32_t> quest_id;
    std::optional<uint32_t> quest_type;

    void fields(auto& field)
    {
        field("hunter_id", hunter_id);
        field("quest_id", quest_id);
        field("quest_type", quest_type);
    }
};

/// The game's install, which the game sends with a new room's id and a quest's end; the server needs neither.
struct ClientHashDto {
    std::optional<std::string> uiid;

    void fields(auto& field) { field("uiid", uiid); }
};

struct QuestIdgenDto {
    std::string quest_room_id;

    void fields(auto& field) { field("quest_room_id", quest_room_id); }
};

struct QuestMapInfoDto {
    std::vector<HunterLiteDto> hunters;

    void fields(auto& field) { field("hunters", hunters); }
};

/// The co-op rooms open now.
struct QuestRoomCountDto {
    uint32_t vezu_room_count = 0;

    void fields(auto& field) { field("vezu_room_count", vezu_room_count); }
};

} // namespace QVN::Model::Dto
