#pragma once

#include "game/base/Singleton.h"
#include "game/model/caches/CacheSystemV2.h"
#include "game/records/RankingDtos.h"

namespace QVN {

enum class HunterRankingType { TotalPower, Friends, PvP, Level };

struct HunterRankingItemData {
    HunterRankingItemData() = default;
    explicit HunterRankingItemData(const Model::Dto::HunterRankingPlaceDto& place);
    /// Friends are ranked by their total power.
    explicit HunterRankingItemData(const Model::Dto::FriendRankingDto& place);

    uint32_t rank = 0;
    uint32_t score = 0;
    Model::Dto::HunterLiteDto hunter;
};

struct HunterRankingData {
    HunterRankingData() = default;
    /// Takes items, or either kind of row that an item is made from.
    template <class Row>
    explicit HunterRankingData(const std::vector<Row>& top, const std::vector<Row>& around = {})
        : rankings(top.begin(), top.end()), rankingsAround(around.begin(), around.end())
    {
    }

    std::vector<HunterRankingItemData> rankings;
    std::vector<HunterRankingItemData> rankingsAround; ///< The places around the player's.
};

using HunterRankingErrorData = CacheFailure;

class HunterRankingCache
    : public Helper::Singleton<HunterRankingCache>,
      public CacheSystemV2<HunterRankingCache, HunterRankingType, HunterRankingData, HunterRankingErrorData> {
public:
    void load(HunterRankingType kind);
    void loadGlobalRanking(HunterRankingType kind, Model::API::RankingType apiKind);
    void loadFriendRanking(HunterRankingType kind);

    /// Does nothing if that kind is stored.
    void add(HunterRankingType kind, const HunterRankingData& data);
};

} // namespace QVN
