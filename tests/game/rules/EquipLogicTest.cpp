/*
 * Checks the rules that read, list and clear the pieces of an equipment set. piece() makes a
 * filled slot with known numbers and fullSet() places nine of them, so that idsOf() can show which
 * slots a call visited, emptied or left alone.
 */
#include "game/rules/EquipLogic.h"

namespace {

using namespace QVN::Model;
using namespace QVN::Model::Dto;
using namespace QVN::Model::EquipLogic;
using namespace testing;

HunterEquipDto piece(unsigned id)
{
    // The equip id is ten times the id, so that a result made of equip ids, such as 50 for slot 5,
    // cannot be taken for slot ids.
    return {.id = id, .equip_id = id * 10, .state = HunterEquipDto::Normal, .durability = 1};
}

/// Numbered in visiting order.
EquipsListDto fullSet()
{
    return {.weapon = piece(1),
            .accessory = piece(6),
            .head = piece(2),
            .body = piece(3),
            .back = piece(5),
            .feet = piece(4),
            .subs = {piece(7), piece(8)},
            .companions = {piece(9)}};
}

std::vector<unsigned> idsOf(const EquipsListDto& set)
{
    std::vector<unsigned> ids;
    forEachHunterEquip(set, [&](const HunterEquipDto& slot) { ids.push_back(slot.id.value_or(0)); });
    return ids;
}

TEST(EquipLogic, TheStateOfASlotCountsOnlyWhenItHoldsAPiece)
{
    const auto marks = [](const HunterEquipDto& slot) {
        return std::string(isDeleted(slot) ? "d" : "") + (isLocked(slot) ? "l" : "") + (isRepairing(slot) ? "r" : "") +
               (equipEnable(slot) ? "e" : "");
    };
    // The index is the state: state 2 is locked but still enabled, state 4 locked and under
    // repair.
    const char* const expected[] = {"d", "e", "le", "r", "lr"};
    for (unsigned state = 0; state < std::size(expected); ++state) {
        EXPECT_EQ(marks({.id = 1, .state = state}), expected[state]);
        EXPECT_EQ(marks({.id = 0, .state = state}), "");
    }
    // An id of 0 still gives the equip id, while an id that is not set gives nothing.
    EXPECT_EQ(getEquipId({.id = 0, .equip_id = 5}), 5u);
    EXPECT_EQ(getEquipId({.equip_id = 5}), std::nullopt);
}

TEST(EquipLogic, TheSecondNameGoesWithTheFemaleLook)
{
    EquipDto equip{.name_1 = "兜", .story_1 = "説明", .name_2 = "冠"};
    // Gender 4 follows the wearer, while 3 keeps the first name even for wearer 2. There is no
    // second story, so the first one serves in each row.
    for (const auto& [equipGender, wearer, name] :
         {std::tuple(2u, 1u, "冠"), {4, 2, "冠"}, {4, 1, "兜"}, {3, 2, "兜"}}) {
        equip.gender = equipGender;
        EXPECT_EQ(getEquipName(equip, wearer), name);
        EXPECT_EQ(getEquipStory(equip, wearer), "説明");
    }
    EXPECT_EQ(getHunterEquipName({}, equip, AvatarGender::Male), "兜");
    EXPECT_EQ(getHunterEquipName({.limit_breakthrough_count = 12}, equip, AvatarGender::Male), "兜+12");
}

TEST(EquipLogic, APieceCanBeUpgradedUntilEverythingIsAtItsCap)
{
    RarityDto grade{.type = 1, .max_level = 10};
    const SkillDto skill{.max_level = 5};
    // Both caps are reached: 20 limit breaks at 5 levels each raise the grade's 10 to 110. What is
    // left is the skill, at 4 of 5.
    HunterEquipDto owned{.id = 1, .state = 1, .level = 110, .skill_level = 4, .limit_breakthrough_count = 20};
    EXPECT_FALSE(ableToUpgrade(owned, {}, grade, nullptr));
    EXPECT_TRUE(ableToUpgrade(owned, {}, grade, &skill));
    owned.limit_breakthrough_count = 19;
    EXPECT_TRUE(ableToUpgrade(owned, {}, grade, nullptr));
    EXPECT_FALSE(ableToUpgrade(owned, {}, {.type = 2}, nullptr));
    owned.state = HunterEquipDto::Repairing;
    EXPECT_FALSE(ableToUpgrade(owned, {}, grade, nullptr));
}

TEST(EquipLogic, SetsAreVisitedAndEmptiedByTheirParts)
{
    EquipsListDto set = fullSet();
    EXPECT_THAT(idsOf(set), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    // Id 2 now sits in two slots, and setNone() has to empty both.
    set.subs[0] = set.head;
    setNone(set, 2);
    EXPECT_THAT(idsOf(set), ElementsAre(1, 0, 3, 4, 5, 6, 0, 8, 9));
    EXPECT_THAT(createMainHunterEquipIdSet(set), UnorderedElementsAre(1, 3, 4, 5, 6));
    EXPECT_THAT(createSubHunterEquipIdSet(set), ElementsAre(8));
    setNoneAllMain(set);
    EXPECT_THAT(createHunterEquipIdSet(set), ElementsAre(8));
}

TEST(EquipLogic, OnlyWornPiecesAreReportedBroken)
{
    EquipsListDto set = fullSet();
    set.head = {};
    EXPECT_FALSE(anyBroken(set));
    // Sub slot 7 is broken too but is not reported. The back comes before the feet here, although
    // forEachHunterEquip() visits the feet first.
    set.feet.durability = set.back.durability = set.subs[0].durability = 0;
    EXPECT_TRUE(anyBroken(set));
    EXPECT_THAT(brokenEquips(set), ElementsAre(50, 40));
}

TEST(EquipLogic, SetsAreTheSameUpToTrailingEmptyEntries)
{
    EquipsListDto longer = fullSet();
    // The level has no part in the comparison.
    longer.weapon.level = 9;
    longer.subs.emplace_back();
    EXPECT_TRUE(sameHunterEquip(longer, fullSet()));
    longer.subs.back() = piece(20);
    EXPECT_FALSE(sameHunterEquip(longer, fullSet()));
    EXPECT_FALSE(sameHunterEquip(fullSet(), longer));
}

} // namespace
