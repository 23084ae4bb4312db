#include "game/model/api/PvPRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/Reply.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "game/model/contexts/PvPStateManager.h"

namespace QVN::Model::API {
namespace {

struct HistoryAnswer {
    bool pvp_is_active = false;
    std::vector<Dto::PvPHistoryDto> histories;

    void fields(auto& field)
    {
        field("pvp_is_active", pvp_is_active);
        field("histories", histories);
    }
};

template <class Answer>
Answer requireWithState(Reply& reply)
{
    auto answer = reply.requireWhole<Answer>();
    if (reply.ok())
        PvPStateManager::getInstance()->setEnable(answer.pvp_is_active, context().serverTime);
    return answer;
}

template <class Answer>
void readWithState(Reply& reply, const typename CheckedRequest<Answer>::Completion& done)
{
    auto answer = requireWithState<Answer>(reply);
    done(reply.ok(), answer, reply.result());
}

void readHistory(Reply& reply, const PvPHistoryAllGetRequest::Completion& done)
{
    auto answer = requireWithState<HistoryAnswer>(reply);
    done(reply.ok(), answer.histories, reply.result());
}

void readResult(Reply& reply, const PvPResultRequest::Completion& done)
{
    auto battle = reply.requireWhole<Dto::PvPResultDto>();
    if (reply.ok()) {
        PvPHunterDtoCache::getInstance()->remove(battle.player_1.hunter);
        PvPHunterDtoCache::getInstance()->remove(battle.player_2.hunter);
        HunterRankingCache::getInstance()->remove(HunterRankingType::PvP);
    }
    done(reply.ok(), battle, reply.result());
}

} // namespace

PvPIdgenRequest::PvPIdgenRequest()
    : CheckedRequest(call<EndpointId::PvPIdgen>().body(JsonObject()), readWithState<Dto::PvPIdgenRequestResponseDto>)
{
}

PvPRoomListRequest::PvPRoomListRequest()
    : CheckedRequest(call<EndpointId::PvPMatchingListGet>().body(JsonObject()),
                     readWithState<Dto::PvPRoomListRequestResponseDto>)
{
}

PvPResultRequest::PvPResultRequest(const std::string& roomId, uint32_t hunterId)
    : CheckedRequest(call<EndpointId::PvPGameEnd>(roomId, hunterId).body(JsonObject()), readResult)
{
}

PvPHunterGetRequest::PvPHunterGetRequest(uint32_t hunterId)
    : CheckedRequest(call<EndpointId::PvPHuntersGet>(hunterId).body(JsonObject()), readWhole<Dto::PvPHunterDto>)
{
}

PvPHistoryAllGetRequest::PvPHistoryAllGetRequest(const Dto::PvPHistoryAllGetRequestDto& hunter)
    : CheckedRequest(call<EndpointId::PvPHistoriesAllGet>().body(hunter), readHistory)
{
}

} // namespace QVN::Model::API
