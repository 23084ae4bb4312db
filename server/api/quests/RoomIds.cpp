#include "server/api/quests/RoomIds.h"

#include <algorithm>

namespace server::api {

namespace {

/// A real client opens its room as soon as it has the name; one that only asks must not fill the store.
constexpr size_t kMostUnused = 16;

struct IssuedRooms {
    std::vector<std::string> roomIds; ///< Oldest first.

    void fields(auto& field) { field("room_ids", roomIds); }
};

/// One row, with the id 0, under the hunter to whom the names were issued.
constexpr Table<IssuedRooms> Issued{"issued_rooms"};

} // namespace

void issueRoomId(World& world, uint32_t hunterId, const std::string& roomId)
{
    IssuedRooms issued = world.store.find(Issued, hunterId, 0).value_or(IssuedRooms{});
    issued.roomIds.push_back(roomId);
    if (issued.roomIds.size() > kMostUnused)
        issued.roomIds.erase(issued.roomIds.begin(), issued.roomIds.end() - kMostUnused);
    world.store.put(Issued, hunterId, 0, issued);
}

void claimRoomId(World& world, uint32_t hunterId, const std::string& roomId)
{
    auto issued = world.store.find(Issued, hunterId, 0);
    require(issued && std::erase(issued->roomIds, roomId) > 0, Error::NotYours);
    world.store.put(Issued, hunterId, 0, *issued);
}

} // namespace server::api
