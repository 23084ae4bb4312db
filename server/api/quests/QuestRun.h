// One hunter's part in one quest. The room opens it, the start request pays for it, the room reports its outcome, and
// the end request collects its rewards. A hunter has one at a time, and each step takes effect once.
#pragma once

#include "game/records/QuestDtos.h"
#include "server/api/World.h"

namespace server::api {

struct QuestRun {
    enum class Stage : uint32_t { Opened, Started, Failed, Cleared, Rewarded };

    std::string roomId;
    uint32_t questType = 0;
    uint32_t questId = 0;
    Stage stage = Stage::Opened;
    std::vector<uint32_t> players; ///< The others.
    std::vector<uint32_t> helpers;
    std::vector<uint32_t> items;
    std::vector<DropDto> drops;
    std::vector<uint32_t> metMissions;
    QuestResultDto result;
    bool openedArea = false;

    void fields(auto& field)
    {
        field("room_id", roomId);
        field("quest_type", questType);
        field("quest_id", questId);
        field("stage", stage);
        field("players", players);
        field("helpers", helpers);
        field("items", items);
        field("drops", drops);
        field("met_missions", metMissions);
        field("result", result);
        field("opened_area", openedArea);
    }
};

/// Opens a run for each of the room's players.
void openRuns(World& world, const RoomInfo& room);

/// Charges the brought-in items and rolls the drops. Refuses a hunter whom the room did not start with. After a
/// continue or an outcome that came first, it only repeats the answer.
QuestGameStartRequestResponseDto startQuest(World& world, uint32_t hunterId, const std::string& roomId);

/// A continue or an outcome that comes before the start request does what the start does first, so that a battle
/// that a slow link overtook is paid all the same, and once.
void payContinue(World& world, uint32_t hunterId, const std::string& roomId);
/// A hunter who never saw the battle gets back what the brought-in items cost, or is never charged for them.
void recordOutcome(World& world, const std::string& roomId, const QuestOutcome& outcome);

/// Refuses a quest that the room has not reported as cleared. Asked again, it repeats the result and pays nothing.
QuestRun claimRewards(World& world, uint32_t hunterId, const std::string& roomId);
/// The game asks for a result only once. When that request is lost, the next home or quest pays what was won.
void claimLeftRewards(World& world, uint32_t hunterId);

} // namespace server::api
