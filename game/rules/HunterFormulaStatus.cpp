// HunterFormulaHelper: caps, status, skill names and row lookups.
#include "game/rules/HunterFormulaHelper.h"

#include <numeric>

namespace QVN::Model::HunterFormulaHelper {

namespace {

// A whole percentage for integer arithmetic: a value is multiplied by 105 and then divided by 100,
// so 100 becomes 105.
constexpr int SeriesBonusPercent = 105;

/// The rows behind one piece. Each is null when it, or one that leads to it, is missing.
struct Piece {
    // Looks the piece up by its master id. No owned piece is involved, so `owned` stays null and
    // only the equip, rarity and skill rows can be asked for.
    Piece(unsigned equipId, const EquipMap& equips) : equip(getValueByKey(equips, equipId)) {}
    // A null pointer and an empty slot end the same way, with both members null, so callers may
    // pass the result of a failed lookup straight in.
    Piece(const HunterEquipDto* slot, const EquipMap& equips)
        : owned(slot && slot->exists() ? slot : nullptr),
          equip(owned ? getValueByKey(equips, owned->equip_id) : nullptr)
    {
    }

    // Null travels along the chain: without an equip row there is no key to look the rarity up by.
    const RarityDto* rarity(const RarityMap& rarities) const { return equip ? rarityOf(*equip, rarities) : nullptr; }
    const SkillDto* skill(const SkillMap& skills) const
    {
        return equip ? getValueByKey(skills, equip->skill_id) : nullptr;
    }

    // Must stay declared before `equip`. Members are initialised in the order of their
    // declaration, and the slot constructor reads `owned` to find `equip`.
    const HunterEquipDto* owned = nullptr;
    const EquipDto* equip = nullptr;
};

// Runs `action` only if no row is null; one null row is enough to take the fallback instead, and
// an empty fallback means that nothing happens. The pointers must come in the order of the
// action's parameters, since they are handed on as they stand.
template <class... Rows>
void callWithRows(const Action<Rows...>& action, const Fallback& fallback, const Rows*... rows)
{
    if ((rows && ...))
        action(*rows...);
    else if (fallback)
        fallback();
}

// Leaves out `skillLevel` and `total` itself, so it can be run again on a status whose total is
// already filled in, as calcHunterStatus does after the series bonus.
int sumOf(const HunterStatus& status)
{
    return status.hp + status.atk + status.guard + status.luck +
           std::reduce(status.atkElement.begin(), status.atkElement.end()) +
           std::reduce(status.defElement.begin(), status.defElement.end());
}

/// The values that main and sub slots both give; `grow` maps a minimum and a maximum to the present value.
HunterStatus sharedValues(const EquipDto& equip, const auto& grow)
{
    // Guard, luck, skill level and total keep their defaults here. The main formula fills in all
    // four afterwards, the sub formula only the total.
    HunterStatus status;
    status.hp = grow(equip.hp, equip.max_hp);
    status.atk = grow(equip.atk, equip.max_atk);
    for (int element = 0; element < Dto::ElementCount; ++element) {
        status.atkElement[element] = grow(equip.atk_element(element), equip.max_atk_element(element));
        status.defElement[element] = grow(equip.def_element(element), equip.max_def_element(element));
    }
    return status;
}

using SlotFormula = HunterStatus (*)(const HunterEquipDto&, const EquipDto&, const RarityDto&);

// Has three outcomes. An empty slot, or a piece whose id is not in `equips`, gives a default
// status that adds nothing of its own; a known piece without a rarity row gives nullopt; otherwise
// the formula decides. Callers can thus tell "nothing worn" from "cannot be calculated".
std::optional<HunterStatus> slotStatus(SlotFormula formula, const HunterEquipDto& owned, const EquipMap& equips,
                                       const RarityMap& rarities)
{
    const Piece piece(&owned, equips);
    if (!piece.equip)
        return HunterStatus();
    const RarityDto* rarity = piece.rarity(rarities);
    if (!rarity)
        return std::nullopt;
    return formula(owned, *piece.equip, *rarity);
}

// Raises the single values but not `total`, which the caller must sum again. Each value is rounded
// down by itself, so raising the old total instead could give a different number: two values of 10
// stay 10 each, while their sum of 20 would become 21.
void applySeriesBonus(HunterStatus& status)
{
    // Multiplies before it divides, because 105 / 100 alone is 1 in integers. 250 gives 26250 /
    // 100 = 262, and a value from 0 to 19 stays as it is.
    const auto raise = [](int& value) { value = value * SeriesBonusPercent / 100; };
    for (int* value : {&status.hp, &status.atk, &status.guard, &status.luck})
        raise(*value);
    for (int element = 0; element < Dto::ElementCount; ++element) {
        raise(status.atkElement[element]);
        raise(status.defElement[element]);
    }
}

std::string nameAtLevel(const SkillDto& skill, unsigned level)
{
    return skill.name + " Lv." + std::to_string(level);
}

// Names come in the order of `slots`, but a slot without a piece or a skill row is skipped, so a
// position in the result does not tell which slot it came from. The pointers themselves must not
// be null.
std::vector<std::string> skillNames(std::initializer_list<const HunterEquipDto*> slots, const EquipMap& equips,
                                    const SkillMap& skills)
{
    std::vector<std::string> names;
    for (const HunterEquipDto* slot : slots) {
        if (auto name = calcSkillNameByHunterEquip(*slot, equips, skills))
            names.push_back(std::move(*name));
    }
    return names;
}

} // namespace

// The cap of the rarity row alone, with no limit breaks taken into account.
int calcRarityMaxLevel(const EquipDto&, const RarityDto& rarity)
{
    return rarity.max_level;
}

// The cap of a piece that has had every limit break, whatever the count of an owned one;
// calcCurrentMaxLevel gives the cap for the count reached so far.
int calcMaxLevel(const EquipDto&, const RarityDto& rarity)
{
    return HunterFormula::calcCurrentMaxLevel(rarity.max_level, HunterFormula::MaxLimitBreaks);
}

int calcCurrentMaxLevel(const HunterEquipDto& owned, const EquipDto&, const RarityDto& rarity)
{
    return HunterFormula::calcCurrentMaxLevel(rarity.max_level, owned.limit_breakthrough_count);
}

int calcMaxLimitBreak(const EquipDto&, const RarityDto&)
{
    return HunterFormula::MaxLimitBreaks;
}

int requiredLimitBreakCount(const RarityDto& rarity)
{
    // The remainder strips the offset that marks a variant look: 10005 % 10000 is 5, which is
    // Forged, just like a plain 5. ForgedFinal leaves 6 and so needs no limit breaks.
    if (rarity.type % RarityType::VariantStep != RarityType::Forged)
        return 0;
    // Only Forged pieces get here: rarity 6 needs one limit break, rarity 7 three, and the others
    // none.
    switch (rarity.rarity) {
    case 6: return 1;
    case 7: return 3;
    default: return 0;
    }
}

bool isEvolutable(const Dto::EquipEvolutionLineDto& line)
{
    return line.state == 1;
}

// The base of the main slot formulas: the overloads for owned, initial and final pieces only
// choose its levels. `total` is summed last, since guard and luck are added after the shared
// values.
HunterStatus calcEquipStatus(unsigned level, unsigned maxLevel, unsigned skillLevel, const EquipDto& equip)
{
    const auto grow = [&](double least, double most) {
        return HunterFormula::calcEquipParameter(level, maxLevel, least, most, equip.grow_table_param);
    };
    HunterStatus status = sharedValues(equip, grow);
    status.guard = grow(equip.guard, equip.max_guard);
    status.luck = grow(equip.luck, equip.max_luck);
    status.skillLevel = skillLevel;
    status.total = sumOf(status);
    return status;
}

HunterStatus calcEquipStatus(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity)
{
    // Growth is measured against the rarity's own `max_level`, not against the cap from
    // calcCurrentMaxLevel. The check for an empty slot serves direct callers; slotStatus has
    // already sorted such slots out.
    return owned.exists() ? calcEquipStatus(owned.level, rarity.max_level, owned.skill_level, equip) : HunterStatus();
}

std::optional<HunterStatus> calcEquipStatus(const HunterEquipDto& owned, const EquipMap& equips,
                                            const RarityMap& rarities)
{
    // The type SlotFormula picks the overload that takes a piece with its two rows; the name alone
    // stands for several functions.
    return slotStatus(calcEquipStatus, owned, equips, rarities);
}

// The third parameter, the skill level, is unnamed and has no effect. A sub slot yields no guard,
// luck or skill level, and its other values also depend on the sub rate, the rarity type and the
// limit breaks.
HunterStatus calcEquipSubStatus(unsigned level, unsigned maxLevel, unsigned, float subRate, int limitBreakCount,
                                const EquipDto& equip)
{
    HunterStatus status = sharedValues(equip, [&](double least, double most) {
        return HunterFormula::calcEquipSubParameter(level, maxLevel, least, most, equip.grow_table_param, subRate,
                                                    equip.rarity_type, limitBreakCount);
    });
    status.total = sumOf(status);
    return status;
}

HunterStatus calcEquipSubStatus(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity)
{
    if (!owned.exists())
        return {};
    return calcEquipSubStatus(owned.level, rarity.max_level, owned.skill_level, rarity.sub,
                              owned.limit_breakthrough_count, equip);
}

std::optional<HunterStatus> calcEquipSubStatus(const HunterEquipDto& owned, const EquipMap& equips,
                                               const RarityMap& rarities)
{
    return slotStatus(calcEquipSubStatus, owned, equips, rarities);
}

HunterStatus calcEquipInitialStatus(const EquipDto& equip, const RarityDto& rarity)
{
    return calcEquipStatus(1, rarity.max_level, 1, equip);
}

// The level equals the rarity's cap, so limit breaks do not count here, and the skill level stays
// at 1 as in the initial status.
HunterStatus calcEquipFinalStatus(const EquipDto& equip, const RarityDto& rarity)
{
    return calcEquipStatus(rarity.max_level, rarity.max_level, 1, equip);
}

// Adds up the six main slots and the subs, then the base HP, then the series bonus, and sums the
// total last. One piece with a missing rarity row makes the whole result nullopt rather than a sum
// that is too low; empty slots do not.
std::optional<HunterStatus> calcHunterStatus(unsigned baseMaxHp, const EquipsListDto& set, const EquipMap& equips,
                                             const RarityMap& rarities)
{
    HunterStatus sum;
    // Returns false for a status that could not be calculated, which the loops below take as the
    // sign to give up.
    const auto add = [&sum](const std::optional<HunterStatus>& status) {
        if (status)
            sum += *status;
        return status.has_value();
    };
    for (const HunterEquipDto* slot : {&set.weapon, &set.head, &set.body, &set.back, &set.feet, &set.accessory}) {
        if (!add(calcEquipStatus(*slot, equips, rarities)))
            return std::nullopt;
    }
    for (const HunterEquipDto& sub : set.subs) {
        if (!add(calcEquipSubStatus(sub, equips, rarities)))
            return std::nullopt;
    }
    // Added before the bonus, so a matched series raises the base HP too: 1000 base and 500 from
    // the pieces give 1500, then 1575. Adding it afterwards would give 1525.
    sum.hp += baseMaxHp;
    if (seriesMatched(set, equips))
        applySeriesBonus(sum);
    // Has to follow the base HP and the bonus, neither of which updates the total.
    sum.total = sumOf(sum);
    return sum;
}

// The weapon sets the series, and head, body, feet and back must all share it. One empty slot or
// unknown piece among these five breaks the match; the accessory and the subs are not looked at.
bool seriesMatched(const EquipsListDto& set, const EquipMap& equips)
{
    // The Piece is gone at the end of this statement, but the pointer leads into `equips` and
    // stays valid.
    const EquipDto* weapon = Piece(&set.weapon, equips).equip;
    if (!weapon)
        return false;
    for (const HunterEquipDto* slot : {&set.head, &set.body, &set.feet, &set.back}) {
        const EquipDto* armour = Piece(slot, equips).equip;
        if (!armour || armour->series_id != weapon->series_id)
            return false;
    }
    return true;
}

std::string calcSkillName(const SkillDto& skill)
{
    return skill.name;
}

std::optional<std::string> calcSkillName(unsigned equipId, const EquipMap& equips, const SkillMap& skills)
{
    const SkillDto* skill = Piece(equipId, equips).skill(skills);
    return skill ? std::optional(skill->name) : std::nullopt;
}

std::string calcSkillNameWithLevel(const SkillDto& skill)
{
    return nameAtLevel(skill, 1);
}

std::string calcSkillNameByHunterEquip(const HunterEquipDto& owned, const SkillDto& skill)
{
    return nameAtLevel(skill, owned.skill_level);
}

// Takes the first half of the name and story pair, so both functions give nullopt in the same
// cases: an empty slot, an unknown piece or a missing skill row.
std::optional<std::string> calcSkillNameByHunterEquip(const HunterEquipDto& owned, const EquipMap& equips,
                                                      const SkillMap& skills)
{
    const auto texts = calcSkillNameAndStoryByHunterEquip(owned, equips, skills);
    return texts ? std::optional(texts->first) : std::nullopt;
}

// A skill that survives the evolution, judged by its id, keeps the owned level; any other starts
// at 1. With an owned skill level of 4, the same id shows "Lv.4" and a new one "Lv.1". A null
// current skill counts as a change.
std::string calcSkillNameAfterEvolution(const HunterEquipDto& owned, const SkillDto* currentSkill,
                                        const SkillDto& evolvedSkill)
{
    if (currentSkill && currentSkill->id == evolvedSkill.id)
        return calcSkillNameByHunterEquip(owned, *currentSkill);
    return calcSkillNameWithLevel(evolvedSkill);
}

std::optional<std::pair<std::string, std::string>>
calcSkillNameAndStoryByHunterEquip(const HunterEquipDto& owned, const EquipMap& equips, const SkillMap& skills)
{
    const SkillDto* skill = Piece(&owned, equips).skill(skills);
    if (!skill)
        return std::nullopt;
    return std::pair(calcSkillNameByHunterEquip(owned, *skill), skill->story);
}

// Only the weapon gives an active skill, so the list holds one name or none.
std::vector<std::string> calcHunterActiveSkillName(const EquipsListDto& set, const EquipMap& equips,
                                                   const SkillMap& skills)
{
    return skillNames({&set.weapon}, equips, skills);
}

// The names follow this order, with feet before back, and there are five at most. Sub slots give
// none.
std::vector<std::string> calcHunterPassiveSkillName(const EquipsListDto& set, const EquipMap& equips,
                                                    const SkillMap& skills)
{
    return skillNames({&set.head, &set.body, &set.feet, &set.back, &set.accessory}, equips, skills);
}

// Looks up by master id. The overloads that take an owned piece or its id differ only in how they
// build the Piece and in which rows they ask for; callWithRows makes the choice in all of them.
void doIfDataExists(unsigned equipId, const EquipMap& equips, const RarityMap& rarities,
                    const Action<EquipDto, RarityDto>& action, const Fallback& fallback)
{
    const Piece piece(equipId, equips);
    callWithRows(action, fallback, piece.equip, piece.rarity(rarities));
}

void doIfDataExists(unsigned equipId, const EquipMap& equips, const RarityMap& rarities, const SkillMap& skills,
                    const Action<EquipDto, RarityDto, SkillDto>& action, const Fallback& fallback)
{
    const Piece piece(equipId, equips);
    callWithRows(action, fallback, piece.equip, piece.rarity(rarities), piece.skill(skills));
}

void doIfDataExists(const HunterEquipDto& owned, const EquipMap& equips, const SkillMap& skills,
                    const Action<HunterEquipDto, EquipDto, SkillDto>& action, const Fallback& fallback)
{
    // An empty slot leaves `owned` null and so leads to the fallback, even though the caller
    // passed a real object.
    const Piece piece(&owned, equips);
    callWithRows(action, fallback, piece.owned, piece.equip, piece.skill(skills));
}

void doIfDataExists(const HunterEquipDto& owned, const EquipMap& equips, const RarityMap& rarities,
                    const Action<HunterEquipDto, EquipDto, RarityDto>& action, const Fallback& fallback)
{
    const Piece piece(&owned, equips);
    callWithRows(action, fallback, piece.owned, piece.equip, piece.rarity(rarities));
}

void doIfDataExists(const HunterEquipDto& owned, const EquipMap& equips, const RarityMap& rarities,
                    const SkillMap& skills, const Action<HunterEquipDto, EquipDto, RarityDto, SkillDto>& action,
                    const Fallback& fallback)
{
    const Piece piece(&owned, equips);
    callWithRows(action, fallback, piece.owned, piece.equip, piece.rarity(rarities), piece.skill(skills));
}

// `ownedId` is a key of `ownedEquips`, not a master id. If it is not found, the null goes into the
// Piece, all rows come out null and the fallback runs.
void doIfDataExists(unsigned ownedId, const HunterEquipMap& ownedEquips, const EquipMap& equips,
                    const Action<HunterEquipDto, EquipDto>& action, const Fallback& fallback)
{
    const Piece piece(getValueByKey(ownedEquips, ownedId), equips);
    callWithRows(action, fallback, piece.owned, piece.equip);
}

void doIfDataExists(unsigned ownedId, const HunterEquipMap& ownedEquips, const EquipMap& equips,
                    const RarityMap& rarities, const Action<HunterEquipDto, EquipDto, RarityDto>& action,
                    const Fallback& fallback)
{
    const Piece piece(getValueByKey(ownedEquips, ownedId), equips);
    callWithRows(action, fallback, piece.owned, piece.equip, piece.rarity(rarities));
}

void doIfDataExists(unsigned ownedId, const HunterEquipMap& ownedEquips, const EquipMap& equips,
                    const RarityMap& rarities, const SkillMap& skills,
                    const Action<HunterEquipDto, EquipDto, RarityDto, SkillDto>& action, const Fallback& fallback)
{
    const Piece piece(getValueByKey(ownedEquips, ownedId), equips);
    callWithRows(action, fallback, piece.owned, piece.equip, piece.rarity(rarities), piece.skill(skills));
}

} // namespace QVN::Model::HunterFormulaHelper
