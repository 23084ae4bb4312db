#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MissionDto.h"

namespace QVN::Model {

/// The missions of single days.
class DailyMissionsModel : public MasterTable<DailyMissionsModel, Dto::DailyMissionDto> {
public:
    DailyMissionsModel();

    const Rows& GetDailyMissions(bool& isNewest) { return rows(isNewest); }
    /// From its date until the next local midnight, by the server's clock. Never fetches.
    bool MissionAvailable(unsigned id) const;
};

} // namespace QVN::Model
