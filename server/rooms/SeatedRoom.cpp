/*
 * Keeps a room's members in a vector ordered by place, fills gaps as newcomers are admitted, and
 * passes game events through the room's outlet to the members being played.
 */
#include "server/rooms/SeatedRoom.h"

namespace server::rooms {

SeatedRoom::SeatedRoom(RoomInfo info, RoomServices services, Outlet& outlet)
    : _info(std::move(info)), _services(services), _outlet(outlet)
{
}

bool SeatedRoom::hasHunter(int hunterId) const
{
    return std::ranges::find(_members, hunterId, &Hunter::hunterId) != _members.end();
}

int SeatedRoom::admit(int hunterId, const FighterData& data)
{
    _seat(_nextPlayer, hunterId, data);
    return _nextPlayer++;
}

Hunter& SeatedRoom::_seat(int player, int hunterId, const FighterData& data)
{
    int slot = 0;
    // Members are sorted by place, so the first index that differs from its member's place is the
    // lowest gap: with 0, 1 and 3 taken it stops at 2, and inserting there keeps the order.
    while (slot < std::ssize(_members) && _members[slot].slot == slot)
        ++slot;
    return *_members.emplace(_members.begin() + slot, player, slot, hunterId, data);
}

Hunter* SeatedRoom::_member(int player)
{
    const auto found = std::ranges::find(_members, player, &Hunter::player);
    return found == _members.end() ? nullptr : &*found;
}

void SeatedRoom::_tell(const GameEvent& event)
{
    for (const Hunter& hunter : _members) {
        if (hunter.isPlaying())
            _outlet.send(hunter.player, event);
    }
}

} // namespace server::rooms
