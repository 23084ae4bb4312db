// The game server's side of the room service. Each call is one transaction; a refusal answers no.
#pragma once

#include "server/rooms/RoomBackend.h"

namespace server::api {

class GameApi;

// Keeps no state of its own between calls, so whatever must last lies in the store behind the
// GameApi. Where a method returns bool, false covers a refusal as well as a failure, and the room
// cannot tell which it was.
class RoomLink final : public RoomBackend {
public:
    explicit RoomLink(GameApi& api) : _api(api) {}

    bool isLoggedIn(int hunterId, const std::string& ticket) override;
    std::optional<FighterData> fighter(int hunterId) override;
    std::vector<int> offeredHelpers(int hunterId, int questType, int questId) override;
    std::optional<int> computerOpponent(int hunterId) override;
    bool claimRoomId(int hunterId, const std::string& roomId) override;
    std::optional<QuestPlan> quest(int questType, int questId) override;
    bool takeChatLine(int hunterId) override;
    bool questStarted(const RoomInfo& room) override;
    bool payContinue(const std::string& roomId, int hunterId) override;
    bool questEnded(const std::string& roomId, const QuestOutcome& outcome) override;
    void duelEnded(const DuelOutcome& outcome) override;
    void duelBegun(const DuelOutcome& round) override;
    void settleUnfinishedDuels() override;

private:
    // Not owned: the GameApi must outlive this link and every call that the rooms make through it.
    GameApi& _api;
};

} // namespace server::api
