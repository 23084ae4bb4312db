/*
 * Joins the player's progress with the master tables. A row of the player carries a master id, and
 * the checks of availability pass that id on to the master table, which knows the terms. For a
 * quest, the master missions are walked and each is matched with the player's logs.
 */
#include "game/model/tables/user/ProgressModels.h"

#include "game/model/tables/master/DailyMissionsModel.h"
#include "game/model/tables/master/MissionsModel.h"
#include "game/model/tables/master/QuestMissionsModel.h"

#include <algorithm>

namespace QVN::Model {

HunterMissionsModel::HunterMissionsModel() : MissionProgressTable(TableId::HunterMissions) {}

HunterDailyMissionsModel::HunterDailyMissionsModel() : MissionProgressTable(TableId::HunterDailyMissions) {}

HunterCommendsModel::HunterCommendsModel() : UserTable(TableId::HunterCommends) {}

HunterQuestMissionLogsModel::HunterQuestMissionLogsModel() : UserTable(TableId::HunterQuestMissionLogs) {}

// MissionAvailable asks HunterMissionsModel back about other missions, but through
// MissionAchieved, which looks only at the state and never calls this, so the two do not recurse.
bool HunterMissionsModel::isOnOffer(const Dto::HunterMissionDto& row)
{
    return MissionsModel::getInstance()->MissionAvailable(row.mission_id);
}

bool HunterDailyMissionsModel::isOnOffer(const Dto::HunterDailyMissionDto& row)
{
    return DailyMissionsModel::getInstance()->MissionAvailable(row.daily_mission_id);
}

std::vector<std::tuple<unsigned, bool>> HunterQuestMissionLogsModel::getMissionId(unsigned questId, int questType) const
{
    bool newest = false;
    std::vector<std::tuple<unsigned, bool>> missions;
    for (const auto& entry : QuestMissionsModel::getInstance()->GetQuestMissionDtos(newest)) {
        const Dto::QuestMissionDto& mission = entry.second;
        if (mission.quest_type != static_cast<unsigned>(questType) || mission.quest_id != questId)
            continue;
        // A mission without logs is still listed: mission 7 with two logs gives (7, true), and
        // mission 9 with none gives (9, false).
        const int logs = countRows([&](const auto& log) { return log.quest_mission_id == mission.id; });
        missions.emplace_back(mission.id, logs > 0);
    }
    std::ranges::sort(missions);
    return missions;
}

} // namespace QVN::Model
