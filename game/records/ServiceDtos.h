// The records of the calls that belong to no feature: banners, account settings, invitations and reports.
#pragma once

#include "game/records/BulletinDto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QVN::Model {

enum class BannerCategory : uint32_t { Home = 1, Gacha = 2, FriendSearch = 3, Guild = 4 };

} // namespace QVN::Model

namespace QVN::Model::Dto {

struct BannerDto {
    uint32_t id = 0;
    int32_t type = 0;
    uint32_t term_from = 0; ///< 0 leaves that end of the term open.
    uint32_t term_to = 0;
    uint32_t relation_id = 0;
    uint32_t seq = 0;

    void fields(auto& field)
    {
        field("id", id);
        field.plain("type", type);
        field("term_from", term_from);
        field("term_to", term_to);
        field("relation_id", relation_id);
        field("seq", seq);
    }
};

struct UserSettingDto {
    bool personal_chat_active = false;
    bool guild_chat_active = false;

    void fields(auto& field)
    {
        field("personal_chat_active", personal_chat_active);
        field("guild_chat_active", guild_chat_active);
    }
};

struct InvitationLogDto {
    uint32_t id = 0;
    uint32_t user_id = 0;
    uint32_t invited_user_id = 0;
    uint32_t achievement_point = 0;
    uint32_t got_incentives = 0;
    uint32_t created_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("user_id", user_id);
        field("invited_user_id", invited_user_id);
        field("achievement_point", achievement_point);
        field("got_incentives", got_incentives);
        field("created_at", created_at);
    }
};

struct AdTrackRequestDto {
    std::string ad;
    std::string udid;
    std::string os;
    std::string idfa;
    std::string aid;

    void fields(auto& field)
    {
        field("ad", ad);
        field("udid", udid);
        field("os", os);
        field("idfa", idfa);
        field("aid", aid);
    }
};

struct MasterVersionDto {
    std::string table;
    uint64_t revision = 0;

    void fields(auto& field)
    {
        field("table", table);
        field("revision", revision);
    }
};

struct EchoDto {
    std::string data;

    void fields(auto& field) { field("data", data); }
};

struct BannersDto {
    std::vector<BannerDto> banners;

    void fields(auto& field) { field("banners", banners); }
};

/// Where the store and the review page of the game are; an address that is missing is left as it was.
struct ProviderDataDto {
    std::optional<std::string> store_url;
    std::optional<std::string> review_url;

    void fields(auto& field)
    {
        field("store_url", store_url);
        field("review_url", review_url);
    }
};

/// A token by which the community portal knows the player.
struct CommunityTokenDto {
    std::string token;

    void fields(auto& field) { field("token", token); }
};

/// A line of the game's log, for whoever runs the server, who may be told less than the game tells.
struct LogLineDto {
    uint32_t level = 0;
    std::string tag;
    std::string text;
    std::optional<std::string> client; ///< The installation's hash.
    std::optional<uint32_t> time;

    void fields(auto& field)
    {
        field("lv", level);
        field("t", tag);
        field("d", text);
        field("u", client);
        field("ut", time);
    }
};

/// What a development server grants the hunter reads its amount from the query, as "?crystal=5".
struct GrantQueryKeys {
    static constexpr std::string_view Crystal = "crystal";
    static constexpr std::string_view Gold = "gold";
};

/// The server's clock, as a development server sets it.
struct ClockDto {
    uint32_t time = 0;

    void fields(auto& field) { field("time", time); }
};

} // namespace QVN::Model::Dto
