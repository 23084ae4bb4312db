// The growth curves of equipment, and the status that they add up to.
#pragma once

#include "game/records/masters/ElementType.h"

#include <array>

namespace QVN::Model {

struct HunterStatus {
    int total = 0;
    int hp = 0;
    int atk = 0;
    int guard = 0;
    int luck = 0;
    std::array<int, Dto::ElementCount> atkElement{};
    std::array<int, Dto::ElementCount> defElement{};
    int skillLevel = 0;

    HunterStatus& operator+=(const HunterStatus& other);
    bool operator==(const HunterStatus&) const = default;
};

namespace HunterFormula {

inline constexpr int MaxLimitBreaks = 20;
inline constexpr int LevelsPerLimitBreak = 5;

int calcCurrentMaxLevel(int maxLevel, int limitBreakCount);

/// `minValue` at level 1 and `maxValue` at `maxLevel`, from where the same curve starts again.
float calcEquipParameter_impl(int level, int maxLevel, double minValue, double maxValue, double exponent);
int calcEquipParameter(int level, int maxLevel, double minValue, double maxValue, double exponent);
int calcEquipSubParameter(int level, int maxLevel, double minValue, double maxValue, double exponent, float subRate,
                          int rarityType, int limitBreakCount);

} // namespace HunterFormula

} // namespace QVN::Model
