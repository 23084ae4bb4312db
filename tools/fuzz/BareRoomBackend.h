// A game server behind the rooms that takes every ticket, knows no hunter, quest, helper or opponent of the computer's,
// issued no room's name and forgets what it is told. The duel's fuzz target and the switchboard's test each override
// only what they need; it lives in this header alone, as a fuzz target links none of the test support.
#pragma once

#include "server/rooms/RoomBackend.h"

namespace fuzz {

class BareRoomBackend : public server::RoomBackend {
public:
    bool isLoggedIn(int, const std::string&) override { return true; }
    std::optional<server::FighterData> fighter(int) override { return std::nullopt; }
    std::vector<int> offeredHelpers(int, int, int) override { return {}; }
    std::optional<int> computerOpponent(int) override { return std::nullopt; }
    bool claimRoomId(int, const std::string&) override { return false; }
    std::optional<server::QuestPlan> quest(int, int) override { return std::nullopt; }
    bool takeChatLine(int) override { return true; }
    bool questStarted(const server::RoomInfo&) override { return true; }
    bool payContinue(const std::string&, int) override { return false; }
    bool questEnded(const std::string&, const server::QuestOutcome&) override { return true; }
    void duelEnded(const server::DuelOutcome&) override {}
    void duelBegun(const server::DuelOutcome&) override {}
    void settleUnfinishedDuels() override {}
};

} // namespace fuzz
