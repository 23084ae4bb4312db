/*
 * Binds the ranking and record endpoints to their answers. The rankings use readers of their own,
 * which put the result before the lists; the record requests just name the member to deliver and
 * leave the rest to `CheckedRequest`. Apart from the summary cache, which the main ranking fills,
 * nothing is kept here.
 */
#include "game/model/api/RankingRequests.h"

#include "game/model/api/Reply.h"
#include "game/model/caches/HunterLiteDtoCache.h"

namespace QVN::Model::API {
namespace {

void readRanking(Answered<Dto::RankingsDto>& reply, const RankingGetRequest::Completion& done)
{
    auto answer = reply.require();
    auto& top = answer.rankings;
    // Optional in the answer: without it the receiver gets an empty list and the call still counts
    // as a success.
    auto around = answer.rankings_around.value_or(std::vector<Dto::HunterRankingPlaceDto>());
    // Filed before the completion runs, so that a receiver can already look these hunters up. The
    // places around the player are not filed.
    for (const auto& place : top)
        HunterLiteDtoCache::getInstance()->add(place.hunter);
    done(reply.ok(), reply.result(), top, around);
}

} // namespace

RankingGetRequest::RankingGetRequest(RankingType type) : Request(call<EndpointId::RankingsAllGet>(type), readRanking) {}

HunterFriendsRankingRequest::HunterFriendsRankingRequest(uint32_t hunterId)
    : Request(call<EndpointId::HuntersFriendsRanking>(hunterId),
              [](Answered<Dto::HunterFriendsRankingRequestResponseDto>& reply, const Completion& done) {
                  // A separate statement, as `ok` is only meaningful once `require` has run.
                  auto places = reply.require().rankings;
                  done(reply.ok(), reply.result(), places);
              })
{
}

RankingRewardListGetRequest::RankingRewardListGetRequest(RankingType type)
    : Request(call<EndpointId::RankingsRewardListGet>(type),
              [](Answered<Dto::RankingRewardListDto>& reply, const Completion& done) {
                  auto tiers = reply.require().reward_lists;
                  done(reply.ok(), reply.result(), tiers);
              })
{
}

EquipRecordsAllGetRequest::EquipRecordsAllGetRequest(int hunterId)
    : CheckedRequest(call<EndpointId::HuntersRecordsEquipsAllGet>(hunterId),
                     &Dto::EquipRecordsAllGetRequestResponseDto::hunter_equip_records)
{
}

MonsterRecordsAllGetRequest::MonsterRecordsAllGetRequest(int hunterId)
    : CheckedRequest(call<EndpointId::HuntersRecordsMonstersAllGet>(hunterId),
                     &Dto::MonsterRecordsAllGetRequestResponseDto::hunter_monster_records)
{
}

// The only one of the three record requests that sends a body, which selects the page.
OtomonRecordsAllGetRequest::OtomonRecordsAllGetRequest(int hunterId, const Dto::OtomonRecordsAllGetRequestDto& page)
    : CheckedRequest(call<EndpointId::HuntersRecordsPetsAllGet>(hunterId).body(page),
                     &Dto::OtomonRecordsAllGetRequestResponseDto::hunter_pet_records)
{
}

} // namespace QVN::Model::API
