// A draw, as its presentation needs it.
#pragma once

#include "game/records/GachaDtos.h"

#include <optional>

namespace QVN {

struct GachaResultItem {
    Model::Dto::InventoryType type = Model::Dto::InventoryType::Equip;
    uint32_t id = 0;
    uint32_t quantity = 0;
    uint32_t level = 0;
    uint32_t skillLevel = 0;
    uint32_t rarity = 5;
    std::optional<unsigned> rarityType; ///< Only equipment has one.
    bool isNew = true;

    bool isEquip() const { return type == Model::Dto::InventoryType::Equip; }
};

/// The look of the machine. The area themes come in pairs that share a background.
enum class GachaTheme : int32_t { Normal, Gold, FirstArea, LastArea = 13 };
enum class GachaDrawType : int32_t { Single, Multiple };

struct GachaParam {
    std::vector<GachaResultItem> items;
    GachaTheme themeType = GachaTheme::Normal;
    uint32_t topRarity = 1;
    GachaDrawType drawType = GachaDrawType::Single;
};

namespace GachaDataDtoHelper {

/// Only the first prize of each result counts; a result without one is left out.
GachaParam createGachaParam(const Model::Dto::GachaDataDto& result, unsigned category);

} // namespace GachaDataDtoHelper
} // namespace QVN
