#include "game/model/api/QuestRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/Reply.h"
#include "game/records/PageRequestDto.h"

#include <rapidjson/document.h>

namespace QVN::Model::API {
namespace {

void readMapInfo(Reply& reply, const QuestMapInfoRequest::Completion& done)
{
    auto map = reply.requireWhole<Dto::QuestMapInfoDto>();
    done(reply.ok(), reply.result(), map);
}

void readHelpers(Reply& reply, const QuestHelperAllGetRequest::Completion& done)
{
    auto helpers = reply.getWhole<Dto::QuestHelperDto>();
    done(reply.result(), helpers);
}

void readRoomCount(Reply& reply, const QuestGetVezuCountRequest::Completion& done)
{
    auto count = static_cast<int>(reply.require<uint32_t>("vezu_room_count"));
    done(reply.ok(), count, reply.result());
}

void readRooms(Reply& reply, const QuestRoomPageRequest::Completion& done)
{
    auto rooms = reply.getArray<Dto::QuestRoomDto>("quest_rooms");
    const rapidjson::Value* mark = reply.find("has_next");
    bool hasNext = mark && mark->IsInt() && mark->GetInt() == 1;
    done(reply.result(), rooms, hasNext);
}

void readStart(Reply& reply, const QuestGameStartRequest::Completion& done)
{
    auto start = reply.requireWhole<Dto::QuestGameStartRequestResponseDto>();
    done(reply.ok(), reply.result(), start.monsters, start.rewards);
}

void readResult(Reply& reply, const QuestResultRequest::Completion& done)
{
    auto rewards = reply.require<Dto::QuestResultDto>("rewards");
    const rapidjson::Value* reviewAppeal = reply.find("review_appeal");
    done(reply.ok(), reply.result(), rewards, reviewAppeal && reviewAppeal->IsTrue());
}

} // namespace

QuestMapInfoRequest::QuestMapInfoRequest()
    : Request(call<EndpointId::QuestsMapsInfoGet>().body(JsonObject()), readMapInfo)
{
}

QuestHelperAllGetRequest::QuestHelperAllGetRequest(int questId, int questType)
    : ResultRequest(
          call<EndpointId::QuestsHelpersAllGet>().body(JsonObject()
                                                           .add("hunter_id", static_cast<uint32_t>(context().hunterId))
                                                           .add("quest_id", static_cast<uint32_t>(questId))
                                                           .add("quest_type", static_cast<uint32_t>(questType))),
          readHelpers)
{
}

QuestGetVezuCountRequest::QuestGetVezuCountRequest(uint32_t hunterId)
    : CheckedRequest(call<EndpointId::QuestsVezuCount>(hunterId).body(JsonObject()), readRoomCount)
{
}

QuestRoomPageRequest::QuestRoomPageRequest(Endpoint endpoint) : ResultRequest(std::move(endpoint), readRooms) {}

void QuestRoomPageRequest::send(int limit, int offset, const Success& onSuccess, const Failure& onFailure) const
{
    const Dto::PageRequestDto page{static_cast<uint32_t>(limit), static_cast<uint32_t>(offset)};
    sendTo(endpoint().body(page),
           [=](const Dto::ErrorCodeDto& result, std::vector<Dto::QuestRoomDto>& rooms, bool hasNext) {
               if (result.succeeded() && onSuccess)
                   onSuccess(rooms, hasNext);
               else if (!result.succeeded() && onFailure)
                   onFailure(result);
           });
}

QuestRoomListRequest::QuestRoomListRequest() : QuestRoomPageRequest(call<EndpointId::QuestsAllGet>()) {}

QuestFriendRoomListRequest::QuestFriendRoomListRequest() : QuestRoomPageRequest(call<EndpointId::QuestsFriendsAllGet>())
{
}

QuestIdgenRequest::QuestIdgenRequest()
    : ResultRequest(call<EndpointId::QuestsIdgen>().body(
                        JsonObject().add("uiid", QVN::Helper::AccountHelper::getInstance()->getClientHash())),
                    "quest_room_id")
{
}

void QuestIdgenRequest::send(const std::function<void(Dto::QuestIdgenDto)>& onSuccess,
                             const std::function<void(const Dto::ErrorCodeDto&)>& onFailure) const
{
    // A notice that stops the game brings its own dialog, and the caller still hears that there is no room.
    ResultRequest::send(
        [=](const Dto::ErrorCodeDto& result, const std::string& roomId) {
            if (!roomId.empty() && onSuccess)
                onSuccess({roomId});
            else if (roomId.empty() && onFailure)
                onFailure(result.succeeded() ? unknownFailure() : result);
        },
        onFailure);
}

QuestGameStartRequest::QuestGameStartRequest(const std::string& roomId)
    : Request(call<EndpointId::QuestsGameStart>(roomId, context().hunterId).body(JsonObject()), readStart)
{
}

QuestResultRequest::QuestResultRequest(const std::string& uiid, const std::string& roomId, const std::string& hunterId)
    : Request(call<EndpointId::QuestsGameEnd>(roomId, hunterId).body(JsonObject().add("uiid", uiid)), readResult)
{
}

} // namespace QVN::Model::API
