// A quest's road, from the map and the room lists to its start and its result.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/PageRequestDto.h"
#include "game/records/QuestDtos.h"
#include "game/records/QuestResultDto.h"

namespace QVN::Model::API {

struct QuestMapInfoRequest : Request<bool, const Dto::ErrorCodeDto&, Dto::QuestMapInfoDto&> {
    QuestMapInfoRequest();
};

struct QuestHelperAllGetRequest : ResultRequest<Dto::QuestHelperDto> {
    QuestHelperAllGetRequest(int questId, int questType);
};

/// The number of co-op rooms that the hunter can join.
struct QuestGetVezuCountRequest : CheckedRequest<int> {
    explicit QuestGetVezuCountRequest(uint32_t hunterId);
};

/// What the two room lists share. The flag tells whether another page follows.
class QuestRoomPageRequest : public ResultRequest<std::vector<Dto::QuestRoomDto>, bool> {
public:
    using Success = std::function<void(std::vector<Dto::QuestRoomDto>& rooms, bool hasNext)>;
    using Failure = std::function<void(const Dto::ErrorCodeDto&)>;

    void send(int limit, int offset, const Success& onSuccess, const Failure& onFailure) const;

protected:
    template <EndpointId kEndpoint>
    explicit QuestRoomPageRequest(DeclaredEndpoint<kEndpoint> endpoint);

private:
    /// The row's endpoint with a page as its body.
    std::function<Endpoint(const Dto::QuestRoomPageRequestDto&)> _page;
};

struct QuestRoomListRequest : QuestRoomPageRequest {
    QuestRoomListRequest();
};

struct QuestFriendRoomListRequest : QuestRoomPageRequest {
    QuestFriendRoomListRequest();
};

/// Asks for the id of a new room. An answer without one is a failure, and so is an app-wide notice.
struct QuestIdgenRequest : ResultRequest<std::string> {
    QuestIdgenRequest();

    void send(const std::function<void(Dto::QuestIdgenDto)>& onSuccess,
              const std::function<void(const Dto::ErrorCodeDto&)>& onFailure) const;
};

struct QuestGameStartRequest
    : Request<bool, const Dto::ErrorCodeDto&, std::vector<Dto::AdventMonsterDto>&, std::vector<Dto::DropDto>&> {
    explicit QuestGameStartRequest(const std::string& roomId);
};

/// The last flag asks for the store-review prompt.
struct QuestResultRequest : Request<bool, const Dto::ErrorCodeDto&, Dto::QuestResultDto&, bool> {
    QuestResultRequest(const std::string& uiid, const std::string& roomId, const std::string& hunterId);
};

} // namespace QVN::Model::API
