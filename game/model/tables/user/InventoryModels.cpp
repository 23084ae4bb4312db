/*
 * Answers questions about what the player owns by walking the rows of each table. The lookups of
 * items share one search by item id, on which the crystal count, the copy and the test for
 * ownership are built. They and the count of presents start the fetch of a stale table, while the
 * list of broken equipment takes the rows as they are.
 */
#include "game/model/tables/user/InventoryModels.h"

#include "game/base/TimeHelper.h"
#include "game/records/ItemId.h"

namespace QVN::Model {

HunterEquipsModel::HunterEquipsModel() : UserTable(TableId::HunterEquips) {}

std::vector<Dto::HunterEquipDto> HunterEquipsModel::GetHunterBrokenEquips() const
{
    std::vector<Dto::HunterEquipDto> broken;
    for (const auto& [id, equip] : rows()) {
        if (IsEquipBroken(equip))
            broken.push_back(equip);
    }
    return broken;
}

HunterMaterialsModel::HunterMaterialsModel() : UserTable(TableId::HunterMaterials) {}

HunterItemsModel::HunterItemsModel() : UserTable(TableId::HunterItems) {}

// The rows are not keyed by item_id, so this has to scan them, and the first match wins.
const Dto::HunterItemDto* HunterItemsModel::FindItem(const Rows& items, unsigned itemId)
{
    for (const auto& [id, item] : items) {
        if (item.item_id == itemId)
            return &item;
    }
    return nullptr;
}

int HunterItemsModel::GetHunterFreeCrystalCount(bool& isNewest)
{
    // An item without a row counts as 0. With 500 crystals of which 120 are paid, the result is
    // 380.
    const auto quantityOf = [&](unsigned itemId) {
        const Dto::HunterItemDto* item = findItem(itemId, isNewest);
        return item ? item->quantity : 0;
    };
    return static_cast<int>(quantityOf(ItemId::Crystal) - quantityOf(ItemId::PaidCrystal));
}

bool HunterItemsModel::GetHunterItem(unsigned itemId, bool& isNewest, Dto::HunterItemDto& out)
{
    const Dto::HunterItemDto* item = findItem(itemId, isNewest);
    if (item)
        out = *item;
    return item != nullptr;
}

// The pointer leads into the table itself, so copy what must outlive the table's next change.
const Dto::HunterItemDto* HunterItemsModel::GetHunterItem(unsigned itemId)
{
    bool isNewest = false;
    return findItem(itemId, isNewest);
}

bool HunterItemsModel::HaveItem(unsigned itemId, bool& isNewest)
{
    return findItem(itemId, isNewest) != nullptr;
}

HunterStocksModel::HunterStocksModel() : UserTable(TableId::HunterStocks) {}

int HunterStocksModel::GetEnableStockItemCount()
{
    refresh();
    const unsigned now = QVN::Helper::TimeHelper::GetUnixTimestamp();
    return countRows([now](const Dto::HunterStockDto& stock) {
        // A present still counts in the very second in which it expires.
        return stock.state == Dto::HunterStockDto::Waiting && stock.received_at == 0 && stock.expired_at >= now;
    });
}

} // namespace QVN::Model
