// How the mission lists show progress and rewards.
#pragma once

#include "game/records/masters/MissionDto.h"

namespace QVN::Model::MissionDtoHelper {

struct MissionReward {
    std::string name;
    unsigned quantity = 0;
    unsigned gender = 0; ///< The player's, on which an equipment's name and picture may depend.
    unsigned itemId = 0;
    Dto::InventoryType inventoryType = Dto::InventoryType::Equip;
};

std::string convertFromAchievementToString(unsigned current, unsigned goal);
/// From 0 to 100.
float calculateAchievementPercent(unsigned current, unsigned goal);
MissionReward getReward(const Dto::MissionDto& mission);
MissionReward getReward(const Dto::DailyMissionDto& mission);

} // namespace QVN::Model::MissionDtoHelper
