// HunterFormulaHelper: experience, feeding, prices and repairs.
#include "game/rules/HunterFormulaHelper.h"

#include <algorithm>
#include <cmath>

namespace QVN::Model::HunterFormulaHelper {

namespace {

constexpr int FeedExpPerLevel = 500;
// The bonuses below are added to this, so a material that matches in type, style and element
// yields 120 percent.
constexpr int FeedBasePercent = 80;
constexpr int SameTypePercent = 10;
constexpr int SameStylePercent = 10;
constexpr int SameElementPercent = 20;
constexpr int FeedCostPerLevel = 100;
constexpr int PricePerLevel = 100;
constexpr unsigned EvolutionCostFactor = 10;

/// Level L takes L times this much experience.
unsigned expFactor(const EquipDto& equip)
{
    return static_cast<int>(equip.exp_table_param);
}

/// All the experience that lies before a level.
int expAtStartOf(unsigned level, const EquipDto& equip)
{
    // The sum of the levels before it: with a factor of 100, level 4 starts at 100 + 200 + 300 =
    // 600. The product has to fit in an int before it is halved. Level 0 gives 0, since the
    // wrapped `level - 1` is multiplied by zero.
    return static_cast<int>(expFactor(equip) * level * (level - 1)) / 2;
}

unsigned capOf(unsigned limitBreakCount, const RarityDto& rarity)
{
    return HunterFormula::calcCurrentMaxLevel(rarity.max_level, limitBreakCount);
}

bool evolvesInto(unsigned from, unsigned to, const EquipMap& equips, const EvolutionLineMap& lines)
{
    // A chain with more stages than there are rows has looped.
    for (size_t stage = 0; from != 0 && stage <= equips.size(); ++stage) {
        // Tested before any row is looked up, so a nonzero id matches itself, even one without a
        // row.
        if (from == to)
            return true;
        const EquipDto* equip = getValueByKey(equips, from);
        // The chain ends when the row is missing or when `lines` does not list the next id; 0 then
        // stops the loop.
        from = equip && lines.contains(equip->evolution_id) ? equip->evolution_id : 0;
    }
    return false;
}

} // namespace

int calcExpToNextLevelFromExp0(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity)
{
    return owned.exists() ? calcExpToNextLevelFromExp0(owned.level, owned.limit_breakthrough_count, equip, rarity) : 0;
}

int calcExpToNextLevelFromExp0(unsigned level, unsigned limitBreakCount, const EquipDto& equip, const RarityDto& rarity)
{
    // Zero at the cap, where there is no next level.
    return level < capOf(limitBreakCount, rarity) ? level * expFactor(equip) : 0;
}

int calcExpToNextLevel(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity)
{
    // `owned.exp` counts from the start of the present level. `calcUpgradeResult` leaves it at 0
    // on reaching the cap, so the difference is then 0 as well.
    return calcExpToNextLevelFromExp0(owned, equip, rarity) - owned.exp;
}

unsigned calcTotalExp(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity)
{
    return owned.exists() ? owned.exp + calcTotalExp(owned.level, owned.limit_breakthrough_count, equip, rarity) : 0;
}

int calcTotalExp(unsigned level, unsigned limitBreakCount, const EquipDto& equip, const RarityDto& rarity)
{
    // A level above the cap counts as the cap.
    return expAtStartOf(std::min(level, capOf(limitBreakCount, rarity)), equip);
}

int calcLevel(const HunterEquipDto& owned, unsigned gainedExp, unsigned capLevel, const EquipDto& equip,
              const RarityDto& rarity)
{
    const unsigned total = calcTotalExp(owned, equip, rarity) + gainedExp;
    // The search begins at the present level and tests where the next one starts. With a factor of
    // 100, a fresh level 1 piece that gains 350 passes 100 and 300 but not 600, and so ends at
    // level 3.
    for (unsigned level = owned.level; level < capLevel; ++level) {
        if (total < static_cast<unsigned>(expAtStartOf(level + 1, equip)))
            return level;
    }
    return capLevel;
}

UpgradeResult calcUpgradeResult(const HunterEquipDto& owned, unsigned gainedExp, unsigned addedLimitBreaks,
                                const EquipDto& equip, const RarityDto& rarity)
{
    const unsigned limitBreaks =
        std::min<unsigned>(addedLimitBreaks + owned.limit_breakthrough_count, HunterFormula::MaxLimitBreaks);
    // Taken after the new limit breaks are added, so one feeding can raise the cap and fill the
    // levels it opens.
    const unsigned cap = capOf(limitBreaks, rarity);
    const unsigned before = calcTotalExp(owned, equip, rarity);
    // Stops at the start of the cap level, so no experience piles up there and `gainedExp` reports
    // only what was used.
    const unsigned after = std::min<unsigned>(expAtStartOf(cap, equip), before + gainedExp);
    const unsigned level = calcLevel(owned, gainedExp, cap, equip, rarity);
    // For the level 1 piece that gains 350 at a factor of 100: level 3, 50 inside it, 250 to the
    // next, 300 for the whole level. `std::min(level + 1, cap)` makes the distance 0 at the cap,
    // where the unsigned subtraction has nothing left over.
    return {.level = level,
            .exp = after - expAtStartOf(level, equip),
            .gainedExp = after - before,
            .expToNextLevel = expAtStartOf(std::min(level + 1, cap), equip) - after,
            .levelExp = level < cap ? level * expFactor(equip) : 0,
            .limitBreakCount = limitBreaks};
}

int calcGainExp(const HunterEquipDto& target, const HunterEquipDto& material, const RarityDto& materialRarity)
{
    int percent = FeedBasePercent;
    if (target.equip_type == material.equip_type)
        percent += SameTypePercent;
    if (toBattleStyle(target.weapon_type) == toBattleStyle(material.weapon_type))
        percent += SameStylePercent;
    if (target.element_id == material.element_id)
        percent += SameElementPercent;
    // A level 3 material whose grade gives 1000 has a base of 2000, which becomes 1600 with no
    // match and 2400 with all three. Multiplying before dividing loses only the last fraction.
    const int base = FeedExpPerLevel * (material.level - 1) + materialRarity.exp;
    return base * percent / 100;
}

int calcCostZeny(const HunterEquipDto& target, const HunterEquipDto&, const RarityDto&)
{
    // Depends on the target alone, so each material counted by `calcFeedTotal` costs the same:
    // three fed to a level 10 piece cost 3000.
    return target.level * FeedCostPerLevel;
}

int calcSkillLevelUpRate(const HunterEquipDto& target, const SkillDto& targetSkill, const HunterEquipDto&,
                         const SkillDto& materialSkill)
{
    constexpr int BonusFromLevel1[] = {50, 45, 30, 25, 10, 5, 5};
    constexpr int LeastBonus = 1;

    // Only a material with the same skill helps, and only while the target's skill can still rise.
    if (targetSkill.id != materialSkill.id || target.skill_level >= targetSkill.max_level)
        return 0;
    // Guards the table index: level 2 adds 45, while level 0 and levels past the table add 1.
    const bool listed = target.skill_level >= 1 && target.skill_level <= std::size(BonusFromLevel1);
    return static_cast<int>(target.success_rate) + (listed ? BonusFromLevel1[target.skill_level - 1] : LeastBonus);
}

bool elementBonusGained(const EquipDto& a, const EquipDto& b)
{
    return a.element_id == b.element_id;
}

bool calcLimitBreak(unsigned equipIdA, unsigned equipIdB, const EquipMap& equips, const EvolutionLineMap& lines)
{
    // Asked in both directions, since a chain is followed only forwards. Two pieces with the same
    // nonzero master id count as well.
    return evolvesInto(equipIdA, equipIdB, equips, lines) || evolvesInto(equipIdB, equipIdA, equips, lines);
}

bool calcLimitBreak(const EquipDto& a, const EquipDto& b, const EquipMap& equips, const EvolutionLineMap& lines)
{
    return calcLimitBreak(a.id, b.id, equips, lines);
}

bool calcLimitBreak(const HunterEquipDto& a, const HunterEquipDto& b, const EquipMap& equips,
                    const EvolutionLineMap& lines)
{
    // Compares master ids, not the owned ids that tell two copies apart.
    return a.exists() && b.exists() && calcLimitBreak(a.equip_id, b.equip_id, equips, lines);
}

FeedTotal calcFeedTotal(const HunterEquipDto& target, const std::vector<HunterEquipDto>& materials,
                        const EquipMap& equips, const RarityMap& rarities, const EvolutionLineMap& lines)
{
    FeedTotal total;
    for (const HunterEquipDto& material : materials) {
        const EquipDto* row = getValueByKey(equips, std::optional(material.equip_id));
        const RarityDto* rarity = row ? rarityOf(*row, rarities) : nullptr;
        // A material without its rows adds nothing at all, neither cost nor count.
        if (!rarity)
            continue;
        // The target is read as it was before feeding, for every material, so their order makes no
        // difference. Limit breaks are summed without a ceiling here; `calcUpgradeResult` applies
        // it.
        total.exp += calcGainExp(target, material, *rarity);
        total.cost += calcCostZeny(target, material, *rarity);
        total.limitBreaks += calcLimitBreak(target, material, equips, lines) ? 1 : 0;
        ++total.count;
    }
    return total;
}

int calcEquipPrice(const HunterEquipDto& owned, const RarityDto& rarity)
{
    return owned.exists() ? PricePerLevel * (owned.level - 1) + rarity.gold : 0;
}

int calcMaterialPrice(const Dto::MaterialDto& material)
{
    return material.gold;
}

std::optional<unsigned> calcEvolutionCostZeny(const EquipDto& equip, const RarityMap& rarities)
{
    // The price comes from the `ExpFeed` row of the same rarity, not from the piece's own type,
    // and is absent without that row.
    const RarityDto* feed = getValueByKey(rarities, RarityKey{equip.rarity, RarityType::ExpFeed});
    return feed ? std::optional(feed->gold * EvolutionCostFactor) : std::nullopt;
}

int calcDurableValue(const HunterEquipDto& owned, const EquipDto& equip)
{
    if (equip.durability == 0)
        return 0;
    // Rounding up keeps a barely working piece above zero: 1 of 300 gives 1 percent. The 64-bit
    // product cannot overflow.
    const uint64_t percent = (uint64_t{owned.durability} * 100 + equip.durability - 1) / equip.durability;
    return static_cast<int>(std::min<uint64_t>(percent, 100));
}

float calcCostCoefficient(const HunterEquipDto& owned, const EquipDto& equip)
{
    // Tenths are rounded up too, so 41 to 50 percent all give a coefficient of 0.5, and anything
    // above 90 gives 0, a free repair.
    const int startedTenths = (calcDurableValue(owned, equip) + 9) / 10;
    return 1.0f - static_cast<float>(10 * startedTenths) / 100.0f;
}

int calcRepairCost(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity)
{
    return static_cast<int>(std::ceil(static_cast<float>(rarity.repair_gold) * calcCostCoefficient(owned, equip)));
}

int calcRepairTime(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity)
{
    // Follows level progress, not damage: level 3 with 50 experience and a factor of 100 takes
    // 250.
    return calcExpToNextLevel(owned, equip, rarity);
}

} // namespace QVN::Model::HunterFormulaHelper
