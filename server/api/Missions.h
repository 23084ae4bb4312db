// The hunters' mission rows.
//
// Most of a new hunter's missions stay as they began for a long time, so those are not rows of their own: one row
// among them lists each with the revision that its row would have been written at, and a mission gets a row of its
// own once it progresses. A client is given the same rows at the same revisions either way.
#pragma once

#include "game/records/HunterProgressDtos.h"
#include "server/api/Database.h"

#include <optional>
#include <vector>

namespace server::api {

using QVN::Model::Dto::HunterMissionDto;

class Player;
class World;

/// Brings the hunter's mission rows in line with what it has counted, and starts the daily ones afresh each day.
void updateMissions(World& world, const Player& player);

/// The hunter's mission rows as its client has them, by ascending id.
std::vector<HunterMissionDto> missionRows(World& world, uint32_t hunterId);
/// None for a mission that the hunter has no row of.
std::optional<HunterMissionDto> missionRow(World& world, uint32_t hunterId, uint32_t missionId);
/// The mission rows written after `revision`, by ascending revision, as a client catches up on them.
Database::Changes missionChangesSince(World& world, uint32_t hunterId, uint64_t revision);

} // namespace server::api
