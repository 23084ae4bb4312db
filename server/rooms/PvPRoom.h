// A one-against-one room: the host waits, a guest or, after a while alone, a computer opponent takes the other seat,
// and when both are ready the duel starts. Matching clients rely on its orders, see docs/rooms.md.
#pragma once

#include "server/rooms/Room.h"
#include "server/rooms/battle/Duel.h"

namespace server::rooms {

class PvPRoom final : public Room {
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
    bool isFull() const override { return std::ssize(_members) >= QVN::Photon::kPvPRoomSize; }
    bool isAbandoned() const override { return _hostHasLeft; }
    bool hasHunter(int hunterId) const override;

    int admit(int hunterId, const FighterData& data) override;
    void leave(int player) override;
    void handle(int player, const Operation& operation) override;
    void update(float dt) override;

private:
    struct Seat {
        Hunter hunter;
        bool ready = false;
    };

    void _seat(int player, int hunterId, const FighterData& data);
    void _seatComputer();
    void _setReady(int player, int readyType);
    void _startIfAllReady();
    Seat* _seatOf(int player);
    Seat* _computer();
    void _tell(const GameEvent& event);
    bool _isBetweenDuels() const { return !_started || (_duel && _duel->phase() == Duel::Phase::Over); }

    RoomInfo _info;
    RoomServices _services;
    Outlet& _outlet;

    std::vector<Seat> _members; ///< By slot: the host sits at 0.
    int _nextPlayer = 1;
    bool _hostHasLeft = false;
    bool _started = false;
    float _aloneSeconds = 0;
    std::optional<float> _computerReadyIn;
    Dice _seeds;
    /// The present duel, or the last one while the players look at its result.
    std::optional<Duel> _duel;
    int _rounds = 0;
};

} // namespace server::rooms
