/*
 * Holds the hunter formulas to worked numbers, from the bare growth curve up to whole sets,
 * upgrades, feeding, prices and evolution chains. The Formulas fixture fills the equip, rarity and
 * skill tables that the calls look their rows up in, and its tests change or erase single rows to
 * reach an edge. gtest builds a new fixture for each test, so these changes do not carry over.
 */
#include "game/rules/HunterFormulaHelper.h"

namespace {

using namespace QVN::Model;
using namespace QVN::Model::Dto;
using namespace QVN::Model::HunterFormulaHelper;
using namespace testing;

HunterEquipDto piece(unsigned equipId, unsigned level = 1)
{
    return {.id = 100 + equipId, .equip_id = equipId, .level = level, .skill_level = 2};
}

/// Pieces 1 to 6 of one series, each with its own skill.
class Formulas : public Test {
protected:
    Formulas()
    {
        rarities[{3, 1}] = grade;
        for (unsigned id = 1; id <= 6; ++id) {
            // The ranges are chosen for easy steps: from level 1 to the cap of 10, health grows by
            // 10 a level, and guard and the element by 1.
            equips[id] = {.id = id,
                          .rarity = 3,
                          .rarity_type = 1,
                          .series_id = 7,
                          .durability = 500,
                          .exp_table_param = 10.9f,
                          .grow_table_param = 1,
                          .guard = 10,
                          .max_guard = 19,
                          .skill_id = id,
                          .hp = 100,
                          .max_hp = 190,
                          .def_element_8 = 4,
                          .max_def_element_8 = 13};
            skills[id] = {.id = id, .max_level = 10, .name = "技" + std::to_string(id), .story = "説明"};
        }
    }

    RarityDto grade{
        .rarity = 3, .type = 1, .max_level = 10, .exp = 1000, .gold = 300, .sub = 0.5f, .repair_gold = 1000};
    EquipMap equips;
    RarityMap rarities;
    SkillMap skills;
    EquipsListDto set{.weapon = piece(1),
                      .accessory = piece(6),
                      .head = piece(2),
                      .body = piece(3),
                      .back = piece(4),
                      .feet = piece(5)};
};

TEST(GrowthCurve, RunsFromTheMinimumToTheMaximumAndOnPastTheCap)
{
    // Level 65 of 60 goes on along the same line: 100 + 590 * 64 / 59 = 740. With exponent 2,
    // level 6 of 11 is halfway and gives a quarter of the range. Level 0 counts as 1, and -2.7 is
    // cut to -2, towards zero.
    const struct {
        int level, maxLevel;
        double least, most, exponent;
        int expected;
    } cases[] = {{1, 60, 100, 690, 1, 100},  {0, 60, 100, 690, 1, 100}, {60, 60, 100, 690, 1, 690},
                 {65, 60, 100, 690, 1, 740}, {6, 11, 0, 100, 2, 25},    {3, 0, 10, 20, 1, 30},
                 {1, 60, 10, 20, 0, 30},     {2, 11, 0, -27, 1, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(HunterFormula::calcEquipParameter(c.level, c.maxLevel, c.least, c.most, c.exponent), c.expected)
            << c.level << '/' << c.maxLevel;

    // The count of limit breaks is held between 0 and 20, at 5 levels each.
    EXPECT_EQ(HunterFormula::calcCurrentMaxLevel(50, 25), 150);
    EXPECT_EQ(HunterFormula::calcCurrentMaxLevel(50, -3), 50);
    // The share of 0.25 gives 25 of 100, and three limit breaks double it for type 10005 but not
    // for type 7.
    EXPECT_EQ(HunterFormula::calcEquipSubParameter(1, 10, 100, 200, 1, 0.25f, 10005, 3), 50);
    EXPECT_EQ(HunterFormula::calcEquipSubParameter(1, 10, 100, 200, 1, 0.25f, 7, 3), 25);
}

TEST(Caps, LimitBreaksRaiseTheCapAndForgedGradesNeedThemToEvolve)
{
    const EquipDto equip;
    EXPECT_EQ(calcMaxLevel(equip, {.max_level = 50}), 150);
    EXPECT_EQ(calcMaxLimitBreak(equip, {}), 20);
    EXPECT_EQ(calcCurrentMaxLevel({.limit_breakthrough_count = 3}, equip, {.max_level = 50}), 65);

    // Among these rows types 5 and 10005 alone need limit breaks, one at rarity 6 and three at
    // rarity 7.
    const struct {
        unsigned type, rarity;
        int needed;
    } grades[] = {{5, 6, 1}, {5, 7, 3}, {10005, 7, 3}, {5, 5, 0}, {6, 7, 0}, {1, 7, 0}, {10001, 6, 0}};
    for (const auto& [type, rarity, needed] : grades)
        EXPECT_EQ(requiredLimitBreakCount({.rarity = rarity, .type = type}), needed) << type << '/' << rarity;
    EXPECT_TRUE(isEvolutable({.state = 1}));
    EXPECT_FALSE(isEvolutable({.state = 2}));
}

TEST(SubSlot, GivesAShareOfHealthAttackAndElementsWhichLimitBreaksRaiseForForgedGrades)
{
    EquipDto equip{.rarity_type = 10006, .grow_table_param = 1, .guard = 50, .hp = 100, .atk = 40, .luck = 50};
    equip.atk_element_3 = 20;
    const HunterEquipDto owned{.id = 1, .level = 1, .skill_level = 4, .limit_breakthrough_count = 3};
    const RarityDto grade{.max_level = 10, .sub = 0.25f};

    HunterStatus expected{.total = 50 + 20 + 10, .hp = 50, .atk = 20};
    expected.atkElement[2] = 10;
    EXPECT_EQ(calcEquipSubStatus(owned, equip, grade), expected);

    equip.rarity_type = 10007;
    expected = {.total = 25 + 10 + 5, .hp = 25, .atk = 10};
    expected.atkElement[2] = 5;
    EXPECT_EQ(calcEquipSubStatus(owned, equip, grade), expected);
    EXPECT_EQ(calcEquipSubStatus(HunterEquipDto{.id = 0, .level = 1}, equip, grade), HunterStatus());
}

TEST_F(Formulas, AHuntersStatusAddsSlotsSubsAndBaseHealthBeforeTheSeriesBonus)
{
    set.subs = {piece(1, 10), {}};
    set.companions = {piece(1, 10)};
    equips[6].series_id = 9;
    // Health is 1000 + 6 * 100 + 95 from the sub slot, 1695 in all, and 5 per cent more is
    // 1779.75, cut to 1779. The element is 24 plus 6.5 cut to 6, and 30 becomes 31. The sub slot
    // adds no guard, and the companion adds nothing.
    HunterStatus expected{.total = 1779 + 63 + 31, .hp = 1779, .guard = 63, .skillLevel = 12};
    expected.defElement[7] = 31;
    EXPECT_EQ(calcHunterStatus(1000, set, equips, rarities), expected);

    // One foreign piece on the back, or an empty head, loses the bonus, while the series of the
    // accessory plays no part.
    equips[4].series_id = 9;
    EXPECT_EQ(calcHunterStatus(1000, set, equips, rarities)->hp, 1695);
    equips[4].series_id = 7;
    set.head = {};
    EXPECT_EQ(calcHunterStatus(1000, set, equips, rarities)->hp, 1595);
}

TEST_F(Formulas, AnUnknownPieceCountsAsNothingButAnUnknownGradeSpoilsTheResult)
{
    set.subs = {piece(99)};
    EXPECT_EQ(calcEquipSubStatus(set.subs[0], equips, rarities), HunterStatus());
    equips[99] = {.id = 99, .rarity = 8};
    EXPECT_EQ(calcHunterStatus(0, set, equips, rarities), std::nullopt);
}

TEST_F(Formulas, SkillNamesCarryTheirLevel)
{
    // The body's skill drops out of the list without leaving a gap; the rest keep the visiting
    // order, feet before back.
    skills.erase(3);
    EXPECT_THAT(calcHunterActiveSkillName(set, equips, skills), ElementsAre("技1 Lv.2"));
    EXPECT_THAT(calcHunterPassiveSkillName(set, equips, skills),
                ElementsAre("技2 Lv.2", "技5 Lv.2", "技4 Lv.2", "技6 Lv.2"));
    EXPECT_EQ(calcSkillNameAfterEvolution(set.weapon, &skills[1], skills[1]), "技1 Lv.2");
    EXPECT_EQ(calcSkillNameAfterEvolution(set.weapon, &skills[1], skills[2]), "技2 Lv.1");
    EXPECT_EQ(calcSkillName(3, equips, skills), std::nullopt);
}

TEST_F(Formulas, DoIfDataExistsFallsBackWhenAnyRowIsMissing)
{
    // Owned piece 2 has no equip row, 3 loses its skill, 4 has no id and 5 is not owned at all, so
    // each of them falls back once.
    HunterEquipMap owned{{1, piece(1)}, {2, piece(99)}, {3, piece(3)}, {4, {.equip_id = 1}}};
    skills.erase(3);
    std::string seen;
    for (unsigned id = 1; id <= 5; ++id) {
        doIfDataExists(
            id, owned, equips, rarities, skills,
            [&](auto&, auto&, auto&, const SkillDto& skill) { seen += skill.name; }, [&] { seen += '-'; });
    }
    EXPECT_EQ(seen, "技1----");
    doIfDataExists(99, equips, rarities, [](auto&, auto&) { FAIL(); });
}

TEST_F(Formulas, AnUpgradeStopsAtTheCapWhichLimitBreaksRaise)
{
    HunterEquipDto owned = piece(1, 5);
    owned.exp = 20;
    // The factor 10.9 counts as 10, and each level costs ten times its number: 10 + 20 + 30 + 40
    // to reach level 5, plus the 20 in hand.
    EXPECT_EQ(calcTotalExp(owned, equips[1], grade), 120u);
    EXPECT_EQ(calcRepairTime(owned, equips[1], grade), 30);
    EXPECT_EQ(calcUpgradeResult(owned, 29, 0, equips[1], grade), (UpgradeResult{5, 49, 29, 1, 50, 0}));
    EXPECT_EQ(calcUpgradeResult(owned, 30, 0, equips[1], grade), (UpgradeResult{6, 0, 30, 60, 60, 0}));
    // Of 9999 only 30 + 60 + 70 + 80 + 90 = 330 is taken, up to level 10. One limit break opens 5
    // more levels, which take another 600.
    EXPECT_EQ(calcUpgradeResult(owned, 9999, 0, equips[1], grade), (UpgradeResult{10, 0, 330, 0, 0, 0}));
    EXPECT_EQ(calcUpgradeResult(owned, 9999, 1, equips[1], grade), (UpgradeResult{15, 0, 930, 0, 0, 1}));
    owned.limit_breakthrough_count = 18;
    EXPECT_EQ(calcUpgradeResult(owned, 0, 5, equips[1], grade).limitBreakCount, 20u);

    // At the cap no experience leads on, and so no training mends it.
    EXPECT_EQ(calcExpToNextLevelFromExp0(9, 0, equips[1], grade), 90);
    EXPECT_EQ(calcExpToNextLevelFromExp0(10, 0, equips[1], grade), 0);
    EXPECT_EQ(calcExpToNextLevelFromExp0(10, 1, equips[1], grade), 100);
}

TEST_F(Formulas, FeedingGivesMoreTheMoreThePiecesHaveInCommon)
{
    HunterEquipDto target{
        .id = 1, .weapon_type = WeaponType::Gun, .element_id = 1, .success_rate = 12.9f, .skill_level = 7};
    HunterEquipDto material{.id = 2, .equip_type = EquipType::Head, .element_id = 2, .level = 3};
    EXPECT_EQ(calcGainExp(target, material, grade), 1600);
    material = {.id = 2, .weapon_type = WeaponType::Bow, .element_id = 1, .level = 1};
    EXPECT_EQ(calcGainExp(target, material, grade), 1200);

    EXPECT_EQ(calcSkillLevelUpRate(target, skills[1], material, skills[2]), 0);
    // 10 is the cap of the skill, where the rate drops to 0 in spite of the target's own success
    // rate.
    for (const auto& [level, rate] : {std::pair(1, 62), {7, 17}, {9, 13}, {10, 0}}) {
        target.skill_level = level;
        EXPECT_EQ(calcSkillLevelUpRate(target, skills[1], material, skills[1]), rate) << level;
    }
}

TEST_F(Formulas, PricesAndRepairCosts)
{
    HunterEquipDto owned = piece(1, 4);
    // 101 comes from the single-precision factor, and the server must agree with it.
    for (const auto& [durability, percent, cost] :
         {std::tuple(0, 0, 1000), {10, 2, 900}, {450, 90, 101}, {451, 91, 0}, {900, 100, 0}}) {
        owned.durability = durability;
        // The percentage is rounded up, so 451 of 500 is 91. The cost goes by tenths: 2 per cent
        // already takes one tenth off, and 91 counts as whole.
        EXPECT_EQ(calcDurableValue(owned, equips[1]), percent);
        EXPECT_EQ(calcRepairCost(owned, equips[1], grade), cost);
    }
    EXPECT_EQ(calcDurableValue(owned, EquipDto()), 0);
    EXPECT_EQ(calcEquipPrice(owned, grade), 600);
    // The price hangs on the grade of the next type, {3, 2}, which does not exist yet. The next
    // line makes it through operator[], and the cost is ten times its gold.
    EXPECT_EQ(calcEvolutionCostZeny(equips[1], rarities), std::nullopt);
    rarities[{3, 2}].gold = 70;
    EXPECT_EQ(calcEvolutionCostZeny(equips[1], rarities), 700u);
}

TEST_F(Formulas, PiecesOfOneEvolutionChainBreakEachOthersLimitEvenIfItLoops)
{
    for (unsigned id = 1; id <= 3; ++id)
        equips[id].evolution_id = id + 1;
    const EvolutionLineMap lines{{1, {}}, {2, {}}, {3, {}}};
    EXPECT_TRUE(calcLimitBreak(1, 3, equips, lines));
    EXPECT_TRUE(calcLimitBreak(3, 1, equips, lines));
    EXPECT_TRUE(calcLimitBreak(5, 5, equips, lines));
    EXPECT_FALSE(calcLimitBreak(1, 4, equips, lines)) << "no line leads to 4";
    // The chain now runs 1, 2, 3, 1 and so on without reaching 5, and the search still has to end.
    equips[3].evolution_id = 1;
    EXPECT_FALSE(calcLimitBreak(1, 5, equips, lines));
}

} // namespace
