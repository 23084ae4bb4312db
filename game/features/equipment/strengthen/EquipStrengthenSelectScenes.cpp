/*
 * Offers the owned pieces as two sortable grids, one to pick a single piece and one to pick
 * several as materials. Both screens read the hunter and the equips table, turn them into sorted
 * items, and build the grid's parameters from those before the layer draws them. After a new sort
 * order or a changed choice, the parameters are rebuilt before the view is updated, since the view
 * draws nothing but them. The opener's callbacks are carried along when a detail takes a list's
 * place, so the list built afterwards still answers to the same opener.
 */
#include "game/features/equipment/strengthen/EquipStrengthenSelectScenes.h"

#include "game/features/equipment/list/EquipDetailScene.h"
#include "game/model/contexts/SortFilterContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using namespace Model;

namespace {

constexpr const char* Title = "装備合成";

/// The worn pieces and then the hunter, read anew.
void readHunter(BaseScene* screen, std::function<void(const Dto::HunterDto&)> done)
{
    // The hunter is fetched first and the equips table second, and done runs only when both are
    // in. That matters because the callers combine the hunter's worn slots with
    // Strengthen::Tables::current(). The loading spans both reads and ends before done, so done
    // may start another one.
    screen->beginShortLoading();
    HunterModel::getInstance()->GetHunter(weakly(screen, [screen, done](const Dto::HunterDto& hunter) {
        HunterEquipsModel::getInstance()->GetHunterEquips(weakly(screen, [screen, done, hunter](const auto&) {
            screen->endShortLoading();
            done(hunter);
        }));
    }));
}

void fillInventory(View::BaseEquipListGridView::Param& grid, const Dto::HunterDto& hunter)
{
    grid.inventoryCount = hunter.inventories.equip.used;
    grid.inventoryMax = hunter.inventories.equip.max;
    grid.sellEnabled = grid.resetEnabled = grid.repairDecideEnabled = true;
}

} // namespace

// The piece to strengthen.

bool EquipStrengthenSelectScene::init(const std::vector<unsigned>& materialIds, const Back& back, const Select& select)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    SetInfoBar(InfoBarPageId::StrengthenTarget);
    addBGLayer(View::BGCommon1::create());
    setTitle(Title, callbackWrapper(back), true, SideBlockType::Sort2, [this](BaseMenuScene*) { _openSortModal(); });
    _materialIds = materialIds;
    _back = back;
    _select = select;
    // Set before the items are loaded, because _reloadItems already sorts with it.
    setSortFilterParam(SortFilterContext::getInstance()->getEquipSortFilterParam());
    _reloadItems(weakly(this, [this] {
        _layer = View::StrengthenSelectContentLayer::create();
        if (!_layer)
            return;
        // The parameters are made before the layer is added, and the layer is added before it is
        // drawn. Until the read is done _layer stays null, which _updateView checks.
        _updateViewParam();
        addContentLayer(_layer);
        _updateView();
    }));
    return true;
}

// Joins each owned piece with its equip and rarity rows and marks it as worn in a main or a sub
// slot by the two id sets. A piece that can't be upgraded stays in the result with upgradable
// false, so it is listed but disabled rather than hidden. The order is that of the owned table;
// sorting comes later.
std::vector<EquipStrengthenSelectSceneItemData>
EquipStrengthenSelectScene::makeItems(unsigned gender, const std::unordered_set<unsigned>& mainIds,
                                      const std::unordered_set<unsigned>& subIds, const Strengthen::Tables& tables)
{
    std::vector<EquipStrengthenSelectSceneItemData> items;
    for (const auto& [id, owned] : tables.owned) {
        const Dto::EquipDto* equip = tables.equipOf(owned);
        const Dto::RarityDto* rarity = tables.rarityOf(owned);
        // A deleted piece is only kept for the history.
        if (!equip || !rarity || EquipLogic::isDeleted(owned))
            continue;
        // Added only after the checks above, so that no half-filled item is left in the list.
        auto& item = items.emplace_back();
        item.set(*equip, owned, *rarity, gender, mainIds, subIds);
        item.upgradable = EquipLogic::ableToUpgrade(owned, *equip, *rarity, tables.skillOf(owned));
    }
    return items;
}

// The worn ids come from the hunter just read and the pieces from the current tables, so both
// reads must be finished here. The gender is kept in a member because the thumbnails are built
// again after each sort, without a new read.
void EquipStrengthenSelectScene::_reloadItems(std::function<void()> done)
{
    readHunter(this, [this, done](const Dto::HunterDto& hunter) {
        _gender = static_cast<unsigned>(hunter.gender);
        fillInventory(_param.grid, hunter);
        setSourceItems(makeItems(_gender, EquipLogic::createMainHunterEquipIdSet(hunter.hunter_equips),
                                 EquipLogic::createSubHunterEquipIdSet(hunter.hunter_equips),
                                 Strengthen::Tables::current()));
        updateItems();
        done();
    });
}

void EquipStrengthenSelectScene::_updateViewParam()
{
    updateItems();
    _param.items.clear();
    for (const auto& [index, item] : sortedItems) {
        // The callbacks take the piece's id by value rather than the item, since the items are
        // sorted and replaced while the grid still holds the callbacks.
        const unsigned id = item->hunterEquipId;
        _param.items.push_back({.thumbnail = View::Common::EquipThumbnailViewParam::create(*item, _gender),
                                .onPress = weakly(this, [this, id] { Maybe::call(_select, this, id); }),
                                .onHold = weakly(this, [this, id] { _gotoEquipDetailScene(id); }),
                                .enabled = item->upgradable});
    }
}

void EquipStrengthenSelectScene::_updateView()
{
    if (_layer)
        _layer->updateView(_param);
}

void EquipStrengthenSelectScene::_openSortModal()
{
    // Only the order and the filter change here, so the loaded items are used again without a new
    // read.
    openEquipSortFilterDialog(getSubDirector(), weakly(this, [this](const SortFilterParam& chosen) {
                                  setSortFilterParam(chosen);
                                  _updateViewParam();
                                  _updateView();
                              }));
}

// Replaces this list by the detail instead of pushing it. The stack keeps its depth, so an opener
// that pops one scene to close the list still ends up at itself, even after a visit to the detail.
void EquipStrengthenSelectScene::_gotoEquipDetailScene(unsigned ownedId)
{
    SubDirector* director = getManagingSubDirector();
    if (!director || !first(OneTouchKey))
        return;
    std::vector<unsigned> materials = _materialIds;
    std::ranges::sort(materials);
    // Everything needed to build the list again is copied, because this scene has been replaced by
    // the time the detail closes. The one-touch key is not released either, as the next list is a
    // new scene.
    const auto close = [director, materials, back = _back, select = _select](EquipDetailScene*) {
        director->replaceSubScene(createSubScene(director, materials, back, select));
    };
    director->replaceSubScene(EquipDetailScene::createSubScene(director, ownedId, EquipDetailScene::Back(close)));
}

// The materials.

bool EquipStrengthenSelectResourceScene::init(unsigned targetId, const std::vector<unsigned>& chosenIds,
                                              const Back& back, const Decide& decide)
{
    // Checks the target against the equips table before anything is listed, then reads the hunter
    // and fills the selection. The title with its back and sort buttons is set only once the
    // target is known to be owned.
    if (!BaseMenuScene::init(nullptr))
        return false;
    addBGLayer(View::BGCommon1::create());
    _targetId = targetId;
    _back = back;
    _decide = decide;
    beginShortLoading();
    HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [this, chosenIds](const auto& owned) {
        endShortLoading();
        if (!owned.contains(_targetId)) {
            // Scheduled instead of run at once, so the scenes are not torn down from within the
            // table's callback. The root scene is reached first and then replaced, which leaves no
            // older scene below the home screen.
            scheduleOnce("EquipStrengthenTopScene::_init@GoMypage", 0, [] {
                engine::director().popToRootScene();
                engine::director().replaceScene(Routes::home());
            });
            return;
        }
        // Earlier choices that are no longer owned are dropped and the rest keep their order: with
        // 5, 8 and 9 chosen and 8 gone, 5 and 9 remain.
        std::vector<unsigned> kept;
        std::ranges::copy_if(chosenIds, std::back_inserter(kept), [&](unsigned id) { return owned.contains(id); });
        setTitle(Title, callbackWrapper(_back), true, SideBlockType::Sort2,
                 [this](BaseMenuScene*) { _openSortModal(); });
        _selection.setSortFilterParam(SortFilterContext::getInstance()->getEquipSortFilterParam());
        _reloadItems(kept, weakly(this, [this] {
                         _layer = View::StrengthenSelectResourceContentLayer::create();
                         if (!_layer)
                             return;
                         _layer->decideCallback = weakly(this, [this](auto*) { _decideSelect(); });
                         _layer->resetCallback = weakly(this, [this](auto*) { _resetSelect(); });
                         addContentLayer(_layer);
                         _updateViewParam();
                         _updateView();
                     }));
    }));
    return true;
}

void EquipStrengthenSelectResourceScene::_reloadItems(const std::vector<unsigned>& ids, std::function<void()> done)
{
    readHunter(this, [this, ids, done](const Dto::HunterDto& hunter) {
        _gender = static_cast<unsigned>(hunter.gender);
        fillInventory(_param.grid, hunter);
        // One set of tables serves both making the items and restoring the choice, so the two work
        // from the same rows.
        const Strengthen::Tables tables = Strengthen::Tables::current();
        auto items = Strengthen::MaterialSelection::makeItems(
            _targetId, _gender, EquipLogic::createMainHunterEquipIdSet(hunter.hunter_equips),
            EquipLogic::createSubHunterEquipIdSet(hunter.hunter_equips), tables);
        _selection.setItems(_targetId, std::move(items), ids, tables);
        _selection.updateItems();
        done();
    });
}

void EquipStrengthenSelectResourceScene::_updateViewParam()
{
    // The selection is sorted before the grid and the items are read from it, because the indexes
    // used below come from sortedItems.
    _selection.updateItems();
    _selection.fillGrid(_param.grid);
    _param.items.clear();
    for (const auto& [index, item] : _selection.sortedItems) {
        auto thumbnail = View::Common::EquipThumbnailViewParam::create(*item, _gender);
        thumbnail.limitBreak = item->limitBreaks > 0;
        thumbnail.elementBonus = item->elementBonus;
        // The index is what isEnabled and toggle expect, and it holds only for the current order.
        // Each toggle, reset or new sort therefore rebuilds these callbacks. The detail uses the
        // id, which doesn't depend on the order.
        const bool enabled = _selection.isEnabled(size_t(index));
        const unsigned id = item->hunterEquipId;
        // Positions count from 0 and the shown order from 1, with 0 for a piece that isn't chosen:
        // position 0 shows 1, position 2 shows 3. A disabled piece gets an empty press callback
        // but can still be held for its detail.
        _param.items.push_back({.selectedOrder = item->position ? *item->position + 1 : 0,
                                .thumbnail = thumbnail,
                                .onPress = enabled ? weakly(this, [this, index] { _onPressIcon(size_t(index)); })
                                                   : std::function<void()>(),
                                .onHold = weakly(this, [this, id] { _gotoEquipDetailScene(id); }),
                                .enabled = enabled});
    }
}

void EquipStrengthenSelectResourceScene::_updateView()
{
    if (_layer)
        _layer->updateView(_param);
}

void EquipStrengthenSelectResourceScene::_onPressIcon(size_t index)
{
    // After a change the whole grid is rebuilt, not just the pressed item, since the order number
    // and the enabled state of each item are read from the selection.
    if (!_selection.toggle(index))
        return;
    _updateViewParam();
    _updateView();
}

void EquipStrengthenSelectResourceScene::_resetSelect()
{
    _selection.reset();
    _updateViewParam();
    _updateView();
}

void EquipStrengthenSelectResourceScene::_decideSelect()
{
    // The screen doesn't close itself here; the opener does that once it has dealt with the ids.
    Maybe::call(_decide, this, _selection.selectedIds());
}

void EquipStrengthenSelectResourceScene::_openSortModal()
{
    openEquipSortFilterDialog(getSubDirector(), weakly(this, [this](const SortFilterParam& chosen) {
                                  _selection.setSortFilterParam(chosen);
                                  _updateViewParam();
                                  _updateView();
                              }));
}

void EquipStrengthenSelectResourceScene::_gotoEquipDetailScene(unsigned ownedId)
{
    SubDirector* director = getManagingSubDirector();
    if (!director || !first(OneTouchKey))
        return;
    // The undecided choice travels with the closure, so looking at a detail doesn't lose it. The
    // new list passes it through init, which drops whatever is no longer owned.
    const auto close = [director, target = _targetId, chosen = _selection.selectedIds(), back = _back,
                        decide = _decide](EquipDetailScene*) {
        director->replaceSubScene(createSubScene(director, target, chosen, back, decide));
    };
    director->replaceSubScene(EquipDetailScene::createSubScene(director, ownedId, EquipDetailScene::Back(close)));
}

} // namespace QVN
