// Rankings with their rewards, and the encyclopedia's records.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/records/InventoryItemDto.h"
#include "game/records/PageRequestDto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model::API {

enum class RankingType : uint32_t { TotalPower = 1, PvP = 2, Level = 3 };

} // namespace QVN::Model::API

namespace QVN::Model::Dto {

struct HunterRankingPlaceDto {
    uint32_t rank = 1; ///< Shared by equal scores.
    uint32_t rank_uniq = 1;
    uint32_t score = 0;
    HunterLiteDto hunter;

    void fields(auto& field)
    {
        field("rank", rank);
        field("rank_uniq", rank_uniq);
        field("score", score);
        field("hunter", hunter);
    }
};

/// The top places, and the places around the caller's own, which only a hunter who holds a place is sent.
struct RankingsDto {
    std::vector<HunterRankingPlaceDto> rankings;
    std::optional<std::vector<HunterRankingPlaceDto>> rankings_around;

    void fields(auto& field)
    {
        field("rankings", rankings);
        field("rankings_around", rankings_around);
    }
};

struct FriendRankingDto {
    uint32_t ranking_place = 0;
    HunterLiteDto hunter;

    void fields(auto& field)
    {
        field("ranking_place", ranking_place);
        field("hunter", hunter);
    }
};

struct RankingRewardItemDto {
    InventoryItemDto inventory;
    std::string title;
    std::string detail;

    void fields(auto& field)
    {
        field("inventory", inventory);
        field("title", title);
        field("detail", detail);
    }
};

struct RankingRewardDto {
    std::string title;
    std::vector<RankingRewardItemDto> rewards;

    void fields(auto& field)
    {
        field("title", title);
        field("rewards", rewards);
    }
};

/// A ranking's reward tiers.
struct RankingRewardListDto {
    std::vector<RankingRewardDto> reward_lists;

    void fields(auto& field) { field("reward_lists", reward_lists); }
};

struct EquipRecordsDto {
    uint32_t equip_id = 0;
    uint8_t badge = 0;

    void fields(auto& field)
    {
        field("equip_id", equip_id);
        field.cut("badge", badge);
    }
};

struct MonsterRecordsDto {
    uint32_t monster_id = 0;
    uint8_t badge = 0;

    void fields(auto& field)
    {
        field("monster_id", monster_id);
        field.cut("badge", badge);
    }
};

struct OtomonRecordsDto {
    uint32_t hunter_id = 0;
    uint32_t equip_id = 0;
    uint8_t badge = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("hunter_id", hunter_id);
        field("equip_id", equip_id);
        field.cut("badge", badge);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

/// No screen asks for it: a page as large as a list that no screen sizes, 100.
using OtomonRecordsAllGetRequestDto = PageRequestDto<100>;

/// Listing them marks them as seen.
struct EquipRecordsAllGetRequestResponseDto {
    std::vector<EquipRecordsDto> hunter_equip_records;

    void fields(auto& field) { field("hunter_equip_records", hunter_equip_records); }
};

struct MonsterRecordsAllGetRequestResponseDto {
    std::vector<MonsterRecordsDto> hunter_monster_records;

    void fields(auto& field) { field("hunter_monster_records", hunter_monster_records); }
};

struct OtomonRecordsAllGetRequestResponseDto {
    std::vector<OtomonRecordsDto> hunter_pet_records;
    std::optional<uint32_t> has_next; ///< 1 when a later page follows; the game asks for no later page.

    void fields(auto& field)
    {
        field("hunter_pet_records", hunter_pet_records);
        field("has_next", has_next);
    }
};

} // namespace QVN::Model::Dto
