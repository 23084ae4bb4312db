// What a quest's room and a duel's room share: members seated in the lowest free place, the host first, under player
// numbers counted from 1, and the host's leaving. Each kind of room decides what is played in it.
#pragma once

#include "server/rooms/Room.h"
#include "server/rooms/battle/Battle.h"

namespace server::rooms {

class SeatedRoom : public Room {
public:
    bool isFull() const override { return std::ssize(_members) >= _info.maxMembers; }
    bool isAbandoned() const override { return _hostHasLeft; }
    bool hasHunter(int hunterId) const override;
    int admit(int hunterId, const FighterData& data) override;

protected:
    /// `info` has no members yet.
    SeatedRoom(RoomInfo info, RoomServices services, Outlet& outlet);

    /// In the lowest place that is free.
    Hunter& _seat(int player, int hunterId, const FighterData& data);
    Hunter* _member(int player);
    /// To every member whom a player plays.
    void _tell(const GameEvent& event);

    RoomInfo _info;
    RoomServices _services;
    Outlet& _outlet;
    std::vector<Hunter> _members; ///< By place: the host sits at 0.
    bool _hostHasLeft = false;

private:
    int _nextPlayer = 1;
};

} // namespace server::rooms
