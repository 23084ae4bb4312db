// The master tables of what is bought and gathered.
#include "game/model/DeploymentSettings.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/model/tables/master/GuildEffectsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/master/MaterialsModel.h"

#include <algorithm>

namespace QVN::Model {

ItemsModel::ItemsModel() : MasterTable(TableId::Items) {}

// Positions in `out` need not match those in `ids`, and a repeated id gives its record again: with
// ids 3, 8, 3 and no row 8, `out` gets the record of 3 twice.
void ItemsModel::GetItems(const std::vector<unsigned>& ids, std::vector<Dto::ItemDto>& out, bool& isNewest)
{
    isNewest = refresh();
    out.clear();
    for (const unsigned id : ids) {
        if (const Dto::ItemDto* item = findRow(id))
            out.push_back(*item);
    }
}

const Dto::ItemDto* ItemsModel::GetItem(unsigned id)
{
    // findRow does not fetch by itself, so the refresh gives a stale table its chance to update.
    // Its result is dropped here.
    refresh();
    return findRow(id);
}

const Dto::ItemDto& ItemsModel::GetItem(unsigned id, bool& isNewest)
{
    return rowOrBlank(id, isNewest, "ItemsModel::GetItem");
}

MaterialsModel::MaterialsModel() : MasterTable(TableId::Materials) {}

const Dto::MaterialDto& MaterialsModel::GetMaterialItemByItemId(unsigned id, bool& isNewest)
{
    return rowOrBlank(id, isNewest, "MaterialsModel::GetMaterialItemByItemId");
}

CrystalsModel::CrystalsModel() : MasterTable(TableId::Crystals) {}

void CrystalsModel::GetCrystals(std::function<void(const Packs&)> callback)
{
    // A fetch that fails answers with the packs held: the shop would say that nothing is for sale.
    const auto answer = [this, callback = std::move(callback)] { callback(_onSale); };
    // Both outcomes read `_onSale` when they run, not when the packs are asked for.
    whenNewest(answer, [answer](const Dto::ErrorCodeDto&) { answer(); });
}

void CrystalsModel::enableDtosUpdate()
{
    // Without this, a second update would list the packs again beside the old ones.
    _onSale.clear();
    const std::string environment = GetCrystalEnv();
    for (const auto& [id, pack] : rows()) {
        // A pack of another environment, or in a state other than 1, stays in the table but is not
        // offered.
        if (pack.env == environment && pack.state == 1)
            _onSale.push_back(pack);
    }
    // The smallest pack comes first. Packs with equal totals have no fixed order among themselves.
    std::ranges::sort(_onSale, {}, &Dto::CrystalDto::total_crystal);
}

GuildEffectsModel::GuildEffectsModel() : MasterTable(TableId::GuildEffects) {}

} // namespace QVN::Model
