// The steps of matching: leaving an old room, the list of open rooms, joining one of them, creating an own room. Each
// ends in exactly one of its two callbacks and decides nothing further. Four of them start at most once every 3 s; an
// earlier call is not refused but waits on a short-lived worker until its time has come.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/records/PvPDtos.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace QVN::PvP {

/// Who the battle is against, and whether this side hosts it.
struct PvPMatchedOpponent {
    int hunterId = 0;
    bool isHost = false;
};

class PvPMatchingLogic : public Helper::enable_smartptr_from_this<PvPMatchingLogic> {
public:
    using Action = std::function<void()>;
    using Nanoseconds = int64_t;

    /// Real time, and the way a worker waits for it. Tests replace both for a game; the next finds them unset.
    static inline std::function<Nanoseconds()> clock;
    static inline std::function<void(Nanoseconds until)> sleepUntil;
    static constexpr Nanoseconds Interval = 3'000'000'000;

    static std::shared_ptr<PvPMatchingLogic> create();
    virtual ~PvPMatchingLogic() = default;

    /// Empties the room list and leaves any room.
    void initialize(Action ok, Action fail);
    /// Asks the game server for the open rooms.
    void updateRoomList(Action ok, Action fail);
    /// Connects, then tries the rooms of the list in its order until one takes the player.
    void joinRoom(Action ok, Action fail);
    /// Asks the game server for a room id, connects and creates that room.
    void createRoom(Action ok, Action fail);
    void leaveRoom(Action ok, Action fail);
    /// Also while the client is busy.
    void forceLeaveRoom(Action ok, Action fail);
    /// Joins the room, and leaves it again when it is no duel's room.
    void joinRoomByData(const Model::Dto::PvPRoomDto& room, Action ok, Action fail);

    std::vector<Model::Dto::PvPRoomDto> getRoomList() const { return _rooms; }

    /// Hands the opponent and who hosts to the battle, once the room holds both sides; false changes nothing.
    static bool updateGameParameters();
    /// What the last successful updateGameParameters() handed over.
    static const PvPMatchedOpponent& matchedOpponent();

private:
    using Operation = void (PvPMatchingLogic::*)(Action, Action);

    PvPMatchingLogic() = default;

    /// True when the operation may start now. Otherwise the call comes again, on the main thread, at its time.
    bool _throttle(std::atomic<Nanoseconds>& deadline, Operation operation, Action& ok, Action& fail);
    /// Does nothing once the logic is gone, or when the action is empty.
    Action _weakly(Action action);
    void _startJoinRoom(Action ok, Action fail);
    void _joinRoomImpl(size_t index, Action ok, Action fail);

    std::vector<Model::Dto::PvPRoomDto> _rooms;
    bool _roomListBusy = false;
    bool _joinBusy = false;
};

} // namespace QVN::PvP
