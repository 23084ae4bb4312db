/*
 * Turns a stored sort type and filter setting into functions that work on one piece's values.
 * SortFilterHelper in the header uses the filter to move passing items to the front, then sorts
 * those with the comparison. An empty comparison tells it to skip the sort.
 */
#include "game/model/equipment/SortFilterHelper.h"

namespace QVN::Model {
namespace {

using QVN::Helper::EquipItemDataHelper;

/// An active set accepts only a present value that it holds.
template <class T>
bool accepts(const std::unordered_set<T>& set, const std::optional<T>& value)
{
    // An empty set passes even a missing value. An active weapon type set rejects a piece that has
    // no weapon type.
    return set.empty() || (value && set.contains(*value));
}

/// The key of each pair of sort types; the even one ascends, the odd one descends.
template <auto Key>
EquipSortFunc by(bool descending)
{
    // Both directions compare strictly, so equal values are never "before" each other; the sort
    // needs this, and it keeps their earlier order.
    if (descending)
        return [](const EquipItemDataHelper& a, const EquipItemDataHelper& b) { return a.*Key > b.*Key; };
    return [](const EquipItemDataHelper& a, const EquipItemDataHelper& b) { return a.*Key < b.*Key; };
}

} // namespace

bool isFilterActive(const FilterParam& param)
{
    return !param.weaponTypes.empty() || !param.rarities.empty() || !param.elementTypes.empty() ||
           !param.equipTypes.empty() || !param.battleStyles.empty();
}

EquipFilterFunc getFilterFunc(const FilterParam& param)
{
    // Captures a copy of the setting, so the function can outlive the argument.
    return [param](const EquipItemDataHelper& item) {
        // A piece must pass every active set, but within a set one matching value is enough.
        return accepts(param.weaponTypes, item.weaponType) && accepts(param.battleStyles, item.battleStyle) &&
               accepts(param.elementTypes, item.element) && accepts(param.equipTypes, item.equipType) &&
               (param.rarities.empty() || param.rarities.contains(item.rarity));
    };
}

EquipSortFunc getEquipSortFunc(uint32_t sortType)
{
    // The default type 13 has key 13 / 2 = 6, createdAt, and remainder 1, descending: newest
    // first.
    const bool descending = sortType % 2 == 1;
    switch (sortType / 2) {
    case 0: return by<&EquipItemDataHelper::equipId>(descending);
    case 2: return by<&EquipItemDataHelper::hp>(descending);
    case 3: return by<&EquipItemDataHelper::atk>(descending);
    case 4: return by<&EquipItemDataHelper::luck>(descending);
    case 5: return by<&EquipItemDataHelper::rarity>(descending);
    case 6: return by<&EquipItemDataHelper::createdAt>(descending);
    case 9: return by<&EquipItemDataHelper::level>(descending);
    case 10: return by<&EquipItemDataHelper::skillLevel>(descending);
    case 11: return by<&EquipItemDataHelper::name>(descending); // byte-wise, as std::string compares
    case 12: return by<&EquipItemDataHelper::total>(descending);
    // Keys without a case, such as 1 for types 2 and 3, give an empty function and leave the order
    // alone.
    default: return {};
    }
}

} // namespace QVN::Model
