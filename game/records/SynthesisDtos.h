// The bodies and answers of strengthening, evolving, selling and timed repairs. Equipment is named by its owned id.
#pragma once

#include "game/records/Fields.h"
#include "game/records/HunterEquipDto.h"

#include <cstdint>
#include <vector>

namespace QVN::Model {

enum class UpgradeSuccessType : uint32_t { Normal = 1, Great = 2, Super = 3 };

} // namespace QVN::Model

namespace QVN::Model::Dto {

struct EquipEvolveRequestDto {
    uint32_t base = 0;

    // Each fields method here hands its members to the visitor by reference, under their wire
    // names. The visitor's type is a template parameter, so one list can serve different visitors.
    // Changing a quoted name changes the format; renaming a member alone does not.
    void fields(auto& field) { field("base", base); }
};

// The base and the evolved equipment are separate records, each nested whole under its own key.
struct EquipEvolveRequestResponseDto {
    uint32_t payment_gold = 0;
    uint32_t record_updated = 0;
    HunterEquipDto base_hunter_equip;
    HunterEquipDto evolved_hunter_equip;

    void fields(auto& field)
    {
        field("payment_gold", payment_gold);
        field("record_updated", record_updated);
        field("base_hunter_equip", base_hunter_equip);
        field("evolved_hunter_equip", evolved_hunter_equip);
    }
};

struct EquipUpgradeRequestDto {
    // Bounds the entries of uses; fields passes it along with the list, so the limit is stated
    // once, next to the format.
    static constexpr size_t MostUses = 10;
    uint32_t base = 0;
    std::vector<uint32_t> uses;

    void fields(auto& field)
    {
        field("base", base);
        field("uses", uses, AtMost{MostUses});
    }
};

struct EquipUpgradeRequestResponseDto {
    // The braces give 0, which is none of the named types, as those start at 1. An answer that was
    // never filled in can thus be told from a Normal success.
    UpgradeSuccessType success_type = {};
    uint32_t payment_gold = 0;
    // Level, experience and skill level each come as a prev_ and updated_ pair, so both ends of
    // the change travel in one answer.
    uint32_t prev_level = 0;
    uint32_t prev_exp = 0;
    uint32_t prev_skill_level = 0;
    uint32_t updated_level = 0;
    uint32_t updated_exp = 0;
    uint32_t updated_skill_level = 0;

    void fields(auto& field)
    {
        field.plain("success_type", success_type);
        field("payment_gold", payment_gold);
        field("prev_level", prev_level);
        field("prev_exp", prev_exp);
        field("prev_skill_level", prev_skill_level);
        field("updated_level", updated_level);
        field("updated_exp", updated_exp);
        field("updated_skill_level", updated_skill_level);
    }
};

struct EquipSellRequestDto {
    static constexpr size_t MostSells = 10;
    std::vector<uint32_t> sells;

    void fields(auto& field) { field("sells", sells, AtMost{MostSells}); }
};

// Also the answer to a sale of materials, through the alias below: a field added here appears in
// both.
struct EquipSellRequestResponseDto {
    int32_t get_gold = 0;

    void fields(auto& field) { field("get_gold", get_gold); }
};

// Materials are sold by id and quantity, while equipment is sold with one owned id for each piece.
struct MaterialSellRequestUnitDto {
    uint32_t material_id = 0;
    uint32_t quantity = 0;

    void fields(auto& field)
    {
        field("material_id", material_id);
        field("quantity", quantity);
    }
};

struct MaterialSellRequestDto {
    // Counts units and not pieces: one unit with a quantity of 50 takes up one of the ten places.
    static constexpr size_t MostSells = 10;
    std::vector<MaterialSellRequestUnitDto> sells;

    void fields(auto& field) { field("sells", sells, AtMost{MostSells}); }
};

using MaterialSellRequestResponseDto = EquipSellRequestResponseDto;

/// One repair slot.
struct HunterRepairDto {
    uint32_t hunter_id = 0;
    uint32_t slot_no = 0;
    uint32_t hunter_equip_id = 0; ///< 0 in a vacant slot.
    uint32_t end_at = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("hunter_id", hunter_id);
        field("slot_no", slot_no);
        field("hunter_equip_id", hunter_equip_id);
        field("end_at", end_at);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

/// One record for each slot, vacant ones included.
struct RepairsAllGetRequestResponseDto {
    // The key says autoupgrades though the records are repair slots, so this is the word to look
    // for in the data.
    std::vector<HunterRepairDto> hunter_autoupgrades;

    void fields(auto& field) { field("hunter_autoupgrades", hunter_autoupgrades); }
};

struct RepairsStartRequestDto {
    uint32_t upgrade = 0; ///< The equipment to put into the slot.

    void fields(auto& field) { field("upgrade", upgrade); }
};

struct RepairsShortcutRequestDto {
    // The key is crystal here but payment_crystal in the extension request and in both answers, so
    // these bodies cannot stand in for one another.
    uint32_t crystal = 0; ///< What the player expects to pay.

    void fields(auto& field) { field("crystal", crystal); }
};

struct RepairsExtendRequestDto {
    uint32_t payment_crystal = 0; ///< What the player expects to pay.

    void fields(auto& field) { field("payment_crystal", payment_crystal); }
};

struct RepairsShortcutRequestResponseDto {
    uint32_t payment_crystal = 0; ///< What the player paid.

    void fields(auto& field) { field("payment_crystal", payment_crystal); }
};

struct RepairsExtendRequestResponseDto {
    // A total and not the increase: a hunter who goes from 2 slots to 3 gets 3 here.
    uint32_t extended_slot = 0; ///< How many slots the hunter has now.
    uint32_t payment_crystal = 0;

    void fields(auto& field)
    {
        field("extended_slot", extended_slot);
        field("payment_crystal", payment_crystal);
    }
};

} // namespace QVN::Model::Dto
