#include "server/api/Missions.h"

#include "server/api/Calendar.h"
#include "server/api/World.h"

#include <algorithm>
#include <map>

namespace server::api {

namespace {

/// The missions of a new hunter that have not progressed since, each with the revision of the row that it stands
/// for. A store from before keeps a row for each mission instead, and a mission added to the content later gets one.
struct Unstarted {
    uint32_t createdAt = 0;
    std::vector<uint32_t> ids;
    std::vector<uint64_t> revisions;

    void fields(auto& field)
    {
        field("created_at", createdAt);
        field("ids", ids);
        field("revisions", revisions);
    }
};

/// Among the mission rows, so that the table's revision counts the rows that it stands for; no mission has its id.
constexpr Table<Unstarted> UnstartedMissions{table::HunterMissions.name};
constexpr uint32_t UnstartedId = 0;

MissionProgressDto freshProgress(uint32_t id, uint32_t hunterId, uint32_t time)
{
    return {.id = id, .hunter_id = hunterId, .created_at = time, .updated_at = time};
}

HunterMissionDto freshMission(uint32_t id, uint32_t hunterId, uint32_t time)
{
    return {freshProgress(id, hunterId, time), id};
}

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

/// The rows of their own, by id.
std::map<uint32_t, HunterMissionDto> ownRows(World& world, uint32_t hunterId)
{
    std::map<uint32_t, HunterMissionDto> rows;
    for (HunterMissionDto& row : world.store.all(table::HunterMissions, hunterId)) {
        if (row.id != UnstartedId)
            rows.emplace(row.id, std::move(row));
    }
    return rows;
}

} // namespace

void updateMissions(World& world, const Player& player)
{
    const uint32_t hunterId = player.id();
    Store& store = world.store;
    const auto rows = ownRows(world, hunterId);
    const auto unstarted = store.find(UnstartedMissions, hunterId, UnstartedId);
    // Only a hunter's first missions are listed, all begun at one time.
    const bool begins = !unstarted && rows.empty();
    Unstarted listed = unstarted.value_or(Unstarted{.createdAt = world.now});
    for (const auto& [id, mission] : world.masters.rows(master::Missions)) {
        const auto own = rows.find(id);
        const bool isListed = own == rows.end() && std::ranges::find(listed.ids, id) != listed.ids.end();
        HunterMissionDto row =
            own != rows.end() ? own->second : freshMission(id, hunterId, isListed ? listed.createdAt : world.now);
        const std::string before = ToJson(row);
        if (isInTerm(mission, world.now))
            progress(row, mission, player.state.counts, world.now);
        if (ToJson(row) != before || own != rows.end() || !(isListed || begins)) {
            store.put(table::HunterMissions, hunterId, id, row);
        } else if (!isListed) {
            // Written as its own row would have been, so that it takes that row's revision.
            listed.ids.push_back(id);
            listed.revisions.push_back(store.database().revision(table::HunterMissions.name, hunterId) + 1);
            store.put(UnstartedMissions, hunterId, UnstartedId, listed);
        }
    }
    for (const auto& [id, mission] : world.masters.rows(master::DailyMissions)) {
        auto row = store.find(table::HunterDailyMissions, hunterId, id);
        if (!row || startOfDay(row->created_at) != player.state.countedDay)
            row = {freshProgress(id, hunterId, world.now), id};
        progress(*row, mission, player.state.dailyCounts, world.now);
        store.put(table::HunterDailyMissions, hunterId, id, *row);
    }
}

std::vector<HunterMissionDto> missionRows(World& world, uint32_t hunterId)
{
    auto rows = ownRows(world, hunterId);
    if (const auto unstarted = world.store.find(UnstartedMissions, hunterId, UnstartedId)) {
        for (const uint32_t id : unstarted->ids)
            rows.try_emplace(id, freshMission(id, hunterId, unstarted->createdAt));
    }
    std::vector<HunterMissionDto> all;
    for (auto& [id, row] : rows)
        all.push_back(std::move(row));
    return all;
}

std::optional<HunterMissionDto> missionRow(World& world, uint32_t hunterId, uint32_t missionId)
{
    if (missionId == UnstartedId)
        return std::nullopt;
    if (auto own = world.store.find(table::HunterMissions, hunterId, missionId))
        return own;
    const auto unstarted = world.store.find(UnstartedMissions, hunterId, UnstartedId);
    if (!unstarted || std::ranges::find(unstarted->ids, missionId) == unstarted->ids.end())
        return std::nullopt;
    return freshMission(missionId, hunterId, unstarted->createdAt);
}

Database::Changes missionChangesSince(World& world, uint32_t hunterId, uint64_t revision)
{
    Database& database = world.store.database();
    Database::Changes changes = database.changesSince(table::HunterMissions.name, hunterId, revision);
    const auto unstarted = world.store.find(UnstartedMissions, hunterId, UnstartedId);
    if (!unstarted)
        return changes;
    // The list changed after `revision` when any row that it stands for did; it is no row of the client's.
    const std::string listText = ToJson(*unstarted);
    std::vector<std::pair<uint64_t, std::string>> rows;
    for (size_t index = 0; index < changes.updated.size(); ++index) {
        if (changes.updated[index] != listText)
            rows.emplace_back(changes.revisions[index], std::move(changes.updated[index]));
    }
    for (size_t index = 0; index < unstarted->ids.size() && index < unstarted->revisions.size(); ++index) {
        const uint32_t id = unstarted->ids[index];
        if (unstarted->revisions[index] > revision && !database.read(table::HunterMissions.name, hunterId, id))
            rows.emplace_back(unstarted->revisions[index], ToJson(freshMission(id, hunterId, unstarted->createdAt)));
    }
    std::ranges::sort(rows, {}, &std::pair<uint64_t, std::string>::first);
    changes.updated.clear();
    changes.revisions.clear();
    for (auto& [rowRevision, text] : rows) {
        changes.revisions.push_back(rowRevision);
        changes.updated.push_back(std::move(text));
    }
    return changes;
}

} // namespace server::api
