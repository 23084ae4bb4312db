#include "server/api/Missions.h"

#include "server/api/Calendar.h"
#include "server/api/World.h"

namespace server::api {

namespace {

void progress(MissionProgressDto& row, const auto& mission, const std::vector<uint32_t>& counts, uint32_t now)
{
    const uint32_t count = std::min(mission.type < counts.size() ? counts[mission.type] : 0, mission.goal);
    if (row.state != MissionProgressDto::InProgress || count == row.achievement)
        return;
    row.achievement = count;
    row.updated_at = now;
    if (count == mission.goal) {
        row.state = MissionProgressDto::Achieved;
        row.achieved_at = now;
    }
}

} // namespace

void updateMissions(World& world, const Player& player)
{
    const uint32_t hunterId = player.id();
    const auto fresh = [&](uint32_t id) {
        return MissionProgressDto{.id = id, .hunter_id = hunterId, .created_at = world.now, .updated_at = world.now};
    };

    for (const auto& [id, mission] : world.masters.rows(master::Missions)) {
        auto row = world.store.find(table::HunterMissions, hunterId, id).value_or(HunterMissionDto{fresh(id), id});
        if (isInTerm(mission, world.now))
            progress(row, mission, player.state.counts, world.now);
        world.store.put(table::HunterMissions, hunterId, id, row);
    }
    for (const auto& [id, mission] : world.masters.rows(master::DailyMissions)) {
        auto row = world.store.find(table::HunterDailyMissions, hunterId, id);
        if (!row || startOfDay(row->created_at) != player.state.countedDay)
            row = {fresh(id), id};
        progress(*row, mission, player.state.dailyCounts, world.now);
        world.store.put(table::HunterDailyMissions, hunterId, id, *row);
    }
}

} // namespace server::api
