// What the home screen shows besides the player's own tables.
#pragma once

#include "game/records/BulletinDto.h"
#include "game/records/LoginBonusIncentiveDto.h"
#include "game/records/MessageDtos.h"
#include "game/records/RankingDtos.h"

#include <cstdint>
#include <vector>

namespace QVN::Model::Dto {

// The round number is kept apart from the id, and neither is derived from the other here.
struct LoginBonusRoundDto {
    uint32_t id = 0;
    uint32_t round = 0;
    LoginBonusIncentiveDto incentives; ///< One, despite the key.

    void fields(auto& field)
    {
        field("id", id);
        field("round", round);
        field("incentives", incentives);
    }
};

/// What the hunter earned by helping others while the player was away.
struct HelperBonusDto {
    uint32_t count = 0;
    uint32_t zeny = 0;

    void fields(auto& field)
    {
        field("count", count);
        field("zeny", zeny);
    }
};

// Three lists, because the element types differ: the gacha entries are bulletins, the record that
// GachaDto also carries, not messages.
struct RecentMessagesDto {
    std::vector<WorldMessageDto> world;
    std::vector<GuildMessageDto> guild;
    std::vector<BulletinDto> gacha;

    void fields(auto& field)
    {
        field("world", world);
        field("guild", guild);
        field("gacha", gacha);
    }
};

struct VezuInfoDto {
    // Signed, like its namesake in PvPInfoDto, whereas the other numbers declared here are
    // unsigned. Mind mixed comparisons: -1 against a uint32_t counts as 4294967295.
    int32_t joinable_room = 0;

    void fields(auto& field) { field("joinable_room", joinable_room); }
};

// PvPInfoDto holds this by value, so it is there even if nothing filled it, with state and medals
// at 0.
struct PvPBonusDto {
    uint32_t state = 0;
    uint32_t battle_medal = 0;

    void fields(auto& field)
    {
        field("state", state);
        field("battle_medal", battle_medal);
    }
};

struct PvPInfoDto {
    // Unscoped, so that pvp_state, a plain uint32_t, compares with Closed or Enabled without a
    // cast. The type does not keep other numbers out.
    enum State : uint32_t { Closed = 0, Enabled = 1 };

    uint32_t pvp_state = 0;
    PvPBonusDto pvp_bonus;
    int32_t joinable_room = 0;

    void fields(auto& field)
    {
        field("pvp_state", pvp_state);
        field("pvp_bonus", pvp_bonus);
        field("joinable_room", joinable_room);
    }
};

/// The player and their friends, by total power.
struct HunterFriendsRankingRequestResponseDto {
    // The same element type as the home answer's friend_total_power_ranking, but under another
    // key, so the two answers cannot stand in for each other.
    std::vector<FriendRankingDto> rankings;

    void fields(auto& field) { field("rankings", rankings); }
};

// Gathers the parts of the home screen in one answer. No direct member is optional: with nothing
// to tell, lists are empty and counts 0, so a reader tests the contents and not their presence.
struct HunterHomeRequestResponseDto {
    uint32_t news = 0;
    std::vector<LoginBonusRoundDto> login_bonus;
    std::vector<FriendRankingDto> friend_total_power_ranking;
    HelperBonusDto helper_bonus;
    RecentMessagesDto recent_messages;
    VezuInfoDto vezu_info;
    PvPInfoDto pvp_info;

    void fields(auto& field)
    {
        field("news", news);
        field("login_bonus", login_bonus);
        field("friend_total_power_ranking", friend_total_power_ranking);
        field("helper_bonus", helper_bonus);
        field("recent_messages", recent_messages);
        field("vezu_info", vezu_info);
        field("pvp_info", pvp_info);
    }
};

} // namespace QVN::Model::Dto
