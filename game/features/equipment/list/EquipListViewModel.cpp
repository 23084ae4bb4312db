/*
 * Turns the stored equipment rows into the grid the list layer draws, and keeps the picks for a
 * sale. `reloadItems` joins the owned pieces with their master rows, the worn ids and the saved
 * sets into source items; `makeParam` then arranges these and binds a press handler to each entry.
 * Handlers and picks both use the index of the source item, not the place in the grid, so sorting
 * does not disturb them. A reload replaces the source items and therefore drops the picks. Changes
 * of mode or picks go through `updateTargetView`, which rebuilds the whole parameter.
 */
#include "game/features/equipment/list/EquipListViewModel.h"

#include "game/model/api/EquipRequests.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"

namespace QVN::ViewModel {

using namespace Model;

namespace {

// The comparison is strict: rarity 2 does not count as rare, rarity 3 does.
constexpr unsigned RareAbove = 2;

/// Every owned id of the main and sub slots of the saved sets.
std::unordered_set<unsigned> savedSetIds(const Dto::HunterDeckDto& decks)
{
    // A set, because the same piece may be part of several saved decks. Slots without an id add
    // nothing.
    std::unordered_set<unsigned> ids;
    const auto keep = [&ids](const Dto::HunterEquipDto& slot) {
        if (slot.id)
            ids.insert(*slot.id);
    };
    EquipLogic::forEachHunterDecks(decks, [&](const Dto::DeckDto& deck) {
        EquipLogic::forEachMainHunterEquip(deck.equips, keep);
        EquipLogic::forEachSubHunterEquip(deck.equips, keep);
    });
    return ids;
}

} // namespace

void EquipListViewModel::reloadItems(const std::function<void()>& done)
{
    // The three reads are nested because each item needs all of them: worn ids from the hunter,
    // set membership from the decks, then the owned pieces. The id sets are copied into the inner
    // callbacks, so those keep no reference to `hunter`.
    HunterModel::getInstance()->GetHunter(weakly(this, [this, done](const Dto::HunterDto& hunter) {
        _inventoryUsed = hunter.inventories.equip.used;
        _inventoryMax = hunter.inventories.equip.max;
        _gender = static_cast<unsigned>(hunter.gender);
        auto mainIds = EquipLogic::createMainHunterEquipIdSet(hunter.hunter_equips);
        auto subIds = EquipLogic::createSubHunterEquipIdSet(hunter.hunter_equips);
        HunterDecksModel::getInstance()->GetHunterDecks(
            weakly(this, [this, done, mainIds, subIds](const Dto::HunterDeckDto& decks) {
                HunterEquipsModel::getInstance()->GetHunterEquips(
                    weakly(this, [this, done, mainIds, subIds, inSets = savedSetIds(decks)](const auto& owned) {
                        bool newest = false;
                        const auto& rarities = RaritiesModel::getInstance()->GetRaritiesByIdType(newest);
                        const auto& equips = EquipsModel::getInstance()->GetEquips(newest);
                        std::vector<EquipItemDataWithSelectedIndex> items;
                        for (const auto& [id, piece] : owned) {
                            const Dto::EquipDto* equip = HunterFormulaHelper::getValueByKey(equips, piece.equip_id);
                            const Dto::RarityDto* rarity =
                                equip ? HunterFormulaHelper::rarityOf(*equip, rarities) : nullptr;
                            // A null `rarity` also stands for a missing equip row. Skipped pieces
                            // do not lower `_inventoryUsed`, which comes from the hunter's row, so
                            // the count shown can be higher than the number of entries.
                            if (!rarity || EquipLogic::isNone(piece) || EquipLogic::isDeleted(piece))
                                continue;
                            EquipItemDataWithSelectedIndex item;
                            item.data.set(*equip, piece, *rarity, _gender, mainIds, subIds);
                            item.inMyset = inSets.contains(id);
                            item.isRare = equip->rarity > RareAbove;
                            item.price = HunterFormulaHelper::calcEquipPrice(piece, *rarity);
                            items.push_back(std::move(item));
                        }
                        // Must happen together with the exchange of the items: an old index 3
                        // could name another piece in the new list or lie past its end.
                        _selection.clear();
                        setSourceItems(items);
                        // Needed in addition to the call in `makeParam`, which is not reached
                        // while no layer is attached.
                        updateItems();
                        updateTargetView();
                        Maybe::call(done);
                    }));
            }));
    }));
}

void EquipListViewModel::setTargetView(View::EquipListLayer* layer)
{
    _layer.reset(layer);
    updateTargetView();
}

void EquipListViewModel::updateTargetView()
{
    // This is the normal case during the first load, when the layer does not exist yet.
    if (!_layer)
        return;
    _layer->setSellMode(_sellMode);
    _layer->updateView(makeParam());
}

bool EquipListViewModel::sellable(const EquipItemDataWithSelectedIndex& item)
{
    const auto& data = item.data;
    // Being part of a saved set does not prevent a sale; it only adds a caution to the sale
    // dialog.
    return !data.isLocked && !data.isRepairing && !data.isMainEquipped && !data.isSubEquipped;
}

View::EquipListLayer::Param EquipListViewModel::makeParam()
{
    // Arranges the items on every draw, so a changed order or filter takes effect with the next
    // `updateTargetView`.
    updateItems();
    View::EquipListLayer::Param param;
    param.inventoryCount = _inventoryUsed;
    param.inventoryMax = _inventoryMax;
    param.selectedMax = SelectedMax;
    param.repairDecideEnabled = true;
    for (const auto& [index, item] : sortedItems) {
        View::EquipListLayer::ItemParam entry;
        entry.thumbnail = View::Common::EquipThumbnailViewParam::create(item->data, _gender);
        // The handler gets this index rather than the place in the grid. If source item 7 is shown
        // first, pressing it reports 7.
        const auto source = unsigned(index);
        if (!_sellMode) {
            entry.onPress = weakly(this, &EquipListViewModel::onPressIconList, source);
        } else {
            const auto picked = std::ranges::find(_selection, source);
            // Badges count from 1, and 0 means not picked. With picks {4, 9}, item 4 gets 1, item
            // 9 gets 2 and all others 0.
            entry.selectedOrder = picked == _selection.end() ? 0 : uint32_t(picked - _selection.begin() + 1);
            entry.active = sellable(*item);
            // This test is what keeps unsellable pieces out of the selection. `onPressIconSell`
            // does not repeat it, so any other caller has to check `sellable` first.
            if (entry.active)
                entry.onPress = weakly(this, &EquipListViewModel::onPressIconSell, source);
        }
        param.items.push_back(std::move(entry));
    }
    // Browse mode leaves these fields at their defaults. The sell and reset buttons are enabled
    // only while something is picked.
    if (_sellMode) {
        param.selectedCount = uint32_t(_selection.size());
        param.sellEnabled = param.resetEnabled = anyItemSelected();
        param.priceText = std::to_string(getPrice());
    }
    return param;
}

void EquipListViewModel::changeModeList()
{
    // Clearing the picks first means browse mode holds none, so sell mode starts empty the next
    // time.
    resetSelect();
    _sellMode = false;
    updateTargetView();
}

void EquipListViewModel::changeModeSell()
{
    _sellMode = true;
    updateTargetView();
}

void EquipListViewModel::onPressIconList(unsigned index)
{
    // A handler made for an earlier draw may still fire after the mode has changed or a reload has
    // shortened the list; such a press is ignored.
    if (_sellMode || !onItemPressed || index >= getSourceItems().size())
        return;
    onItemPressed(getSourceItems()[index].data.hunterEquipId);
}

// A press toggles the piece. With picks {4, 9, 2}, pressing 9 leaves {4, 2}, and item 2 moves from
// badge 3 to 2. The search for an existing pick comes before the limit test, so a full selection
// can still be reduced; a new pick beyond the limit is ignored without a redraw.
void EquipListViewModel::onPressIconSell(unsigned index)
{
    if (!_sellMode || index >= getSourceItems().size())
        return;
    // Dropping a pick moves every later one up, so the badges stay 1, 2, 3 in the order of picking.
    if (const auto picked = std::ranges::find(_selection, index); picked != _selection.end())
        _selection.erase(picked);
    else if (_selection.size() >= SelectedMax)
        return;
    else
        _selection.push_back(index);
    updateTargetView();
}

bool EquipListViewModel::_anySelected(const std::function<bool(const EquipItemDataWithSelectedIndex&)>& test) const
{
    // False for an empty selection. The indices need no range test, because they were checked when
    // picked and are dropped when the items change.
    return std::ranges::any_of(_selection, [&](unsigned index) { return test(getSourceItems()[index]); });
}

int32_t EquipListViewModel::getPrice() const
{
    // Prices of 120 and 80 give 200, and no picks give 0. The sum runs over the source items, so a
    // pick hidden by the filter still counts.
    int32_t total = 0;
    for (const unsigned index : _selection)
        total += getSourceItems()[index].price;
    return total;
}

bool EquipListViewModel::includesMysetEquip() const
{
    return _anySelected([](const auto& item) { return item.inMyset; });
}

bool EquipListViewModel::includesRareItem() const
{
    return _anySelected([](const auto& item) { return item.isRare; });
}

void EquipListViewModel::sellRequest(Done done, API::BaseAPIRequest::SystemEventCompletion onSystemEvent)
{
    Dto::EquipSellRequestDto sale;
    // The picks become owned ids only here, in the order of picking. Their number stays within
    // `MostSells` because `onPressIconSell` stops at `SelectedMax`.
    for (const unsigned index : _selection)
        sale.sells.push_back(getSourceItems()[index].data.hunterEquipId);
    // The response body is not used; the scene reloads after a success, and that also clears the
    // picks.
    API::EquipSellRequest(sale).send(
        weakly(this, [done](bool ok, Dto::EquipSellRequestResponseDto&,
                            const Dto::ErrorCodeDto& error) { Maybe::call(done, ok, error); }),
        std::move(onSystemEvent));
}

} // namespace QVN::ViewModel
