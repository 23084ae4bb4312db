// The numbers that a player sees for equipment: caps, status, skill names, experience, prices and repairs.
// A missing master row makes a whole result absent, never partial. A pointer is a row that may be missing.
#pragma once

#include "game/records/masters/ItemDto.h"
#include "game/rules/HunterFormula.h"
#include "game/rules/MasterMaps.h"

#include <functional>

namespace QVN::Model::HunterFormulaHelper {

using Dto::EquipDto;
using Dto::EquipsListDto;
using Dto::HunterEquipDto;
using Dto::RarityDto;
using Dto::SkillDto;

// Caps

int calcRarityMaxLevel(const EquipDto&, const RarityDto& rarity);
/// The cap after every limit break.
int calcMaxLevel(const EquipDto&, const RarityDto& rarity);
int calcCurrentMaxLevel(const HunterEquipDto& owned, const EquipDto&, const RarityDto& rarity);
int calcMaxLimitBreak(const EquipDto&, const RarityDto&);
/// The limit breaks needed before a piece of this grade can evolve.
int requiredLimitBreakCount(const RarityDto& rarity);
bool isEvolutable(const Dto::EquipEvolutionLineDto& line);

// Status. An empty slot counts as zero.

HunterStatus calcEquipStatus(unsigned level, unsigned maxLevel, unsigned skillLevel, const EquipDto& equip);
HunterStatus calcEquipStatus(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity);
std::optional<HunterStatus> calcEquipStatus(const HunterEquipDto& owned, const EquipMap& equips,
                                            const RarityMap& rarities);
/// A sub slot gives no guard, luck or skill level.
HunterStatus calcEquipSubStatus(unsigned level, unsigned maxLevel, unsigned skillLevel, float subRate,
                                int limitBreakCount, const EquipDto& equip);
HunterStatus calcEquipSubStatus(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity);
std::optional<HunterStatus> calcEquipSubStatus(const HunterEquipDto& owned, const EquipMap& equips,
                                               const RarityMap& rarities);
HunterStatus calcEquipInitialStatus(const EquipDto& equip, const RarityDto& rarity);
HunterStatus calcEquipFinalStatus(const EquipDto& equip, const RarityDto& rarity);
std::optional<HunterStatus> calcHunterStatus(unsigned baseMaxHp, const EquipsListDto& set, const EquipMap& equips,
                                             const RarityMap& rarities);
/// Whether the weapon and the four pieces of armour are all of one series.
bool seriesMatched(const EquipsListDto& set, const EquipMap& equips);

// Skill names

std::string calcSkillName(const SkillDto& skill);
std::optional<std::string> calcSkillName(unsigned equipId, const EquipMap& equips, const SkillMap& skills);
std::string calcSkillNameWithLevel(const SkillDto& skill);
std::string calcSkillNameByHunterEquip(const HunterEquipDto& owned, const SkillDto& skill);
std::optional<std::string> calcSkillNameByHunterEquip(const HunterEquipDto& owned, const EquipMap& equips,
                                                      const SkillMap& skills);
/// The level carries over only when the skill stays the same.
std::string calcSkillNameAfterEvolution(const HunterEquipDto& owned, const SkillDto* currentSkill,
                                        const SkillDto& evolvedSkill);
std::optional<std::pair<std::string, std::string>>
calcSkillNameAndStoryByHunterEquip(const HunterEquipDto& owned, const EquipMap& equips, const SkillMap& skills);
std::vector<std::string> calcHunterActiveSkillName(const EquipsListDto& set, const EquipMap& equips,
                                                   const SkillMap& skills);
std::vector<std::string> calcHunterPassiveSkillName(const EquipsListDto& set, const EquipMap& equips,
                                                    const SkillMap& skills);

// Experience

struct UpgradeResult {
    unsigned level = 0;
    unsigned exp = 0;       ///< Inside that level.
    unsigned gainedExp = 0; ///< Less than was offered when the cap stops it.
    unsigned expToNextLevel = 0;
    unsigned levelExp = 0; ///< What the new level takes in all; 0 at the cap.
    unsigned limitBreakCount = 0;

    bool operator==(const UpgradeResult&) const = default;
};

int calcExpToNextLevelFromExp0(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity);
int calcExpToNextLevelFromExp0(unsigned level, unsigned limitBreakCount, const EquipDto& equip,
                               const RarityDto& rarity);
int calcExpToNextLevel(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity);
unsigned calcTotalExp(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity);
int calcTotalExp(unsigned level, unsigned limitBreakCount, const EquipDto& equip, const RarityDto& rarity);
int calcLevel(const HunterEquipDto& owned, unsigned gainedExp, unsigned capLevel, const EquipDto& equip,
              const RarityDto& rarity);
UpgradeResult calcUpgradeResult(const HunterEquipDto& owned, unsigned gainedExp, unsigned addedLimitBreaks,
                                const EquipDto& equip, const RarityDto& rarity);

// Feeding one piece to another

int calcGainExp(const HunterEquipDto& target, const HunterEquipDto& material, const RarityDto& materialRarity);
int calcCostZeny(const HunterEquipDto& target, const HunterEquipDto& material, const RarityDto&);
/// In percent.
int calcSkillLevelUpRate(const HunterEquipDto& target, const SkillDto& targetSkill, const HunterEquipDto& material,
                         const SkillDto& materialSkill);
bool elementBonusGained(const EquipDto& a, const EquipDto& b);
/// Whether either piece is an evolution stage of the other, so that feeding it breaks a limit.
bool calcLimitBreak(unsigned equipIdA, unsigned equipIdB, const EquipMap& equips, const EvolutionLineMap& lines);
bool calcLimitBreak(const EquipDto& a, const EquipDto& b, const EquipMap& equips, const EvolutionLineMap& lines);
bool calcLimitBreak(const HunterEquipDto& a, const HunterEquipDto& b, const EquipMap& equips,
                    const EvolutionLineMap& lines);

/// What a strengthening feeds in all. The server grows and charges by it, and the previews show it.
struct FeedTotal {
    unsigned exp = 0;
    unsigned cost = 0;
    unsigned limitBreaks = 0;
    unsigned count = 0; ///< The materials that counted: those whose rows exist.

    bool operator==(const FeedTotal&) const = default;
};
FeedTotal calcFeedTotal(const HunterEquipDto& target, const std::vector<HunterEquipDto>& materials,
                        const EquipMap& equips, const RarityMap& rarities, const EvolutionLineMap& lines);

// Prices and repairs

int calcEquipPrice(const HunterEquipDto& owned, const RarityDto& rarity);
int calcMaterialPrice(const Dto::MaterialDto& material);
std::optional<unsigned> calcEvolutionCostZeny(const EquipDto& equip, const RarityMap& rarities);
/// In percent, rounded up.
int calcDurableValue(const HunterEquipDto& owned, const EquipDto& equip);
float calcCostCoefficient(const HunterEquipDto& owned, const EquipDto& equip);
int calcRepairCost(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity);
/// In seconds: one for each point of experience missing to the next level.
int calcRepairTime(const HunterEquipDto& owned, const EquipDto& equip, const RarityDto& rarity);

// doIfDataExists calls `action` with the rows when all of them exist, and otherwise `fallback`, if there is one.

template <class... Rows>
using Action = std::function<void(const Rows&...)>;
using Fallback = std::function<void()>;

void doIfDataExists(unsigned equipId, const EquipMap& equips, const RarityMap& rarities,
                    const Action<EquipDto, RarityDto>& action, const Fallback& fallback = {});
void doIfDataExists(unsigned equipId, const EquipMap& equips, const RarityMap& rarities, const SkillMap& skills,
                    const Action<EquipDto, RarityDto, SkillDto>& action, const Fallback& fallback = {});
void doIfDataExists(const HunterEquipDto& owned, const EquipMap& equips, const SkillMap& skills,
                    const Action<HunterEquipDto, EquipDto, SkillDto>& action, const Fallback& fallback = {});
void doIfDataExists(const HunterEquipDto& owned, const EquipMap& equips, const RarityMap& rarities,
                    const Action<HunterEquipDto, EquipDto, RarityDto>& action, const Fallback& fallback = {});
void doIfDataExists(const HunterEquipDto& owned, const EquipMap& equips, const RarityMap& rarities,
                    const SkillMap& skills, const Action<HunterEquipDto, EquipDto, RarityDto, SkillDto>& action,
                    const Fallback& fallback = {});
void doIfDataExists(unsigned ownedId, const HunterEquipMap& ownedEquips, const EquipMap& equips,
                    const Action<HunterEquipDto, EquipDto>& action, const Fallback& fallback = {});
void doIfDataExists(unsigned ownedId, const HunterEquipMap& ownedEquips, const EquipMap& equips,
                    const RarityMap& rarities, const Action<HunterEquipDto, EquipDto, RarityDto>& action,
                    const Fallback& fallback = {});
void doIfDataExists(unsigned ownedId, const HunterEquipMap& ownedEquips, const EquipMap& equips,
                    const RarityMap& rarities, const SkillMap& skills,
                    const Action<HunterEquipDto, EquipDto, RarityDto, SkillDto>& action, const Fallback& fallback = {});

} // namespace QVN::Model::HunterFormulaHelper
