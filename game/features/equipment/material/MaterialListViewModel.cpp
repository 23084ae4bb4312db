/*
 * Turns the owned material rows into stacks, keeps which stacks are picked for sale, and builds
 * the parameter that the list view shows. A reload stores the hunter's counts, then fetches the
 * rows, drops the picks and replaces the source items. A pick is recorded twice, as an index in
 * _selection and as a place in the stack's selectedIndex, and the two must change together. The
 * view learns of a change in picks or mode only through updateTargetView, which rebuilds the whole
 * parameter.
 */
#include "game/features/equipment/material/MaterialListViewModel.h"

#include "game/model/api/EquipRequests.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"

namespace QVN::Helper {

using Item = ViewModel::MaterialItemDataWithSelectedIndex;

std::function<bool(const Item&)> SortFilterRules<Item>::filter(const Model::FilterParam& param)
{
    // A material has none of these four properties, so a filter that sets one of them lets no
    // material through, even if its rarity matches. With only rarities set, the rarity decides,
    // and an empty rarity set accepts every material.
    const bool equipmentOnly = !param.weaponTypes.empty() || !param.battleStyles.empty() ||
                               !param.elementTypes.empty() || !param.equipTypes.empty();
    return [equipmentOnly, rarities = param.rarities](const Item& item) {
        return !equipmentOnly && (rarities.empty() || rarities.contains(uint32_t(item.rarity)));
    };
}

std::function<bool(const Item&, const Item&)> SortFilterRules<Item>::comparator(uint32_t sortType)
{
    // Even types ascend and odd ones descend: type 2 puts seq 5 before seq 9, and type 3 puts 9
    // first. Both directions compare strictly, so equal keys count as equivalent, which a standard
    // sort requires.
    const auto by = [sortType](auto key) -> std::function<bool(const Item&, const Item&)> {
        if (sortType % 2 == 0)
            return [key](const Item& a, const Item& b) { return key(a) < key(b); };
        return [key](const Item& a, const Item& b) { return key(b) < key(a); };
    };
    switch (sortType) {
    case 0:
    case 1: return by([](const Item& item) { return item.materialId; });
    case 2:
    case 3: return by([](const Item& item) { return item.seq; });
    case 10:
    case 11: return by([](const Item& item) { return item.rarity; });
    case 12:
    case 13: return by([](const Item& item) { return item.createdAt; });
    // An unlisted type, such as 4, gives an empty function, which must be tested before it is
    // called.
    default: return {};
    }
}

} // namespace QVN::Helper

namespace QVN::ViewModel {

using namespace Model;
using Item = MaterialItemDataWithSelectedIndex;

MaterialListViewModel::MaterialListViewModel()
{
    // Latest acquisition first, but only until the first reload sets MasterOrder.
    sortType = 13;
    dirty = true;
}

std::vector<Item> MaterialListViewModel::makeStacks(const std::vector<Dto::HunterMaterialDto>& owned,
                                                    const std::function<const Dto::MaterialDto*(unsigned)>& master)
{
    std::vector<Item> stacks;
    for (const Dto::HunterMaterialDto& row : owned) {
        const Dto::MaterialDto* material = row.state != 0 ? master(row.material_id) : nullptr;
        if (!material)
            continue;
        const int unitPrice = HunterFormulaHelper::calcMaterialPrice(*material);
        // A row of 250 becomes stacks of 99, 99 and 52, each priced for its own quantity, and a
        // row of 0 gives no stack. The subtraction cannot wrap, because the quantity taken is
        // never more than what is left.
        for (uint32_t left = row.quantity; left > 0;) {
            const uint32_t quantity = std::min(left, StackSize);
            left -= quantity;
            stacks.push_back({
                .materialId = row.material_id,
                .seq = material->seq,
                .rarity = int32_t(material->rarity),
                .createdAt = row.created_at,
                .isRare = material->rarity > 2,
                .hunterMaterialId = row.id,
                .quantity = quantity,
                .price = int32_t(quantity) * unitPrice,
            });
        }
    }
    return stacks;
}

void MaterialListViewModel::reloadItems(std::function<void()> done)
{
    // The rows are requested only after the counts are stored, so the one refresh at the end shows
    // both. `done` runs last, when the items and the view are up to date.
    HunterModel::getInstance()->GetHunter(weakly(this, [this, done](const Dto::HunterDto& hunter) {
        _param.grid.inventoryCount = hunter.inventories.material.used;
        _param.grid.inventoryMax = hunter.inventories.material.max;
        HunterMaterialsModel::getInstance()->GetHunterMaterials(weakly(this, [this, done](const auto& rows) {
            bool isNewest = false;
            const auto& masters = MaterialsModel::getInstance()->GetMaterials(isNewest);
            std::vector<Dto::HunterMaterialDto> owned;
            for (const auto& [id, row] : rows)
                owned.push_back(row);
            const auto master = [&masters](unsigned id) -> const Dto::MaterialDto* {
                const auto found = masters.find(id);
                return found == masters.end() ? nullptr : &found->second;
            };
            // The picks are indices into the items that are about to be replaced, so they cannot
            // be kept. The new stacks come without a selectedIndex, which keeps the two records in
            // step.
            _selection.clear();
            // Every reload shows master order again, whatever was chosen before.
            sortType = MasterOrder;
            filterParam = {};
            setSourceItems(makeStacks(owned, master));
            updateItems();
            updateTargetView();
            Maybe::call(done);
        }));
    }));
}

void MaterialListViewModel::setTargetView(View::MaterialListLayer* view)
{
    _targetView = view;
    updateTargetView();
}

void MaterialListViewModel::updateTargetView()
{
    // The parameter is rebuilt even when there is no view, so getParam still gives the current
    // state.
    _updateViewParam();
    if (_targetView)
        _targetView->updateView(_param);
}

void MaterialListViewModel::_updateViewParam()
{
    updateItems();
    auto& grid = _param.grid;
    grid.selectedMax = PickLimit;
    grid.selectedCount = _sellMode ? uint32_t(_selection.size()) : 0;
    grid.sellEnabled = grid.resetEnabled = _sellMode && !_selection.empty();
    grid.priceText = _sellMode ? std::to_string(getPrice()) : std::string();
    _param.items.clear();
    // The index is the stack's position among the source items, not its place on screen, because
    // the press handlers look it up there.
    for (const auto& [index, item] : sortedItems) {
        View::MaterialListLayer::ItemParam cell;
        cell.thumbnail.materialId = item->materialId;
        cell.thumbnail.ownedCount = item->quantity;
        // Places count from 0 and badges from 1: the third pick has place 2 and shows 3, which
        // leaves 0 free for no badge.
        cell.badgeNumber = _sellMode && item->selectedIndex ? *item->selectedIndex + 1 : 0;
        cell.isActive = true;
        // The handler is fixed when the cell's parameter is built, so a mode change must be
        // followed by a rebuild. Each handler also tests the mode itself and ignores a press left
        // over from the other one.
        cell.onPress = _sellMode
                           ? std::function<void()>(weakly(this, [this, index] { onPressIconSell(unsigned(index)); }))
                           : std::function<void()>(weakly(this, [this, index] { onPressIconList(unsigned(index)); }));
        _param.items.push_back(std::move(cell));
    }
}

void MaterialListViewModel::changeModeList()
{
    // Picks do not outlive sell mode, so the next sale starts with none.
    resetSelect();
    _sellMode = false;
    if (_targetView)
        _targetView->setSellMode(false);
    updateTargetView();
}

void MaterialListViewModel::changeModeSell()
{
    _sellMode = true;
    if (_targetView)
        _targetView->setSellMode(true);
    updateTargetView();
}

void MaterialListViewModel::onPressIconList(unsigned index)
{
    if (!_sellMode && onItemPressed && index < getSourceItems().size())
        onItemPressed(getSourceItems()[index].materialId);
}

void MaterialListViewModel::onPressIconSell(unsigned index)
{
    if (!_sellMode || index >= getSourceItems().size())
        return;
    Item& item = _source(int32_t(index));
    if (item.selectedIndex) {
        // Unpicking moves the later picks up by one.
        _selection.erase(_selection.begin() + *item.selectedIndex);
        // The erase above still needs this place, so it is cleared afterwards. With picks {7, 2,
        // 5}, pressing 2 leaves {7, 5}, and the loop moves stack 5 from place 2 to place 1.
        item.selectedIndex.reset();
        for (size_t place = 0; place < _selection.size(); ++place)
            _source(_selection[place]).selectedIndex = uint16_t(place);
    } else if (_selection.size() < PickLimit) {
        // The size before the push is the new pick's place. Once PickLimit is reached, a press on
        // an unpicked stack adds nothing, while a picked one can still be taken out.
        item.selectedIndex = uint16_t(_selection.size());
        _selection.push_back(int32_t(index));
    }
    updateTargetView();
}

// Finds the marked stacks through _selection, so it must run while those indices still fit the
// source items. It does not refresh the view; the caller does that.
void MaterialListViewModel::resetSelect()
{
    for (const int32_t index : _selection)
        _source(index).selectedIndex.reset();
    _selection.clear();
}

// A stack's price already covers its quantity, so the prices are only added: stacks of 99 and 52
// at 20 each give 1980 + 1040 = 3020.
int MaterialListViewModel::getPrice() const
{
    int price = 0;
    for (const int32_t index : _selection)
        price += getSourceItems().at(index).price;
    return price;
}

bool MaterialListViewModel::includesRareItem() const
{
    return std::ranges::any_of(_selection, [this](int32_t index) { return getSourceItems().at(index).isRare; });
}

std::vector<std::pair<uint32_t, uint32_t>> MaterialListViewModel::saleUnits() const
{
    // Stacks of one material stay separate units: picking both stacks of a row of 151 gives the
    // same id twice, with 99 and with 52.
    std::vector<std::pair<uint32_t, uint32_t>> units;
    for (const int32_t index : _selection)
        units.emplace_back(getSourceItems().at(index).materialId, getSourceItems().at(index).quantity);
    return units;
}

// Leaves the picks and the items as they are, whatever the answer; the caller reloads to bring
// them up to date.
void MaterialListViewModel::sellRequest(Done done)
{
    Dto::MaterialSellRequestDto sale;
    for (const auto& [id, quantity] : saleUnits())
        sale.sells.push_back({id, quantity});
    API::MaterialSellRequest(sale).send(
        weakly(this, [done](bool ok, Dto::MaterialSellRequestResponseDto&, const Dto::ErrorCodeDto& error) {
            Maybe::call(done, ok, error);
        }));
}

} // namespace QVN::ViewModel
