// The master tables of missions and titles.
#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/master/DailyMissionsModel.h"
#include "game/model/tables/master/MissionsModel.h"
#include "game/model/tables/master/QuestMissionsModel.h"
#include "game/model/tables/user/ProgressModels.h"

namespace QVN::Model {

namespace TimeHelper = QVN::Helper::TimeHelper;

MissionsModel::MissionsModel() : MasterTable(TableId::Missions) {}

bool MissionsModel::MissionAvailable(unsigned id) const
{
    const Dto::MissionDto* mission = findRow(id);
    // An id of 0 names no mission, so it counts as not achieved and needs no lookup.
    const auto achieved = [](unsigned other) {
        return other != 0 && HunterMissionsModel::getInstance()->MissionAchieved(other);
    };
    // Either of the two missions is enough to withdraw this one: with availability_1 = 12 and
    // availability_2 = 0, it ends once the player achieves 12. An id without a row gives false
    // before its fields are read.
    return mission && TimeHelper::CheckInTime(mission->term_from, mission->term_to, context().serverTime) &&
           !achieved(mission->availability_1) && !achieved(mission->availability_2);
}

DailyMissionsModel::DailyMissionsModel() : MasterTable(TableId::DailyMissions) {}

bool DailyMissionsModel::MissionAvailable(unsigned id) const
{
    const Dto::DailyMissionDto* mission = findRow(id);
    const unsigned now = context().serverTime;
    // The start is included and the end is not: a mission counts from the second of its
    // mission_date, and the first second of the next day is already too late. Like the standing
    // missions, this reads the server's clock.
    return mission && mission->mission_date <= now && now < TimeHelper::GetTomorrowTimestamp(mission->mission_date);
}

QuestMissionsModel::QuestMissionsModel() : MasterTable(TableId::QuestMissions) {}

bool QuestMissionsModel::GetQuestMissionDtoAtId(unsigned id, bool& isNewest, Dto::QuestMissionDto& out)
{
    return copyRow(id, isNewest, out, "QuestMissionsModel::GetQuestMissionDtoAtId");
}

CommendsModel::CommendsModel() : MasterTable(TableId::Commends) {}

bool CommendsModel::GetCommend(unsigned id, bool& isNewest, Dto::CommendDto& out)
{
    return copyRow(id, isNewest, out, "CommendsModel::GetCommend");
}

std::string CommendsModel::GetCommendName(unsigned id)
{
    bool newest = false;
    Dto::CommendDto commend;
    // The lookup's result and the flag are both dropped, so the caller cannot tell a miss from the
    // name alone. The record starts at its defaults.
    GetCommend(id, newest, commend);
    return commend.name;
}

} // namespace QVN::Model
