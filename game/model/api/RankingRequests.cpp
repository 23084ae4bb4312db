#include "game/model/api/RankingRequests.h"

#include "game/model/api/Reply.h"
#include "game/model/caches/HunterLiteDtoCache.h"

namespace QVN::Model::API {
namespace {

void readRanking(Reply& reply, const RankingGetRequest::Completion& done)
{
    auto top = reply.require<std::vector<Dto::HunterRankingPlaceDto>>("rankings");
    auto around = reply.get<std::vector<Dto::HunterRankingPlaceDto>>("rankings_around");
    for (const auto& place : top)
        HunterLiteDtoCache::getInstance()->add(place.hunter);
    done(reply.ok(), reply.result(), top, around);
}

template <class Entry>
auto listUnder(const char* key)
{
    return [key](Reply& reply, const auto& done) {
        auto list = reply.require<std::vector<Entry>>(key);
        done(reply.ok(), reply.result(), list);
    };
}

} // namespace

RankingGetRequest::RankingGetRequest(RankingType type) : Request(call<EndpointId::RankingsAllGet>(type), readRanking) {}

HunterFriendsRankingRequest::HunterFriendsRankingRequest(uint32_t hunterId)
    : Request(call<EndpointId::HuntersFriendsRanking>(hunterId),
              [](Answered<Dto::HunterFriendsRankingRequestResponseDto>& reply, const Completion& done) {
                  auto places = reply.require().rankings;
                  done(reply.ok(), reply.result(), places);
              })
{
}

RankingRewardListGetRequest::RankingRewardListGetRequest(RankingType type)
    : Request(call<EndpointId::RankingsRewardListGet>(type), listUnder<Dto::RankingRewardDto>("reward_lists"))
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

OtomonRecordsAllGetRequest::OtomonRecordsAllGetRequest(int hunterId, const Dto::OtomonRecordsAllGetRequestDto& page)
    : CheckedRequest(call<EndpointId::HuntersRecordsPetsAllGet>(hunterId).body(page),
                     &Dto::OtomonRecordsAllGetRequestResponseDto::hunter_pet_records)
{
}

} // namespace QVN::Model::API
