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

QuestMapInfoRequest::QuestMapInfoRequest() : Request(post("/quests/maps/info/get").body(JsonObject()), readMapInfo) {}

QuestHelperAllGetRequest::QuestHelperAllGetRequest(int questId, int questType)
    : ResultRequest(post("/quests/helpers/all/get")
                        .body(JsonObject()
                                  .add("hunter_id", static_cast<uint32_t>(context().hunterId))
                                  .add("quest_id", static_cast<uint32_t>(questId))
                                  .add("quest_type", static_cast<uint32_t>(questType))),
                    readHelpers)
{
}

QuestGetVezuCountRequest::QuestGetVezuCountRequest(uint32_t hunterId)
    : CheckedRequest(post("/quests/vezu/", hunterId, "/count").body(JsonObject()), readRoomCount)
{
}

QuestRoomPageRequest::QuestRoomPageRequest(const char* path) : ResultRequest(post(path), readRooms) {}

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

QuestRoomListRequest::QuestRoomListRequest() : QuestRoomPageRequest("/quests/all/get") {}

QuestFriendRoomListRequest::QuestFriendRoomListRequest() : QuestRoomPageRequest("/quests/friends/all/get") {}

QuestIdgenRequest::QuestIdgenRequest()
    : ResultRequest(post("/quests/idgen")
                        .body(JsonObject().add("uiid", QVN::Helper::AccountHelper::getInstance()->getClientHash())),
                    "quest_room_id")
{
}

void QuestIdgenRequest::send(const std::function<void(Dto::QuestIdgenDto)>& onSuccess,
                             const std::function<void(const Dto::ErrorCodeDto&)>& onFailure) const
{
    ResultRequest::send([=](const Dto::ErrorCodeDto& result, const std::string& roomId) {
        if (!roomId.empty() && onSuccess)
            onSuccess({roomId});
        else if (roomId.empty() && onFailure)
            onFailure(result.succeeded() ? unknownFailure() : result);
    });
}

QuestGameStartRequest::QuestGameStartRequest(const std::string& roomId)
    : Request(post("/quests/", pathSegment(roomId), "/game/", context().hunterId, "/start").body(JsonObject()),
              readStart)
{
}

QuestResultRequest::QuestResultRequest(const std::string& uiid, const std::string& roomId, const std::string& hunterId)
    : Request(post("/quests/", pathSegment(roomId), "/game/", hunterId, "/end").body(JsonObject().add("uiid", uiid)),
              readResult)
{
}

} // namespace QVN::Model::API
