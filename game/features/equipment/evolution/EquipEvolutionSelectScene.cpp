/*
 * Lists the owned pieces for the choice of one to evolve. `reloadItems` fetches the hunter, then
 * the pieces, and turns their rows into source items; `updateViewParam` makes one cell for each
 * sorted item, and `updateView` hands the cells to the layer. A new sort or filter choice repeats
 * only the last two steps. The back and select callbacks are stored so that an equal scene can be
 * built again after a visit to the detail screen.
 */
#include "game/features/equipment/evolution/EquipEvolutionSelectScene.h"

#include "game/features/equipment/list/EquipDetailScene.h"
#include "game/model/contexts/SortFilterContext.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"

namespace QVN {

using namespace Model;
using Item = EquipEvolutionSelectSceneItemData;

bool EquipEvolutionSelectScene::init(const Back& back, const Select& select)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    addBGLayer(View::BGCommon1::create());
    setTitle("装備進化", callbackWrapper(back), true, SideBlockType::Sort2,
             [this](BaseMenuScene*) { openSortModal(); });
    _back = back;
    _select = select;
    setSortFilterParam(SortFilterContext::getInstance()->getEquipSortFilterParam());
    // Set whenever the sort and filter choice is replaced, before the items are worked out again.
    dirty = true;
    // The layer is made only once the items are there, so its first update already has the cells.
    reloadItems([this] {
        _layer = View::EvolutionSelectContentLayer::create();
        if (!_layer)
            return;
        updateViewParam();
        addContentLayer(_layer);
        updateView();
    });
    return true;
}

std::vector<Item> EquipEvolutionSelectScene::makeItems(const HunterEquipsModel::Rows& owned, uint32_t gender,
                                                       const std::unordered_set<unsigned>& mainIds,
                                                       const std::unordered_set<unsigned>& subIds)
{
    std::vector<Item> items;
    QVN::Helper::forEachListedPiece(
        owned, [&](const Dto::HunterEquipDto& piece, const Dto::EquipDto& equip, const Dto::RarityDto& rarity) {
            items.emplace_back().set(equip, piece, rarity, gender, mainIds, subIds);
        });
    return items;
}

void EquipEvolutionSelectScene::reloadItems(Callback then)
{
    beginShortLoading();
    HunterModel::getInstance()->GetHunter(weakly(this, [this, then](const Dto::HunterDto& hunter) {
        _gender = static_cast<uint32_t>(hunter.gender);
        // The counts come from the hunter's record and not from the list, so a filter that hides
        // pieces does not change them.
        _param.grid.inventoryCount = hunter.inventories.equip.used;
        _param.grid.inventoryMax = hunter.inventories.equip.max;
        // Both sets are worked out from the hunter while the record is at hand, then copied into
        // the inner callback, which gets only the pieces.
        const auto mainIds = EquipLogic::createMainHunterEquipIdSet(hunter.hunter_equips);
        const auto subIds = EquipLogic::createSubHunterEquipIdSet(hunter.hunter_equips);
        HunterEquipsModel::getInstance()->GetHunterEquips(
            weakly(this, [this, then, mainIds, subIds](const HunterEquipsModel::Rows& owned) {
                // One start of the loading display covers both requests, so it is ended only in
                // the inner answer.
                endShortLoading();
                setSourceItems(makeItems(owned, _gender, mainIds, subIds));
                updateItems();
                then();
            }));
    }));
}

void EquipEvolutionSelectScene::updateViewParam()
{
    // After the sort dialog this is the only call that brings `sortedItems` up to date, so it has
    // to come before the loop.
    updateItems();
    // `_param` outlives each pass; without clearing, every new sort would append the cells again.
    _param.items.clear();
    for (const auto& [index, item] : sortedItems) {
        // The callbacks keep the id and not the item, since the items may be replaced before a
        // press comes.
        const unsigned id = item->hunterEquipId;
        _param.items.push_back({
            .thumbnail = View::Common::EquipThumbnailViewParam::create(*item, _gender),
            .onPress = weakly(this, [this, id] { Maybe::call(_select, this, id); }),
            .onHold = weakly(this, &EquipEvolutionSelectScene::gotoEquipDetailScene, id),
            .enabled = item->isEvolvable,
        });
    }
}

void EquipEvolutionSelectScene::updateView()
{
    if (_layer)
        _layer->updateView(_param);
}

void EquipEvolutionSelectScene::openSortModal()
{
    openEquipSortFilterDialog(getSubDirector(), weakly(this, [this](const SortFilterParam& param) {
                                  // Works on the items already loaded; nothing is fetched again.
                                  setSortFilterParam(param);
                                  dirty = true;
                                  updateViewParam();
                                  updateView();
                              }));
}

void EquipEvolutionSelectScene::gotoEquipDetailScene(unsigned ownedId)
{
    if (!first(OneTouchKey))
        return;
    // This scene is replaced, so the way back captures copies and not `this`. It builds a new list
    // with the same two callbacks.
    const Back back = _back;
    const Select select = _select;
    createSubSceneAndReplace<EquipDetailScene>(ownedId, [back, select](EquipDetailScene* detail) {
        detail->createSubSceneAndReplace<EquipEvolutionSelectScene>(back, select);
    });
}

} // namespace QVN
