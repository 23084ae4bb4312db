// The rows of what a hunter owns besides equipment: materials, items and presents.
#pragma once

#include "game/records/InventoryItemDto.h"

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

struct HunterMaterialDto {
    uint32_t id = 0;
    uint32_t hunter_id = 0;
    uint32_t material_id = 0;
    uint32_t state = 0;
    uint32_t quantity = 0;
    uint32_t created_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        field("material_id", material_id);
        field.plain("state", state);
        field("quantity", quantity);
        field("created_at", created_at);
    }
};

struct HunterItemDto {
    uint32_t id = 0;
    uint32_t hunter_id = 0;
    uint32_t item_id = 0;
    uint8_t state = 0;
    uint32_t quantity = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        field("item_id", item_id);
        field("state", state);
        field("quantity", quantity);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

/// One reward in the present box.
struct HunterStockDto {
    /// A present taken out of the box is 0, as the history lists it.
    enum State : uint16_t { Received = 0, Waiting = 1 };

    uint32_t id = 0;
    uint32_t hunter_id = 0;
    uint16_t state = 0;
    InventoryItemDto contents;
    std::string description;
    uint16_t process = 0;
    uint32_t expired_at = 0;
    uint32_t received_at = 0; ///< 0 while not received.
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        field("state", state);
        field("contents", contents);
        field("description", description);
        field("process", process);
        field("expired_at", expired_at);
        field("received_at", received_at);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
