// Matching, results, standing and history of player-versus-player battles.
#pragma once

#include "game/records/HunterLiteDto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

// No result is 0, so the `= {}` of PvPHistoryDto stands for none of the three until a result is
// set or loaded.
enum class PvPHistoryResultType : int32_t { Win = 1, Lose = 2, Draw = 3 };

/// The caller's own history without a hunter, or with 0.
struct PvPHistoryAllGetRequestDto {
    std::optional<int32_t> hunter_id;

    void fields(auto& field) { field("hunter_id", hunter_id); }
};

struct PvPHistoryDto {
    HunterLiteDto opponent_hunter;
    PvPHistoryResultType pvp_result = {};
    uint32_t history_at = 0;

    void fields(auto& field)
    {
        field("opponent_hunter", opponent_hunter);
        field.plain("pvp_result", pvp_result);
        field("history_at", history_at);
    }
};

struct PvPHistoriesDto {
    bool pvp_is_active = false;
    std::vector<PvPHistoryDto> histories;

    void fields(auto& field)
    {
        field("pvp_is_active", pvp_is_active);
        field("histories", histories);
    }
};

struct PvPHunterDto {
    uint32_t hunter_id = 0;
    int32_t battle_coin = 0;
    // Empty optionals are left out of the written text, so a hunter without a score or rank
    // differs from one whose figure is 0.
    std::optional<int32_t> pvp_score;
    std::optional<int32_t> rank;

    void fields(auto& field)
    {
        field("hunter_id", hunter_id);
        field("battle_coin", battle_coin);
        field("pvp_score", pvp_score);
        field("rank", rank);
    }
};

struct PvPIdgenRequestResponseDto {
    bool pvp_is_active = false;
    // While this is empty, the answer is written with "pvp_is_active" alone.
    std::optional<std::string> pvp_room_id;

    void fields(auto& field)
    {
        field("pvp_is_active", pvp_is_active);
        field("pvp_room_id", pvp_room_id);
    }
};

// A record for a single key, so that a list of rooms is written as objects with an "id" each and
// not as bare texts.
struct PvPRoomDto {
    std::string id;

    void fields(auto& field) { field("id", id); }
};

struct PvPRoomListRequestResponseDto {
    bool pvp_is_active = false;
    std::vector<PvPRoomDto> pvp_rooms;

    void fields(auto& field)
    {
        field("pvp_is_active", pvp_is_active);
        field("pvp_rooms", pvp_rooms);
    }
};

struct PvPHunterResult {
    // A plain number, though WorldMessageDto has a whole HunterLiteDto under the same key.
    uint32_t hunter = 0;
    // Each rank can be missing by itself: with only `after_rank` set to 12, the text has
    // "after_rank" and no "before_rank".
    std::optional<int32_t> before_rank;
    std::optional<int32_t> after_rank;
    int32_t add_battle_coin = 0;

    void fields(auto& field)
    {
        field("hunter", hunter);
        field("before_rank", before_rank);
        field("after_rank", after_rank);
        field("add_battle_coin", add_battle_coin);
    }
};

struct PvPResultDto {
    enum DefeatType : int32_t { Decided = 1, Draw = 2 };

    // Starts at 0, which is neither Decided nor Draw. The enum is unscoped, so its values can be
    // assigned to and compared with this number without a cast.
    int32_t defeat_type = 0;
    uint32_t winner_hunter_id = 0;
    PvPHunterResult player_1;
    PvPHunterResult player_2;

    void fields(auto& field)
    {
        field.plain("defeat_type", defeat_type);
        field("winner_hunter_id", winner_hunter_id);
        field("player_1", player_1);
        field("player_2", player_2);
    }
};

} // namespace QVN::Model::Dto
