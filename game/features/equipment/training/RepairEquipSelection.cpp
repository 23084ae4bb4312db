/*
 * Turns the owned pieces into grid cells and keeps a single choice among them. The view model
 * builds a complete Param and the view passes it to the grid; a press on a cell comes back through
 * its pressCallback, changes the choice and causes a new Param. The choice is held twice, as an
 * index into the source items and as a mark on the item itself, and both have to change together.
 * There is nothing to choose until reloadItems has finished.
 */
#include "game/features/equipment/training/RepairEquipSelection.h"

#include "game/base/TimeHelper.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/lists/UIListView.h"

namespace QVN::View {

void RepairEquipSelectionView::bind()
{
    _grid = child<BaseEquipListGridView>("@base");
    if (!_grid)
        return;
    _grid->showItems<BaseEquipItemView>(_items, [](BaseEquipItemView& cell, const ItemParam& item) {
        cell.updateView({
            .selectedOrder = item.selectionNumber,
            .thumbnail = item.thumbnail,
            .onPress = item.pressCallback,
            .enabled = item.active,
        });
    });
    _grid->onPressRepairSelectDicide = [this](BaseEquipListGridView*) { Maybe::call(decidePressCallback, this); };
    _grid->setViewType(BaseEquipListGridView::ViewType::Repair, true);
}

void RepairEquipSelectionView::updateView(const Param& param)
{
    // lazyInit has to come first, because _grid stays null until bind has run. The new items are
    // stored before the grid is updated, so that its cells can be drawn from them.
    lazyInit();
    _items = param.items;
    if (_grid)
        _grid->updateView(param.grid);
}

} // namespace QVN::View

namespace QVN::ViewModel {

using namespace Model;
using Item = RepairEquipSelectionItemData;

RepairEquipSelectionViewModel::RepairEquipSelectionViewModel()
{
    sortType = SortFilterParam::NewestFirst;
    dirty = true;
    // Starting values only: _updateRepairCostAndDecideButton sets repairDecideEnabled again on
    // each redraw, to false while nothing is chosen.
    _param.grid.sellEnabled = _param.grid.resetEnabled = _param.grid.repairDecideEnabled = true;
}

void RepairEquipSelectionViewModel::setTargetView(View::RepairEquipSelectionView* view)
{
    _targetView = view;
    updateTargetView();
}

// Does nothing without a view, so it may be called early. On the first load reloadItems calls it
// before the scene has attached the view, and the first drawing then comes from setTargetView.
void RepairEquipSelectionViewModel::updateTargetView()
{
    if (!_targetView)
        return;
    updateViewParam();
    _targetView->updateView(_param);
}

void RepairEquipSelectionViewModel::updateViewParam()
{
    updateItems();
    _param.items.clear();
    // The index is a place in the source items, not the place on screen. If source item 7 is
    // sorted to the front, its cell still passes 7 to onPressIconList.
    for (const auto& [index, item] : sortedItems) {
        View::RepairEquipSelectionView::ItemParam cell;
        cell.thumbnail = View::Common::EquipThumbnailViewParam::create(*item, _gender);
        // Zero stands for not chosen, so the stored order is shifted by one: a stored 0 is shown
        // as 1.
        cell.selectionNumber = item->selectedIndex ? *item->selectedIndex + 1 : 0;
        cell.active = !item->isRepairing && item->repairable;
        // A piece in training, or one that can't be trained, gets no callback and so can't be
        // chosen by a press.
        if (cell.active)
            cell.pressCallback = weakly(this, [this, index] { onPressIconList(unsigned(index)); });
        _param.items.push_back(std::move(cell));
    }
    _updateRepairCostAndDecideButton();
}

// Fills in the time and levels for the choice, or resets them through none. That happens when
// nothing is chosen, when the owned row has gone, or when the master rows are missing, and in each
// case the decide button is off.
void RepairEquipSelectionViewModel::_updateRepairCostAndDecideButton()
{
    auto& grid = _param.grid;
    const auto none = [&grid] {
        grid.repairDecideEnabled = false;
        grid.repairPriceText = "0";
        grid.repairTimeText = "00：00：00";
    };
    if (_selectedIndices.empty())
        return none();
    // The index is still valid here because reloadItems clears the choice whenever it replaces the
    // items.
    const Item& item = getSourceItems().at(_selectedIndices.front());
    bool isNewest = false;
    const auto& owned = HunterEquipsModel::getInstance()->GetHunterEquips(isNewest);
    const auto piece = owned.find(item.hunterEquipId);
    if (piece == owned.end())
        return none();
    HunterFormulaHelper::doIfDataExists(
        piece->second.equip_id, EquipsModel::getInstance()->GetEquips(isNewest),
        RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest),
        [&](const Dto::EquipDto& equip, const Dto::RarityDto& rarity) {
            grid.repairDecideEnabled = true;
            grid.repairPriceText.clear();
            // A piece at level 4 gives "4" and "5": one training is worth one level.
            grid.levelBeforeText = std::to_string(piece->second.level);
            grid.levelAfterText = std::to_string(piece->second.level + 1);
            grid.repairTimeText = QVN::Helper::TimeHelper::getRepairTime(
                unsigned(HunterFormulaHelper::calcRepairTime(piece->second, equip, rarity)));
        },
        none);
}

// The items come out in the order of an unordered map, so they have no useful order until the sort
// helper has arranged them. Whether a piece can be trained is worked out once here and read again
// on each redraw.
std::vector<Item> RepairEquipSelectionViewModel::makeItems(const HunterEquipsModel::Rows& owned, uint32_t gender,
                                                           const std::unordered_set<unsigned>& mainIds,
                                                           const std::unordered_set<unsigned>& subIds)
{
    std::vector<Item> items;
    QVN::Helper::forEachListedPiece(
        owned, [&](const Dto::HunterEquipDto& piece, const Dto::EquipDto& equip, const Dto::RarityDto& rarity) {
            Item& item = items.emplace_back();
            item.set(equip, piece, rarity, gender, mainIds, subIds);
            item.isWeapon = equip.type == Dto::EquipType::Weapon;
            item.repairable = EquipLogic::ableToRepair(piece, equip);
        });
    return items;
}

// Reads the hunter, then the decks, then the owned pieces, each from the callback of the one
// before. The hunter comes first because it supplies the gender and the worn sets that makeItems
// needs. The decks' rows are not used here, only waited for. By the time done runs, the items are
// in place.
void RepairEquipSelectionViewModel::reloadItems(std::function<void()> done)
{
    HunterModel::getInstance()->GetHunter(weakly(this, [this, done](const Dto::HunterDto& hunter) {
        _param.grid.inventoryCount = hunter.inventories.equip.used;
        _param.grid.inventoryMax = hunter.inventories.equip.max;
        _gender = static_cast<uint32_t>(hunter.gender);
        const auto mainIds = EquipLogic::createMainHunterEquipIdSet(hunter.hunter_equips);
        const auto subIds = EquipLogic::createSubHunterEquipIdSet(hunter.hunter_equips);
        HunterDecksModel::getInstance()->GetHunterDecks(weakly(this, [this, done, mainIds, subIds](const auto&) {
            HunterEquipsModel::getInstance()->GetHunterEquips(
                weakly(this, [this, done, mainIds, subIds](const auto& owned) {
                    const std::vector<Item> items = makeItems(owned, _gender, mainIds, subIds);
                    // The old index would point at some other piece in the new list, so the choice
                    // is dropped before the items are replaced.
                    _selectedIndices.clear();
                    setSourceItems(items);
                    updateItems();
                    updateTargetView();
                    Maybe::call(done);
                }));
        }));
    }));
}

// Moves the single choice to another piece. Every mark is cleared before the new one is set;
// pressing 7 leaves _selectedIndices as {7} and item 7 marked with 0. Pressing the chosen piece
// again keeps it chosen, and an index past the end is ignored.
void RepairEquipSelectionViewModel::onPressIconList(unsigned index)
{
    auto& items = const_cast<std::vector<Item>&>(getSourceItems());
    if (index >= items.size())
        return;
    for (Item& item : items)
        item.selectedIndex.reset();
    _selectedIndices = {int32_t(index)};
    items[index].selectedIndex = 0;
    updateTargetView();
}

// Returns null when nothing is chosen. The pointer leads into the source items, so it must not be
// kept across a reload.
const Item* RepairEquipSelectionViewModel::chosen() const
{
    if (_selectedIndices.empty() || size_t(_selectedIndices.front()) >= getSourceItems().size())
        return nullptr;
    return &getSourceItems()[_selectedIndices.front()];
}

} // namespace QVN::ViewModel
