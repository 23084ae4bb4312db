// The order and filter of every sortable equipment list. A list's view model derives from the helper, gives it the
// source items and reads `sortedItems`; the screen writes the player's choice into it and sets `dirty`.
//
// Only an index vector moves: items are never copied by sorting or filtering, and the order persists between updates,
// so items that compare equal keep the order of the previous sort.
#pragma once

#include "game/model/contexts/SortFilterContext.h"
#include "game/model/equipment/EquipItemDataHelper.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace QVN::Model {

using EquipFilterFunc = std::function<bool(const QVN::Helper::EquipItemDataHelper&)>;
using EquipSortFunc =
    std::function<bool(const QVN::Helper::EquipItemDataHelper&, const QVN::Helper::EquipItemDataHelper&)>;

/// Whether a piece passes every active set of `param`; an empty set accepts everything.
EquipFilterFunc getFilterFunc(const FilterParam& param);
/// Whether the first piece goes before the second. Empty for a type that keeps the order.
EquipSortFunc getEquipSortFunc(uint32_t sortType);
bool isFilterActive(const FilterParam& param);

} // namespace QVN::Model

namespace QVN::Helper {

/// The values by which an equipment item is sorted and filtered.
inline const EquipItemDataHelper& sortFilterData(const EquipItemDataHelper& item)
{
    return item;
}
inline const EquipItemDataHelper& sortFilterData(const HunterEquipItemDataHelper& item)
{
    return item.itemData;
}

/// How a list of `Item` is filtered and sorted. Equipment items reach their values through `sortFilterData`; an item
/// of another kind specialises this.
template <class Item>
struct SortFilterRules {
    static std::function<bool(const Item&)> filter(const Model::FilterParam& param)
    {
        return [passes = Model::getFilterFunc(param)](const Item& item) { return passes(sortFilterData(item)); };
    }
    static std::function<bool(const Item&, const Item&)> comparator(uint32_t sortType)
    {
        Model::EquipSortFunc before = Model::getEquipSortFunc(sortType);
        if (!before)
            return {};
        return [before = std::move(before)](const Item& a, const Item& b) {
            return before(sortFilterData(a), sortFilterData(b));
        };
    }
};

template <class Item>
class SortFilterHelper {
public:
    using Rules = SortFilterRules<Item>;

    void setSourceItems(const std::vector<Item>& items)
    {
        _sourceItems = items;
        _order.resize(_sourceItems.size());
        std::iota(_order.begin(), _order.end(), 0);
        sortedItems.clear();
        sortedItems.reserve(_sourceItems.size());
        dirty = true;
    }

    /// Takes the player's choice; the next `updateItems` applies it.
    void setSortFilterParam(const Model::SortFilterParam& param)
    {
        sortType = param.sortType;
        filterParam = param.filter;
        dirty = true;
    }

    void updateItems()
    {
        if (!dirty)
            return;
        sortedItems.clear();
        auto passing = _order.end();
        if (Model::isFilterActive(filterParam)) {
            const auto passes = Rules::filter(filterParam);
            passing = std::stable_partition(_order.begin(), _order.end(),
                                            [&](int32_t index) { return passes(_sourceItems[index]); });
        }
        if (const auto before = Rules::comparator(sortType))
            std::stable_sort(_order.begin(), passing,
                             [&](int32_t a, int32_t b) { return before(_sourceItems[a], _sourceItems[b]); });
        for (auto index = _order.begin(); index != passing; ++index)
            sortedItems.emplace_back(*index, &_sourceItems[*index]);
        dirty = false;
    }

    const std::vector<Item>& getSourceItems() const { return _sourceItems; }

    bool dirty = true;
    uint32_t sortType = Model::SortFilterParam::NewestFirst;
    Model::FilterParam filterParam;
    /// In display order: the index into the source items and that item, valid until the next `setSourceItems`.
    std::vector<std::pair<int32_t, const Item*>> sortedItems;

private:
    std::vector<Item> _sourceItems;
    std::vector<int32_t> _order;
};

} // namespace QVN::Helper
