// The bodies and answers of the requests about the player's profile, worn equipment and presents.
#pragma once

#include "game/records/Fields.h"
#include "game/records/HunterDto.h"
#include "game/records/HunterInventoryDtos.h"
#include "game/records/UserDto.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model {

enum class FriendUpdateType : uint32_t { Decline = 0, Accept = 1 };
enum class ReviewRequestUserActionType : uint32_t { Cancel = 0, Ok = 1, Later = 2 };

} // namespace QVN::Model

namespace QVN::Model::Dto {

/// The longest hunter's name and introduction, in letters, that a hunter's creation or profile may carry.
inline constexpr size_t HunterNameLength = 10;
inline constexpr size_t IntroductionLength = 30;

struct HunterProfileUpdateRequestCallbackRequestDto {
    std::string name;
    uint32_t commend_id = 0;
    std::string introduction;

    void fields(auto& field)
    {
        field("name", name, AtMost{HunterNameLength});
        field("commend_id", commend_id);
        field("introduction", introduction, AtMost{IntroductionLength});
    }
};

struct HunterTutorialUpdateRequestDto {
    uint32_t achieved_tutorial_id = 0;

    void fields(auto& field) { field("achieved_tutorial_id", achieved_tutorial_id); }
};

struct HunterReviewUserActionRequestDto {
    ReviewRequestUserActionType status = ReviewRequestUserActionType::Cancel;

    void fields(auto& field) { field("status", status); }
};

/// A new hunter's name and look. The weapon may be left out, as every hunter is given a sword to start with.
struct HunterCreateRequestDto {
    std::string name;
    AvatarGender gender = AvatarGender::Any;
    AppearanceDto appearance;
    std::optional<WeaponType> weapon_type;

    void fields(auto& field)
    {
        field("name", name, AtMost{HunterNameLength});
        field("gender", gender);
        field("appearance", appearance);
        field("weapon_type", weapon_type);
    }
};

/// The account and its hunter, also when the hunter was made by an earlier try whose answer was lost.
struct HunterCreateRequestResponseDto {
    std::optional<UserDto> user; ///< Told apart from an answer that lacks it.
    HunterDto hunter;

    void fields(auto& field)
    {
        field("user", user);
        field("hunter", hunter);
    }
};

/// Any hunter's summary, and whether the player blocks that hunter.
struct HunterGetRequestResponseDto {
    HunterLiteDto hunter;
    uint32_t is_blocking = 0;

    void fields(auto& field)
    {
        field("hunter", hunter);
        field("is_blocking", is_blocking);
    }
};

struct HunterAppearancesUpdateRequestDto {
    AppearanceDto appearance;
    AvatarGender gender = AvatarGender::Any;
    std::optional<uint32_t> is_free; ///< Non-zero when the player was shown no price.

    void fields(auto& field)
    {
        field("appearance", appearance);
        field("gender", gender);
        field("is_free", is_free);
    }
};

/// The changed hunter and the crystals left.
struct HunterAppearancesUpdateRequestResponseDto {
    HunterDto hunter;
    uint32_t crystal = 0;

    void fields(auto& field)
    {
        field("hunter", hunter);
        field("crystal", crystal);
    }
};

struct HunterEquipLockRequestDto {
    std::vector<uint32_t> hunter_equip_ids;

    void fields(auto& field) { field("locks", hunter_equip_ids); }
};

struct HunterEquipUnlockRequestDto {
    std::vector<uint32_t> hunter_equip_ids;

    void fields(auto& field) { field("unlocks", hunter_equip_ids); }
};

/// What a lock or an unlock sends: either list may be left out.
struct EquipLockRequestDto {
    std::optional<std::vector<uint32_t>> locks;
    std::optional<std::vector<uint32_t>> unlocks;

    void fields(auto& field)
    {
        field("locks", locks);
        field("unlocks", unlocks);
    }
};

struct HunterEquipUpdateRequestHunterEquipIdDto {
    uint32_t id = 0;

    void fields(auto& field) { field("id", id); }
};

struct HunterEquipUpdateRequestEquipsListDto {
    using Piece = HunterEquipUpdateRequestHunterEquipIdDto;

    Piece weapon; ///< Id 0 when the set has none, which the request refuses to send.
    std::optional<Piece> accessory;
    std::optional<Piece> head;
    std::optional<Piece> body;
    std::optional<Piece> back;
    std::optional<Piece> feet;
    std::vector<Piece> subs;
    std::vector<Piece> companions;

    void fields(auto& field)
    {
        field("101", weapon);
        field("103", accessory);
        field("111", head);
        field("112", body);
        field("113", back);
        field("114", feet);
        field("121", subs);
        field("201", companions);
    }
};

struct HunterEquipUpdateRequestDto {
    HunterEquipUpdateRequestDto() = default;
    explicit HunterEquipUpdateRequestDto(const EquipsListDto& set);
    explicit HunterEquipUpdateRequestDto(const HunterDto& hunter) : HunterEquipUpdateRequestDto(hunter.hunter_equips) {}

    HunterEquipUpdateRequestEquipsListDto equips;

    void fields(auto& field) { field("equips", equips); }
};

struct HunterStocksHistoryGetRequestResponseDto {
    std::vector<HunterStockDto> history;

    void fields(auto& field) { field("history", history); }
};

struct HunterStockReceiveRequestDto {
    /// A page of the box at a time.
    static constexpr size_t MostStocks = 20;
    std::vector<uint32_t> stock_ids;

    void fields(auto& field) { field("stock_ids", stock_ids, AtMost{MostStocks}); }
};

struct HunterStockReceiveRequestResponseDto {
    std::vector<uint32_t> receive_stock_ids;
    std::vector<uint32_t> remain_stock_ids; ///< Those that did not fit.

    void fields(auto& field)
    {
        field("receive_stock_ids", receive_stock_ids);
        field("remain_stock_ids", remain_stock_ids);
    }
};

} // namespace QVN::Model::Dto
