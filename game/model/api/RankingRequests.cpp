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

RankingGetRequest::RankingGetRequest(RankingType type) : Request(post("/rankings/", type, "/all/get"), readRanking) {}

HunterFriendsRankingRequest::HunterFriendsRankingRequest(uint32_t hunterId)
    : Request(post("/hunters/", hunterId, "/friends/ranking"), listUnder<Dto::FriendRankingDto>("rankings"))
{
}

RankingRewardListGetRequest::RankingRewardListGetRequest(RankingType type)
    : Request(post("/rankings/", type, "/reward/list/get"), listUnder<Dto::RankingRewardDto>("reward_lists"))
{
}

EquipRecordsAllGetRequest::EquipRecordsAllGetRequest(int hunterId)
    : CheckedRequest(post("/hunters/", hunterId, "/records/equips/all/get"), "hunter_equip_records")
{
}

MonsterRecordsAllGetRequest::MonsterRecordsAllGetRequest(int hunterId)
    : CheckedRequest(post("/hunters/", hunterId, "/records/monsters/all/get"), "hunter_monster_records")
{
}

OtomonRecordsAllGetRequest::OtomonRecordsAllGetRequest(int hunterId, const Dto::OtomonRecordsAllGetRequestDto& page)
    : CheckedRequest(post("/hunters/", hunterId, "/records/pets/all/get").body(page), "hunter_pet_records")
{
}

} // namespace QVN::Model::API
