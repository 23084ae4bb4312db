/*
 * Gathers quest rooms page by page into one capped list and signals its changes. A request empties
 * the list and starts at offset 0 unless a fetch is running; every page passes the filter, and the
 * next is asked for until the cap is reached or no more follow. The concrete models differ in the
 * API request they send.
 */
#include "game/features/quest/room/QuestRoomListModels.h"

#include "game/base/Weakly.h"
#include "game/model/api/QuestRequests.h"

namespace QVN::Model {

void BaseQuestRoomListModel::requestUpdateQuestRoom()
{
    clearQuestRoomDto();
    if (!_connecting)
        requestUpdateQuestRoomImpl(MostRooms, 0);
}

void BaseQuestRoomListModel::clearQuestRoomDto()
{
    if (_rooms.empty())
        return;
    _rooms.clear();
    notifyQuestRoomListUpdated();
}

void BaseQuestRoomListModel::pushBackQuestRoomDto(const Rooms& rooms)
{
    if (pushBackQuestRoomDto_nosignal(rooms))
        notifyQuestRoomListUpdated();
}

bool BaseQuestRoomListModel::pushBackQuestRoomDto_nosignal(const Rooms& rooms)
{
    const size_t before = _rooms.size();
    for (const Dto::QuestRoomDto& room : rooms)
        if (_rooms.size() < MostRooms && questRoomFilter(room))
            _rooms.push_back(room);
    return _rooms.size() != before;
}

void BaseQuestRoomListModel::setConnectionState(bool connecting)
{
    // Each further page sets true again without a signal, so listeners see one start and one end
    // per run.
    if (std::exchange(_connecting, connecting) != connecting)
        connectionStateChanged(connecting);
}

void BaseQuestRoomListModel::fetchPage(const API::QuestRoomPageRequest& request, int limit, int offset)
{
    setConnectionState(true);
    const auto onPage = [=, this](Rooms& rooms, bool hasNext) {
        pushBackQuestRoomDto(rooms);
        // Offsets count rows sent, not rooms kept: with a limit of 20, the second page starts at
        // 20 even if 3 matched.
        if (hasNext && _rooms.size() < MostRooms)
            requestUpdateQuestRoomImpl(limit, offset + limit);
        else
            setConnectionState(false);
    };
    const auto onFailure = [this](const Dto::ErrorCodeDto& error) {
        // The flag drops first, so that a handler of failed can request again.
        setConnectionState(false);
        failed(error);
    };
    request.send(limit, offset, weakly(this, onPage), weakly(this, onFailure));
}

void QuestRoomListModel::requestUpdateQuestRoomImpl(int limit, int offset)
{
    fetchPage(API::QuestRoomListRequest(), limit, offset);
}

void QuestFriendRoomListModel::requestUpdateQuestRoomImpl(int limit, int offset)
{
    fetchPage(API::QuestFriendRoomListRequest(), limit, offset);
}

} // namespace QVN::Model
