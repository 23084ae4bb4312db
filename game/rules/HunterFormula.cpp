/*
 * Computes equipment values on a power curve and sums status field by field.
 * `calcEquipParameter_impl` holds the curve, and the two integer functions truncate what it
 * returns, the sub version after scaling it.
 */
#include "game/rules/HunterFormula.h"

#include "game/rules/MasterMaps.h"

#include <algorithm>
#include <cmath>

namespace QVN::Model {

HunterStatus& HunterStatus::operator+=(const HunterStatus& other)
{
    // A new field must be added here by hand, while the defaulted comparison picks it up by
    // itself.
    total += other.total;
    hp += other.hp;
    atk += other.atk;
    guard += other.guard;
    luck += other.luck;
    for (int element = 0; element < Dto::ElementCount; ++element) {
        atkElement[element] += other.atkElement[element];
        defElement[element] += other.defElement[element];
    }
    skillLevel += other.skillLevel;
    return *this;
}

namespace HunterFormula {

int calcCurrentMaxLevel(int maxLevel, int limitBreakCount)
{
    // A cap of 50 with 3 limit breaks gives 65; 25 limit breaks count as 20.
    return maxLevel + LevelsPerLimitBreak * std::clamp(limitBreakCount, 0, MaxLimitBreaks);
}

float calcEquipParameter_impl(int level, int maxLevel, double minValue, double maxValue, double exponent)
{
    level = std::max(level, 1);
    maxLevel = std::max(maxLevel, 1);
    // At least 1, so a `maxLevel` of 1 does not divide by zero.
    const double span = std::max(maxLevel - 1, 1);
    const int within = std::min(level, maxLevel) - 1;
    const int beyond = std::max(level - maxLevel, 0);
    // From 100 to 200 over 11 levels with exponent 1, level 6 gives 150 and level 16 gives 250.
    const double growth = std::pow(within / span, exponent) + std::pow(beyond / span, exponent);
    return static_cast<float>(minValue + (maxValue - minValue) * growth);
}

int calcEquipParameter(int level, int maxLevel, double minValue, double maxValue, double exponent)
{
    return static_cast<int>(calcEquipParameter_impl(level, maxLevel, minValue, maxValue, exponent));
}

int calcEquipSubParameter(int level, int maxLevel, double minValue, double maxValue, double exponent, float subRate,
                          int rarityType, int limitBreakCount)
{
    double factor = subRate;
    const int kind = rarityType % static_cast<int>(RarityType::VariantStep);
    // Three limit breaks double the factor, as sqrt(4) is 2.
    if (kind == RarityType::Forged || kind == RarityType::ForgedFinal)
        factor *= std::sqrt(limitBreakCount + 1.0);
    const double value = calcEquipParameter_impl(level, maxLevel, minValue, maxValue, exponent);
    // Rounding to float first matters: 10 times 0.7f is just under 7 as a double and would
    // truncate to 6.
    return static_cast<int>(static_cast<float>(value * factor));
}

} // namespace HunterFormula

} // namespace QVN::Model
