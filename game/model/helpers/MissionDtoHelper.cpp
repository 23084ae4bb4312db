/*
 * Turns a mission's progress into text and a percentage, and its reward into a record ready to
 * show, with the gender taken from the player's own row.
 */
#include "game/model/helpers/MissionDtoHelper.h"

#include "game/model/helpers/InventoryItemHelper.h"
#include "game/model/tables/user/HunterModel.h"

#include <algorithm>

namespace QVN::Model::MissionDtoHelper {

namespace {

MissionReward describe(const Dto::InventoryDto& reward)
{
    bool isNewest = false;
    const auto gender = static_cast<unsigned>(HunterModel::getInstance()->GetHunter(isNewest).gender);
    return {.name = QVN::Helper::InventoryItemHelper::getName(reward.type, reward.id, gender),
            .quantity = reward.quantity,
            .gender = gender,
            .itemId = reward.id,
            .inventoryType = reward.type};
}

} // namespace

std::string convertFromAchievementToString(unsigned current, unsigned goal)
{
    return "達成度: " + std::to_string(current) + "/" + std::to_string(goal);
}

float calculateAchievementPercent(unsigned current, unsigned goal)
{
    // Multiplied in 64 bits, since 100 times a count above 42,949,672 would wrap in 32.
    const auto hundredfold = static_cast<float>(uint64_t{100} * current);
    // A goal of 0 becomes 1, so nothing is divided by zero. 3 of 4 gives 75, and 9 of 4 is held at
    // 100.
    return std::min(hundredfold / static_cast<float>(std::max(static_cast<int>(goal), 1)), 100.0f);
}

MissionReward getReward(const Dto::MissionDto& mission)
{
    return describe(mission.reward);
}

MissionReward getReward(const Dto::DailyMissionDto& mission)
{
    return describe(mission.reward);
}

} // namespace QVN::Model::MissionDtoHelper
