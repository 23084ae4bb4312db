#include "game/model/api/FriendRequests.h"

#include "game/model/api/Reply.h"

namespace QVN::Model::API {
namespace {

void readSearch(Answered<Dto::HunterSearchDto>& reply, const CodeSearchRequest::Completion& done)
{
    auto hunter = reply.get().hunter;
    // A key given as null is nobody, though any value of a key holds an optional.
    if (hunter && reply.givesNull(&Dto::HunterSearchDto::hunter))
        hunter.reset();
    done(reply.result(), hunter);
}

/// "has_next" means another page only as 1.
void readFriendPage(Answered<Dto::HunterPageDto>& reply, const HunterPageRequest::Completion& done)
{
    auto page = reply.evenIfFailed().get();
    bool hasNext = page.has_next == 1;
    done(reply.result(), page.hunters, hasNext);
}

/// Here any count that is not 0 means another page.
void readPartnerPage(Answered<Dto::HunterPageDto>& reply, const HunterPageRequest::Completion& done)
{
    auto page = reply.get();
    bool hasNext = page.has_next != 0;
    done(reply.result(), page.hunters, hasNext);
}

/// A single hunter given for the list is no list.
void readBlocked(Answered<Dto::HunterListDto>& reply, const HunterBlockAllGetRequest::Completion& done)
{
    auto blocked = reply.get();
    if (!reply.givesArray(&Dto::HunterListDto::hunters))
        blocked.hunters.clear();
    done(reply.result(), blocked.hunters);
}

} // namespace

CodeSearchRequest::CodeSearchRequest(const std::string& code)
    : ResultRequest(call<EndpointId::HuntersSearch>(code), readSearch)
{
}

FriendAllGetRequest::FriendAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(call<EndpointId::HuntersFriendsAllGet>(hunterId).body(Dto::FriendPageRequestDto{limit, offset}),
                        readFriendPage)
{
}

FriendRequestReceiveAllGetRequest::FriendRequestReceiveAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(call<EndpointId::HuntersFriendsRequestReceivedAllGet>(hunterId).body(
                            Dto::FriendPageRequestDto{limit, offset}),
                        readFriendPage)
{
}

FriendRequestSentAllGetRequest::FriendRequestSentAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(
          call<EndpointId::HuntersFriendsRequestSentAllGet>(hunterId).body(Dto::FriendPageRequestDto{limit, offset}),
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
    : ResultRequest(call<EndpointId::HuntersFriendsRequestUpdate>(hunterId, otherId)
                        .body(Dto::FriendRequestUpdateRequestDto{answer}))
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
    : HunterPageRequest(
          call<EndpointId::HuntersVezuLogsAllGet>(hunterId).body(Dto::VezuLogPageRequestDto{limit, offset}),
          readPartnerPage)
{
}

} // namespace QVN::Model::API
