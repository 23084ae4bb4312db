#include "game/model/api/FriendRequests.h"

#include "game/model/api/Reply.h"
#include "game/records/PageRequestDto.h"

#include <rapidjson/document.h>

namespace QVN::Model::API {
namespace {

void readSearch(Reply& reply, const CodeSearchRequest::Completion& done)
{
    auto hunter = reply.get<std::optional<Dto::HunterLiteDto>>("hunter");
    if (hunter && reply.find("hunter")->IsNull())
        hunter.reset();
    done(reply.result(), hunter);
}

void readFriendPage(Reply& reply, const HunterPageRequest::Completion& done)
{
    auto hunters = reply.evenIfFailed().get<std::vector<Dto::HunterLiteDto>>("hunters");
    bool hasNext = reply.get<uint32_t>("has_next") == 1;
    done(reply.result(), hunters, hasNext);
}

void readBlocked(Reply& reply, const HunterBlockAllGetRequest::Completion& done)
{
    auto hunters = reply.getArray<Dto::HunterLiteDto>("hunters");
    done(reply.result(), hunters);
}

} // namespace

CodeSearchRequest::CodeSearchRequest(const std::string& code)
    : ResultRequest(call<EndpointId::HuntersSearch>(code), readSearch)
{
}

FriendAllGetRequest::FriendAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(call<EndpointId::HuntersFriendsAllGet>(hunterId).body(Dto::PageRequestDto{limit, offset}),
                        readFriendPage)
{
}

FriendRequestReceiveAllGetRequest::FriendRequestReceiveAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(
          call<EndpointId::HuntersFriendsRequestReceivedAllGet>(hunterId).body(Dto::PageRequestDto{limit, offset}),
          readFriendPage)
{
}

FriendRequestSentAllGetRequest::FriendRequestSentAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(
          call<EndpointId::HuntersFriendsRequestSentAllGet>(hunterId).body(Dto::PageRequestDto{limit, offset}),
          readFriendPage)
{
}

FriendRemoveRequest::FriendRemoveRequest(uint32_t hunterId, uint32_t friendId)
    : ResultRequest(call<EndpointId::HuntersFriendsDelete>(hunterId, friendId))
{
}

FriendRequestCreateRequest::FriendRequestCreateRequest(uint32_t hunterId, const std::vector<uint32_t>& targetIds)
    : ResultRequest(call<EndpointId::HuntersFriendsRequestCreate>(hunterId, targetIds))
{
}

FriendRequestUpdateRequest::FriendRequestUpdateRequest(uint32_t hunterId, FriendUpdateType answer, uint32_t otherId)
    : ResultRequest(
          call<EndpointId::HuntersFriendsRequestUpdate>(hunterId, otherId).body(JsonObject().add("state", answer)))
{
}

HunterBlockAllGetRequest::HunterBlockAllGetRequest(uint32_t hunterId)
    : ResultRequest(call<EndpointId::HuntersBlocksAllGet>(hunterId), readBlocked)
{
}

HunterBlockRegisterRequest::HunterBlockRegisterRequest(uint32_t hunterId, uint32_t targetId)
    : ResultRequest(call<EndpointId::HuntersBlocksRegister>(hunterId, targetId))
{
}

HunterBlockRemoveRequest::HunterBlockRemoveRequest(uint32_t hunterId, uint32_t targetId)
    : ResultRequest(call<EndpointId::HuntersBlocksRemove>(hunterId, targetId))
{
}

HunterVezuLogAllGetRequest::HunterVezuLogAllGetRequest(uint32_t hunterId, uint32_t offset, uint32_t limit)
    : HunterPageRequest(call<EndpointId::HuntersVezuLogsAllGet>(hunterId).body(Dto::PageRequestDto{limit, offset}),
                        "hunters", "has_next")
{
}

} // namespace QVN::Model::API
