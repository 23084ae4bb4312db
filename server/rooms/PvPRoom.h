// A one-against-one room: the host waits, a guest or, after a while alone, a computer opponent takes the other seat,
// and when both are ready the duel starts. Matching clients rely on its orders, see docs/rooms.md.
#pragma once

#include "server/rooms/SeatedRoom.h"
#include "server/rooms/battle/Duel.h"

#include <set>

namespace server::rooms {

class PvPRoom final : public SeatedRoom {
public:
    /// Seconds that a host waits alone before the room seats a computer opponent.
    static constexpr float kComputerAfterSeconds = 15;
    /// Seconds that the computer opponent takes to answer a ready.
    static constexpr float kComputerReadySeconds = 1;

    /// The first to be admitted is the host. `info` has no members yet.
    PvPRoom(RoomInfo info, RoomServices services, Outlet& outlet, uint32_t seed);

    RoomInfo info() const override;
    std::vector<Receive::HunterState> party() const override;

    bool isOpen() const override { return !_started && !_hostHasLeft; }

    int admit(int hunterId, const FighterData& data) override;
    void leave(int player) override;
    void handle(int player, const Operation& operation) override;
    void update(float dt) override;

private:
    void _seatComputer();
    void _setReady(int player, int readyType);
    void _startIfAllReady();
    Hunter* _computer();
    bool _isBetweenDuels() const { return !_started || (_duel && _duel->isSettled()); }

    /// The players who are ready for the next duel.
    std::set<int> _ready;
    bool _started = false;
    float _aloneSeconds = 0;
    std::optional<float> _computerReadyIn;
    Dice _seeds;
    /// The present duel, or the last one while the players look at its result.
    std::optional<Duel> _duel;
    int _rounds = 0;
};

} // namespace server::rooms
