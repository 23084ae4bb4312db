// Owned equipment, the set that a hunter wears, and the saved sets.
#pragma once

#include "game/records/EquipTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct HunterEquipDto {
    enum State : uint32_t { Deleted = 0, Normal = 1, Locked = 2, Repairing = 3, LockedAndRepairing = 4 };

    std::optional<uint32_t> id;
    uint32_t last_id = 0;
    uint32_t hunter_id = 0;
    uint32_t equip_id = 0; ///< Row of "equips".
    uint32_t state = 0;
    EquipType equip_type = EquipType::Weapon;
    WeaponType weapon_type = WeaponType::None;
    uint32_t element_id = 0;
    uint32_t durability = 0; ///< 0 means broken.
    uint32_t level = 0;
    float success_rate = 0;
    uint32_t skill_level = 0;
    uint32_t exp = 0;
    uint32_t limit_breakthrough_count = 0;
    uint32_t created_at = 0;

    /// False for an empty slot.
    bool exists() const { return id && *id != 0; }
    bool operator==(const HunterEquipDto&) const = default;

    void fields(auto& field)
    {
        field("id", id);
        field("last_id", last_id);
        field("hunter_id", hunter_id);
        field("equip_id", equip_id);
        field.plain("state", state);
        field("equip_type", equip_type);
        field("weapon_type", weapon_type);
        field("element_id", element_id);
        field("durability", durability);
        field("level", level);
        field("success_rate", success_rate);
        field("skill_level", skill_level);
        field("exp", exp);
        field("limit_breakthrough_count", limit_breakthrough_count);
        field("created_at", created_at);
    }
};

/// Loaded in place: a slot that is not sent keeps its piece.
struct EquipsListDto {
    HunterEquipDto weapon;
    HunterEquipDto accessory;
    HunterEquipDto head;
    HunterEquipDto body;
    HunterEquipDto back;
    HunterEquipDto feet;
    std::vector<HunterEquipDto> subs;
    std::vector<HunterEquipDto> companions;

    /// The slot of that type even when it is empty, or entry `index` of a list; null when the set has no such place.
    const HunterEquipDto* hunterEquipDtoByEquipType(EquipType type, uint32_t index = 0) const;
    HunterEquipDto* hunterEquipDtoByEquipType(EquipType type, uint32_t index = 0);
    bool operator==(const EquipsListDto&) const = default;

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

struct DeckDto {
    std::string name;
    EquipsListDto equips;

    void fields(auto& field)
    {
        field("name", name);
        field("equips", equips);
    }
};

struct HunterDeckDto {
    static constexpr uint32_t DeckCount = 10;

    uint32_t id = 0;
    std::array<DeckDto, DeckCount> decks; ///< Deck number n is decks[n - 1].

    void fields(auto& field)
    {
        field("id", id);
        for (uint32_t index = 0; index < DeckCount; ++index)
            field("deck_" + std::to_string(index + 1), decks[index]);
    }
};

} // namespace QVN::Model::Dto
