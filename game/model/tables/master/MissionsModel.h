#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MissionDto.h"

namespace QVN::Model {

/// The standing missions.
class MissionsModel : public MasterTable<MissionsModel, Dto::MissionDto> {
public:
    MissionsModel();

    const Rows& GetMissions(bool& isNewest) { return rows(isNewest); }
    /// In its term by the server's clock, and not withdrawn by another mission's achievement. Never fetches.
    bool MissionAvailable(unsigned id) const;
};

} // namespace QVN::Model
