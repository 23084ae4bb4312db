// What the player owns: equipment, materials, items and the present box.
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/HunterEquipDto.h"
#include "game/records/HunterInventoryDtos.h"

namespace QVN::Model {

class HunterEquipsModel : public UserTable<HunterEquipsModel, Dto::HunterEquipDto> {
public:
    HunterEquipsModel();

    const Rows& GetHunterEquips(bool& isNewest) { return rows(isNewest); }
    void GetHunterEquips(Callback callback) { rows(std::move(callback)); }

    /// An empty slot, which has no id, is never broken.
    static bool IsEquipBroken(const Dto::HunterEquipDto& equip) { return equip.id && equip.durability == 0; }
    /// Never fetches.
    std::vector<Dto::HunterEquipDto> GetHunterBrokenEquips() const;
};

class HunterMaterialsModel : public UserTable<HunterMaterialsModel, Dto::HunterMaterialDto> {
public:
    HunterMaterialsModel();

    const Rows& GetHunterMaterials(bool& isNewest) { return rows(isNewest); }
    void GetHunterMaterials(Callback callback) { rows(std::move(callback)); }
};

class HunterItemsModel : public UserTable<HunterItemsModel, Dto::HunterItemDto> {
public:
    HunterItemsModel();

    const Rows& GetHunterItems(bool& isNewest) { return rows(isNewest); }
    void GetHunterItems(Callback callback) { rows(std::move(callback)); }

    /// All crystals less those that were bought.
    int GetHunterFreeCrystalCount(bool& isNewest);
    bool GetHunterItem(unsigned itemId, bool& isNewest, Dto::HunterItemDto& out);
    /// Null if the player has no row of that item.
    const Dto::HunterItemDto* GetHunterItem(unsigned itemId);
    /// True even for a quantity of 0.
    bool HaveItem(unsigned itemId, bool& isNewest);
    /// The row of that item among `items`, such as a callback's; null if there is none.
    static const Dto::HunterItemDto* FindItem(const Rows& items, unsigned itemId);

private:
    const Dto::HunterItemDto* findItem(unsigned itemId, bool& isNewest) { return FindItem(rows(isNewest), itemId); }
};

class HunterStocksModel : public UserTable<HunterStocksModel, Dto::HunterStockDto> {
public:
    HunterStocksModel();

    const Rows& GetHunterStocks(bool& isNewest) { return rows(isNewest); }
    void GetHunterStocks(Callback callback) { rows(std::move(callback)); }

    /// The presents that can still be received, by the device's clock.
    int GetEnableStockItemCount();
};

} // namespace QVN::Model
