/*
 * Condenses a draw's results into what its presentation needs: the first prize of each result as
 * an item, the best rarity among them, and the look of the machine.
 */
#include "game/features/gacha/draw/GachaParam.h"

#include "game/model/tables/master/EquipsModel.h"

#include <algorithm>

namespace QVN::GachaDataDtoHelper {
namespace {

constexpr unsigned PlainCategory = 3;

GachaResultItem itemOf(const Model::Dto::GachaResultDto& result, const std::vector<uint32_t>& newEquipIds)
{
    const Model::Dto::InventoryItemDto& prize = result.prizes.front();
    GachaResultItem item{prize.type, prize.id, prize.quantity, prize.level, prize.skill_level, result.rarity, {}};
    item.isNew = item.isEquip() && std::ranges::count(newEquipIds, item.id) > 0;
    Model::Dto::EquipDto equip;
    bool isNewest = false;
    // Equipment that the master table lacks keeps an empty `rarityType`; the item is shown all the
    // same.
    if (item.isEquip() && Model::EquipsModel::getInstance()->GetEquipItemByItemId(item.id, equip, isNewest))
        item.rarityType = equip.rarity_type;
    return item;
}

} // namespace

GachaParam createGachaParam(const Model::Dto::GachaDataDto& result, unsigned category)
{
    GachaParam param;
    for (const Model::Dto::GachaResultDto& drawn : result.results) {
        if (drawn.prizes.empty())
            continue;
        param.items.push_back(itemOf(drawn, result.new_equip_ids));
        param.topRarity = std::max(param.topRarity, drawn.rarity);
    }
    param.themeType = category == PlainCategory ? GachaTheme::Normal : GachaTheme::Gold;
    // Counts the results before any are skipped: two results, one without a prize, still make
    // `Multiple`, with a single item.
    param.drawType = result.results.size() == 1 ? GachaDrawType::Single : GachaDrawType::Multiple;
    return param;
}

} // namespace QVN::GachaDataDtoHelper
