/*
 * Builds the quest calls and unpacks their answers into the arguments each caller expects. Most
 * requests fix their endpoint and body on construction, including ids taken from the global
 * context or the account helper. The room lists instead build a body at each `send`, and the room
 * id request judges success by the id itself. Readers that use `require` report a missing key
 * through their flag, while those that use `get` let it keep its default.
 */
#include "game/model/api/QuestRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/Reply.h"
#include "game/records/PageRequestDto.h"

namespace QVN::Model::API {
namespace {

void readMapInfo(Answered<Dto::QuestMapInfoDto>& reply, const QuestMapInfoRequest::Completion& done)
{
    // Loaded before `ok` is asked, since `ok` also covers the keys that this load finds missing.
    auto map = reply.require();
    done(reply.ok(), reply.result(), map);
}

void readRoomCount(Answered<Dto::QuestRoomCountDto>& reply, const QuestGetVezuCountRequest::Completion& done)
{
    // If the count is missing, the flag is false and the number is merely the record's default, so
    // receivers must look at the flag first.
    auto count = static_cast<int>(reply.require().vezu_room_count);
    done(reply.ok(), count, reply.result());
}

void readRooms(Answered<Dto::QuestRoomsDto>& reply, const QuestRoomPageRequest::Completion& done)
{
    // `get` rather than `require`: a successful answer without rooms is an empty page, not a
    // failure.
    auto page = reply.get();
    // Unlike most lists, a single room is no page of rooms, and only the whole number 1 says that another follows.
    if (!reply.givesArray(&Dto::QuestRoomsDto::quest_rooms))
        page.quest_rooms.clear();
    bool hasNext = page.has_next == 1;
    done(reply.result(), page.quest_rooms, hasNext);
}

void readStart(Answered<Dto::QuestGameStartRequestResponseDto>& reply, const QuestGameStartRequest::Completion& done)
{
    auto start = reply.require();
    // The flag can be false while the result says success, namely when a required key did not
    // load. The flag decides whether the lists can be used.
    done(reply.ok(), reply.result(), start.monsters, start.rewards);
}

void readResult(Answered<Dto::QuestGameEndDto>& reply, const QuestResultRequest::Completion& done)
{
    auto answer = reply.require();
    // The appeal is optional: its absence means no prompt and does not make the call a failure.
    done(reply.ok(), reply.result(), answer.rewards, answer.review_appeal.value_or(false));
}

} // namespace

QuestMapInfoRequest::QuestMapInfoRequest()
    : Request(call<EndpointId::QuestsMapsInfoGet>().body(Dto::Nothing()), readMapInfo)
{
}

// The hunter is the one in the global context at construction, so a request kept across a change
// of hunter would still name the earlier one.
QuestHelperAllGetRequest::QuestHelperAllGetRequest(int questId, int questType)
    : ResultRequest(call<EndpointId::QuestsHelpersAllGet>().body(Dto::QuestHelperAllGetRequestDto{
                        static_cast<uint32_t>(context().hunterId), static_cast<uint32_t>(questId),
                        static_cast<uint32_t>(questType)}),
                    [](Answered<Dto::QuestHelperDto>& reply, const Completion& done) {
                        auto helpers = reply.get();
                        done(reply.result(), helpers);
                    })
{
}

QuestGetVezuCountRequest::QuestGetVezuCountRequest(uint32_t hunterId)
    : CheckedRequest(call<EndpointId::QuestsVezuCount>(hunterId).body(Dto::Nothing()), readRoomCount)
{
}

// The lambda keeps the typed endpoint and hides its type behind `_page`, so that `send`, which is
// no template, can attach a page. The template is defined in this source, which is enough because
// both lists that use it are constructed here.
template <EndpointId kEndpoint>
QuestRoomPageRequest::QuestRoomPageRequest(DeclaredEndpoint<kEndpoint> endpoint)
    : ResultRequest(endpoint, readRooms),
      _page([endpoint](const Dto::QuestRoomPageRequestDto& page) { return endpoint.body(page).endpoint(); })
{
}

void QuestRoomPageRequest::send(int limit, int offset, const Success& onSuccess, const Failure& onFailure) const
{
    const Dto::QuestRoomPageRequestDto page{static_cast<uint32_t>(limit), static_cast<uint32_t>(offset)};
    // `sendTo` takes the endpoint made for this page, so one request object can fetch page after
    // page. The callbacks are captured by value because the reply comes after `send` has returned.
    sendTo(_page(page), [=](const Dto::ErrorCodeDto& result, std::vector<Dto::QuestRoomDto>& rooms, bool hasNext) {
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
                        Dto::ClientHashDto{QVN::Helper::AccountHelper::getInstance()->getClientHash()}),
                    &Dto::QuestIdgenDto::quest_room_id)
{
}

void QuestIdgenRequest::send(const std::function<void(Dto::QuestIdgenDto)>& onSuccess,
                             const std::function<void(const Dto::ErrorCodeDto&)>& onFailure) const
{
    // A notice that stops the game brings its own dialog, and the caller still hears that there is no room.
    ResultRequest::send(
        [=](const Dto::ErrorCodeDto& result, const std::string& roomId) {
            // The id decides, not the result. A successful result with an empty id would tell
            // `onFailure` of a success, so `unknownFailure` takes its place.
            if (!roomId.empty() && onSuccess)
                onSuccess({roomId});
            else if (roomId.empty() && onFailure)
                onFailure(result.succeeded() ? unknownFailure() : result);
        },
        onFailure);
}

// The room comes from the caller but the hunter from the global context, whereas the result
// request below is given both.
QuestGameStartRequest::QuestGameStartRequest(const std::string& roomId)
    : Request(call<EndpointId::QuestsGameStart>(roomId, context().hunterId).body(Dto::Nothing()), readStart)
{
}

// The `uiid` travels in the same record that carries the client hash when a room id is requested.
QuestResultRequest::QuestResultRequest(const std::string& uiid, const std::string& roomId, const std::string& hunterId)
    : Request(call<EndpointId::QuestsGameEnd>(roomId, hunterId).body(Dto::ClientHashDto{uiid}), readResult)
{
}

} // namespace QVN::Model::API
