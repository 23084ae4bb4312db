/*
 * One record serves equipment, pets, materials and items alike, and others such as HunterStockDto
 * embed it.
 */
#pragma once

#include <cstdint>

namespace QVN::Model::Dto {

// The numbers themselves go into the JSON, so renumbering would change the meaning of rows already
// written.
enum class InventoryType : uint16_t { Equip = 1, Pet = 2, Material = 3, Item = 4 };

/// Something that is given, drawn or sold.
struct InventoryItemDto {
    InventoryType type = InventoryType::Equip;
    uint32_t id = 0; ///< Within its type.
    uint32_t quantity = 0;
    uint32_t level = 0;
    uint32_t skill_level = 0;

    // The levels count too, so the same piece at level 1 and at level 2 is unequal.
    bool operator==(const InventoryItemDto&) const = default;

    void fields(auto& field)
    {
        field("type", type);
        field("id", id);
        field("quantity", quantity);
        field("level", level);
        field("skill_level", skill_level);
    }
};

using InventoryDto = InventoryItemDto;

} // namespace QVN::Model::Dto
