/*
 * Each constructor pairs an endpoint with a reader, and the reader turns the answer record into
 * the arguments of the caller's completion. Three of the five requests go through
 * `requireWithState`, which refreshes the PvP switch before the completion runs.
 */
#include "game/model/api/PvPRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/Reply.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "game/model/contexts/PvPStateManager.h"

namespace QVN::Model::API {
namespace {

template <class Answer>
Answer requireWithState(Answered<Answer>& reply)
{
    // `require` has to come before `ok`: loading the record is what shows whether a required key
    // is missing. An incomplete answer therefore leaves the PvP state as it was.
    auto answer = reply.require();
    if (reply.ok())
        PvPStateManager::getInstance()->setEnable(answer.pvp_is_active, context().serverTime);
    return answer;
}

template <class Answer>
void readWithState(Answered<Answer>& reply, const typename CheckedRequest<Answer>::Completion& done)
{
    auto answer = requireWithState(reply);
    done(reply.ok(), answer, reply.result());
}

void readHistory(Answered<Dto::PvPHistoriesDto>& reply, const PvPHistoryAllGetRequest::Completion& done)
{
    auto answer = requireWithState(reply);
    done(reply.ok(), answer.histories, reply.result());
}

void readResult(Answered<Dto::PvPResultDto>& reply, const PvPResultRequest::Completion& done)
{
    auto battle = reply.require();
    if (reply.ok()) {
        // Dropped before the completion runs, so that a receiver which looks up standings or the
        // ranking does not meet entries from before the battle. A failed or incomplete answer
        // leaves the caches alone.
        PvPHunterDtoCache::getInstance()->remove(battle.player_1.hunter);
        PvPHunterDtoCache::getInstance()->remove(battle.player_2.hunter);
        HunterRankingCache::getInstance()->remove(HunterRankingType::PvP);
    }
    done(reply.ok(), battle, reply.result());
}

} // namespace

PvPIdgenRequest::PvPIdgenRequest()
    : CheckedRequest(call<EndpointId::PvPIdgen>().body(Dto::Nothing()), readWithState<Dto::PvPIdgenRequestResponseDto>)
{
}

PvPRoomListRequest::PvPRoomListRequest()
    : CheckedRequest(call<EndpointId::PvPMatchingListGet>().body(Dto::Nothing()),
                     readWithState<Dto::PvPRoomListRequestResponseDto>)
{
}

PvPResultRequest::PvPResultRequest(const std::string& roomId, uint32_t hunterId)
    : CheckedRequest(call<EndpointId::PvPGameEnd>(roomId, hunterId).body(Dto::Nothing()), readResult)
{
}

PvPHunterGetRequest::PvPHunterGetRequest(uint32_t hunterId)
    : CheckedRequest(call<EndpointId::PvPHuntersGet>(hunterId).body(Dto::Nothing()), readAnswer<Dto::PvPHunterDto>)
{
}

// Only the id is taken over, into a fresh record; an absent one goes out as 0.
PvPHistoryAllGetRequest::PvPHistoryAllGetRequest(const Dto::PvPHistoryAllGetRequestDto& hunter)
    : CheckedRequest(call<EndpointId::PvPHistoriesAllGet>().body(
                         Dto::PvPHistoryAllGetRequestDto{hunter.hunter_id.value_or(0)}), // the game always names one
                     readHistory)
{
}

} // namespace QVN::Model::API
