/*
 * Checks how a sort type and a filter turn a list of equipment into `sortedItems`. The tests share
 * four pieces with one-letter names, so an expected order reads as a word such as "acdb". Each
 * step sets a sort type or filter, marks the helper dirty and calls `updateItems`. Sorting starts
 * from the order the previous sort left and keeps it among equal keys, so the order of the steps
 * is part of what is tested.
 */
#include "game/model/equipment/SortFilterHelper.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using namespace QVN::Model::Dto;
using Helper::EquipItemDataHelper;
using Helper::HunterEquipItemDataHelper;
using Helper::SortFilterHelper;
using testing::ElementsAre;

/// Four pieces; the name is the letter of the piece, so that results read as one word.
std::vector<HunterEquipItemDataHelper> pieces()
{
    const auto piece = [](const char* name, unsigned equipId, int level, unsigned rarity, unsigned createdAt,
                          std::optional<WeaponType> weapon, EquipType type) {
        HunterEquipItemDataHelper item;
        // Armour has no weapon type, but its battle style is still set, from `WeaponType::None`. A
        // filter on the style `None` therefore finds it, while a filter on weapon types does not.
        item.itemData = {.equipId = equipId,
                         .name = name,
                         .level = level,
                         .rarity = rarity,
                         .createdAt = createdAt,
                         .element = ElementType::Water,
                         .weaponType = weapon,
                         .battleStyle = toBattleStyle(weapon.value_or(WeaponType::None)),
                         .equipType = type};
        return item;
    };
    return {piece("a", 7, 3, 2, 40, WeaponType::Bow, EquipType::Weapon),
            piece("b", 2, 1, 3, 10, std::nullopt, EquipType::Head),
            piece("c", 9, 2, 2, 30, WeaponType::Sword, EquipType::Weapon),
            piece("d", 4, 1, 2, 20, std::nullopt, EquipType::Feet)};
}

std::string shown(const SortFilterHelper<HunterEquipItemDataHelper>& helper)
{
    std::string names;
    for (const auto& [index, item] : helper.sortedItems) {
        // Each entry must point into the helper's own list at the index it carries, not at a copy
        // or at an earlier list.
        EXPECT_EQ(item, &helper.getSourceItems()[index]);
        names += item->itemData.name;
    }
    return names;
}

// Writing `sortType` directly does not mark the helper as changed, so `dirty` is set by hand
// before the update.
std::string sortedBy(SortFilterHelper<HunterEquipItemDataHelper>& helper, uint32_t sortType)
{
    helper.sortType = sortType;
    helper.dirty = true;
    helper.updateItems();
    return shown(helper);
}

TEST(SortFilterHelper, EachSortTypeOrdersByItsKeyAndTheOthersKeepTheOrder)
{
    SortFilterHelper<HunterEquipItemDataHelper> helper;
    helper.setSourceItems(pieces());
    EXPECT_EQ(helper.sortType, 13u);
    helper.updateItems();
    EXPECT_EQ(shown(helper), "acdb") << "newest first at the start";

    // The order of the cases matters, because ties keep the order the case before left. Type 10
    // sorts by rarity and follows "dcba": d, c and a share rarity 2 and stay in that order ahead
    // of b, which gives "dcab".
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "bdac"},  {1, "cadb"},  {12, "bdca"}, {13, "acdb"}, {22, "abcd"},
        {23, "dcba"}, {10, "dcab"}, {11, "bdca"}, {19, "acbd"}, {18, "bdca"},
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(sortedBy(helper, type), expected) << "type " << type;

    // Level ascending left "bdca"; types without a key keep whatever order the previous sort left.
    for (const uint32_t keeps : {2u, 3u, 14u, 17u, 26u, 999u})
        EXPECT_EQ(sortedBy(helper, keeps), "bdca") << "type " << keeps;

    // New items discard the remembered order, so a type without a key now shows the source order.
    helper.setSourceItems(pieces());
    EXPECT_EQ(sortedBy(helper, 2), "abcd") << "source order after new items";
}

TEST(SortFilterHelper, EqualKeysKeepTheOrderOfThePreviousSort)
{
    SortFilterHelper<HunterEquipItemDataHelper> helper;
    helper.setSourceItems(pieces());
    EXPECT_EQ(sortedBy(helper, 18), "bdca");
    // a, c and d share rarity 2: they stay in ascending level.
    EXPECT_EQ(sortedBy(helper, 10), "dcab");
    // Levels descending put a and c first. The tie between d and b keeps their order from "dcab",
    // so the result is "acdb", and type 10 then gives a different order than it did above.
    EXPECT_EQ(sortedBy(helper, 19), "acdb");
    EXPECT_EQ(sortedBy(helper, 10), "acdb");
}

TEST(SortFilterHelper, FiltersCombineSetsWithAndAndValuesWithOr)
{
    SortFilterHelper<HunterEquipItemDataHelper> helper;
    helper.setSourceItems(pieces());
    // Replaces the whole filter and sorts by name, so the result simply lists the pieces that
    // passed, in alphabetical order.
    const auto filtered = [&](Model::FilterParam filter) {
        helper.filterParam = std::move(filter);
        return sortedBy(helper, 22);
    };
    EXPECT_EQ(filtered({.weaponTypes = {WeaponType::Bow, WeaponType::Gun}}), "a") << "armour has no weapon type";
    EXPECT_EQ(filtered({.battleStyles = {BattleStyle::None}}), "bd");
    EXPECT_EQ(filtered({.equipTypes = {EquipType::Weapon, EquipType::Feet}}), "acd");
    // Rarity 2 admits a, c and d, and the equipment types admit a, b and c, so only a and c pass
    // both sets.
    EXPECT_EQ(filtered({.rarities = {2}, .equipTypes = {EquipType::Weapon, EquipType::Head}}), "ac");
    EXPECT_EQ(filtered({.elementTypes = {ElementType::Fire}}), "");
    EXPECT_EQ(filtered({.elementTypes = {ElementType::Water}}), "abcd");
    EXPECT_EQ(filtered({.rarities = {5}}), "");
    // An empty set does not restrict, and a filter works on the source items rather than on what
    // the last filter left.
    EXPECT_EQ(filtered({}), "abcd") << "cleared, every piece comes back sorted";
}

TEST(SortFilterHelper, AnUnchangedHelperDoesNoWork)
{
    SortFilterHelper<HunterEquipItemDataHelper> helper;
    helper.setSourceItems(pieces());
    helper.updateItems();
    helper.sortType = 22; // without `dirty` nothing is recomputed
    helper.updateItems();
    EXPECT_EQ(shown(helper), "acdb");
    // Unlike a direct write to `sortType`, this call makes the next update recompute by itself.
    helper.setSortFilterParam({.sortType = 22, .filter = {.equipTypes = {EquipType::Weapon}}});
    helper.updateItems();
    EXPECT_EQ(shown(helper), "ac");
}

TEST(SortFilterHelper, PlainEquipmentValuesSortToo)
{
    std::vector<EquipItemDataHelper> items(3);
    // Gives the totals 0, 11 and 2, an order that is neither ascending nor descending, so the sort
    // has something to move.
    for (int i = 0; i < 3; ++i)
        items[i].total = 10 * (i % 2) + i;
    SortFilterHelper<EquipItemDataHelper> helper;
    helper.setSourceItems(items);
    // No `dirty` is needed here, since the new source items already make the next update do its
    // work.
    helper.sortType = 25;
    helper.updateItems();
    std::vector<int> totals;
    for (const auto& entry : helper.sortedItems)
        totals.push_back(entry.second->total);
    EXPECT_THAT(totals, ElementsAre(11, 2, 0));
}

} // namespace
