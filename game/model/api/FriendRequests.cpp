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

Endpoint friendPage(uint32_t hunterId, const char* list, uint32_t limit, uint32_t offset)
{
    return post("/hunters/", hunterId, "/friends/", list).body(Dto::PageRequestDto{limit, offset});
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

std::string joinIds(const std::vector<uint32_t>& ids)
{
    std::string text;
    for (const uint32_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

} // namespace

CodeSearchRequest::CodeSearchRequest(const std::string& code)
    : ResultRequest(post("/hunters/", pathSegment(code), "/search"), readSearch)
{
}

FriendAllGetRequest::FriendAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(friendPage(hunterId, "all/get", limit, offset), readFriendPage)
{
}

FriendRequestReceiveAllGetRequest::FriendRequestReceiveAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(friendPage(hunterId, "request/received/all/get", limit, offset), readFriendPage)
{
}

FriendRequestSentAllGetRequest::FriendRequestSentAllGetRequest(uint32_t hunterId, uint32_t limit, uint32_t offset)
    : HunterPageRequest(friendPage(hunterId, "request/sent/all/get", limit, offset), readFriendPage)
{
}

FriendRemoveRequest::FriendRemoveRequest(uint32_t hunterId, uint32_t friendId)
    : ResultRequest(post("/hunters/", hunterId, "/friends/", friendId, "/delete"))
{
}

FriendRequestCreateRequest::FriendRequestCreateRequest(uint32_t hunterId, const std::vector<uint32_t>& targetIds)
    : ResultRequest(post("/hunters/", hunterId, "/friends/", joinIds(targetIds), "/request/create"))
{
}

FriendRequestUpdateRequest::FriendRequestUpdateRequest(uint32_t hunterId, FriendUpdateType answer, uint32_t otherId)
    : ResultRequest(
          post("/hunters/", hunterId, "/friends/", otherId, "/request/update").body(JsonObject().add("state", answer)))
{
}

HunterBlockAllGetRequest::HunterBlockAllGetRequest(uint32_t hunterId)
    : ResultRequest(post("/hunters/", hunterId, "/blocks/all/get"), readBlocked)
{
}

HunterBlockRegisterRequest::HunterBlockRegisterRequest(uint32_t hunterId, uint32_t targetId)
    : ResultRequest(post("/hunters/", hunterId, "/blocks/", targetId, "/register"))
{
}

HunterBlockRemoveRequest::HunterBlockRemoveRequest(uint32_t hunterId, uint32_t targetId)
    : ResultRequest(post("/hunters/", hunterId, "/blocks/", targetId, "/remove"))
{
}

HunterVezuLogAllGetRequest::HunterVezuLogAllGetRequest(uint32_t hunterId, uint32_t offset, uint32_t limit)
    : HunterPageRequest(post("/hunters/", hunterId, "/vezu/logs/all/get").body(Dto::PageRequestDto{limit, offset}),
                        "hunters", "has_next")
{
}

} // namespace QVN::Model::API
