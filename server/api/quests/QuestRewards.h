// What a cleared quest brings one hunter.
#pragma once

#include "server/api/quests/Quest.h"
#include "server/api/quests/QuestRun.h"

namespace server::api {

/// Grants everything, and writes it into the run's result.
void grantRewards(World& world, Player& player, const Quest& quest, QuestRun& run);

/// The bonus of a brought-in item, where 0.5 is half as much again; 0 when it was not brought.
float boostOf(World& world, const QuestRun& run, uint32_t itemId);

/// By ascending id.
std::vector<const QuestMissionDto*> missionsOf(World& world, const QuestRun& run);

void addOnce(std::vector<uint32_t>& ids, uint32_t id);

} // namespace server::api
