/*
 * Counts what the player owns and finds what it is called, by looking through the rows that the
 * hunter and master table models hold; nothing is kept here. The inventory type picks the table,
 * and a type without a case counts as 0 and has an empty name. The test for a payable price and
 * the search for the next slot extension both rest on the same count. The second half adds up
 * auto-upgrade slots from a base item and a run of extension items with consecutive ids.
 */
#include "game/model/helpers/InventoryItemHelper.h"

#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/rules/EquipLogic.h"

#include <algorithm>

namespace QVN::Helper::InventoryItemHelper {

using namespace Model;

namespace {

constexpr unsigned CurrencyItemType = 10;

// Compares the member that `idMember` points to, not the key of the map, so it walks the rows and
// stops at the first match. An id without a row gives 0.
int quantityOf(const auto& rows, auto idMember, unsigned id)
{
    for (const auto& [key, row] : rows) {
        if (row.*idMember == id)
            return row.quantity;
    }
    return 0;
}

} // namespace

int countHaving(InventoryType type, unsigned id)
{
    bool isNewest = false;
    switch (type) {
    case InventoryType::Equip:
    case InventoryType::Pet:
        // Equipment has no quantity: two pieces with the same `equip_id` are two rows and count as
        // 2.
        return std::ranges::count_if(HunterEquipsModel::getInstance()->GetHunterEquips(isNewest),
                                     [id](const auto& entry) { return entry.second.equip_id == id; });
    case InventoryType::Material:
        return quantityOf(HunterMaterialsModel::getInstance()->GetHunterMaterials(isNewest),
                          &Dto::HunterMaterialDto::material_id, id);
    case InventoryType::Item:
        return quantityOf(HunterItemsModel::getInstance()->GetHunterItems(isNewest), &Dto::HunterItemDto::item_id, id);
    }
    return 0;
}

bool isPayable(InventoryType type, unsigned id, int amount)
{
    return countHaving(type, id) >= amount;
}

bool isCurrency(InventoryType type, unsigned id)
{
    bool isNewest = false;
    return type == InventoryType::Item && ItemsModel::getInstance()->GetItem(id, isNewest).type == CurrencyItemType;
}

bool isZeny(InventoryType type, unsigned id)
{
    // Comparing the id first means that the item master is read for this one id alone.
    return id == ItemId::Zeny && isCurrency(type, id);
}

std::string getName(InventoryType type, unsigned id, const std::optional<unsigned>& gender)
{
    bool isNewest = false;
    switch (type) {
    case InventoryType::Equip:
    case InventoryType::Pet: {
        // An unknown id gives null here and so an empty name. Without a gender, 0 is passed on.
        const Dto::EquipDto* equip =
            HunterFormulaHelper::getValueByKey(EquipsModel::getInstance()->GetEquips(isNewest), id);
        return equip ? EquipLogic::getEquipName(*equip, gender.value_or(0)) : "";
    }
    case InventoryType::Material: return MaterialsModel::getInstance()->GetMaterialItemByItemId(id, isNewest).name;
    case InventoryType::Item: return ItemsModel::getInstance()->GetItem(id, isNewest).name;
    }
    return "";
}

std::string getNameWithAmount(InventoryType type, unsigned id, unsigned amount, const std::optional<unsigned>& gender)
{
    return getName(type, id, gender) + "×" + std::to_string(amount);
}

} // namespace QVN::Helper::InventoryItemHelper

namespace QVN::ExtendAutoUpgradeHelper {

using namespace Model;

int currentSlotCount()
{
    bool isNewest = false;
    return HunterModel::getInstance()->GetHunter(isNewest).max_autoupgrades;
}

// A base of 3 with active extensions of 2 and 5 gives 10. Extensions whose state is 0 add nothing.
int maxSlotCount()
{
    const Dto::ItemDto* base = ItemsModel::getInstance()->GetItem(ItemId::BaseSlots);
    int count = base ? base->max_quantity : 0;
    for (unsigned id = ItemId::FirstSlotExtension; id <= ItemId::LastSlotExtension; ++id) {
        const Dto::ItemDto* item = ItemsModel::getInstance()->GetItem(id);
        if (item && item->state != 0)
            count += item->max_quantity;
    }
    return count;
}

// Takes the lowest id that is active and not yet owned up to its maximum: with 5 of 5 owned, the
// next id is tried. An id without a master row ends the search.
const Dto::ItemDto* nextExtendItem()
{
    for (unsigned id = ItemId::FirstSlotExtension; id <= ItemId::LastSlotExtension; ++id) {
        const Dto::ItemDto* item = ItemsModel::getInstance()->GetItem(id);
        if (!item)
            break;
        const unsigned owned = QVN::Helper::InventoryItemHelper::countHaving(Dto::InventoryType::Item, id);
        if (item->state != 0 && owned < item->max_quantity)
            return item;
    }
    return nullptr;
}

} // namespace QVN::ExtendAutoUpgradeHelper
