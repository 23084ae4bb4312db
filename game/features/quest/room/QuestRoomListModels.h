// The open rooms, fetched page by page until enough of them match or none is left.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/base/Signal.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/PageRequestDto.h"
#include "game/records/QuestDtos.h"

namespace QVN::Model {

namespace API {
class QuestRoomPageRequest;
}

class BaseQuestRoomListModel : public QVN::Helper::enable_smartptr_from_this<BaseQuestRoomListModel> {
public:
    using Rooms = std::vector<Dto::QuestRoomDto>;
    /// Shown at most, and so the page asked for: as large as the rooms' rows take.
    static constexpr size_t MostRooms = Dto::QuestRoomPageRequestDto::LargestPage;

    zadurodi::Signal<void(const Rooms&)> roomsUpdated;
    zadurodi::Signal<void(const Dto::ErrorCodeDto&)> failed;
    zadurodi::Signal<void(bool connecting)> connectionStateChanged;

    /// With a quest id, only that quest's rooms are kept.
    explicit BaseQuestRoomListModel(std::optional<unsigned> questId) : _questId(questId) {}
    virtual ~BaseQuestRoomListModel() = default;

    /// Empties the list. A fetch that is under way fills it again; otherwise a new one does.
    void requestUpdateQuestRoom();
    void clearQuestRoomDto();
    void pushBackQuestRoomDto(const Rooms& rooms);
    /// Whether any was kept.
    bool pushBackQuestRoomDto_nosignal(const Rooms& rooms);
    void notifyQuestRoomListUpdated() { roomsUpdated(_rooms); }
    void setConnectionState(bool connecting);

protected:
    virtual void requestUpdateQuestRoomImpl(int limit, int offset) = 0;
    virtual bool questRoomFilter(const Dto::QuestRoomDto& room) const { return !_questId || room.quest_id == _questId; }
    void fetchPage(const API::QuestRoomPageRequest& request, int limit, int offset);

private:
    std::optional<unsigned> _questId;
    Rooms _rooms;
    bool _connecting = false;
};

class QuestRoomListModel : public BaseQuestRoomListModel {
public:
    using BaseQuestRoomListModel::BaseQuestRoomListModel;

private:
    void requestUpdateQuestRoomImpl(int limit, int offset) override;
};

class QuestFriendRoomListModel : public BaseQuestRoomListModel {
public:
    using BaseQuestRoomListModel::BaseQuestRoomListModel;

private:
    void requestUpdateQuestRoomImpl(int limit, int offset) override;
};

} // namespace QVN::Model
