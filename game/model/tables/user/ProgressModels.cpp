#include "game/model/tables/user/ProgressModels.h"

namespace QVN::Model {

HunterMissionsModel::HunterMissionsModel() : MissionProgressTable(TableId::HunterMissions) {}

HunterDailyMissionsModel::HunterDailyMissionsModel() : MissionProgressTable(TableId::HunterDailyMissions) {}

HunterCommendsModel::HunterCommendsModel() : UserTable(TableId::HunterCommends) {}

HunterQuestMissionLogsModel::HunterQuestMissionLogsModel() : UserTable(TableId::HunterQuestMissionLogs) {}

} // namespace QVN::Model
