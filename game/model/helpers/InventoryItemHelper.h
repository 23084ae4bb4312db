// What a piece of equipment, a material or an item is called, and how many the player owns. Its thumbnail is a view,
// so `createThumbnail` lies with the thumbnails in game/ui.
#pragma once

#include "game/records/InventoryItemDto.h"
#include "game/records/masters/ItemDto.h"

#include <optional>
#include <string>

namespace QVN::Helper::InventoryItemHelper {

using Model::Dto::InventoryType;

/// Equipment is counted in every state, even deleted.
int countHaving(InventoryType type, unsigned id);
bool isPayable(InventoryType type, unsigned id, int amount);
bool isCurrency(InventoryType type, unsigned id);
bool isZeny(InventoryType type, unsigned id);
/// Empty when there is no such thing.
std::string getName(InventoryType type, unsigned id, const std::optional<unsigned>& gender = {});
std::string getNameWithAmount(InventoryType type, unsigned id, unsigned amount,
                              const std::optional<unsigned>& gender = {});

} // namespace QVN::Helper::InventoryItemHelper

/// The slots in which equipment trains by itself, and the items that add to them.
namespace QVN::ExtendAutoUpgradeHelper {

int currentSlotCount();
int maxSlotCount();
/// Null when no extension is left to buy.
const Model::Dto::ItemDto* nextExtendItem();

} // namespace QVN::ExtendAutoUpgradeHelper
