// Rankings with their rewards, and the encyclopedia's records.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/RankingDtos.h"

namespace QVN::Model::API {

/// Gives the top places, whose hunters it files in the summary cache, and the places around the player.
struct RankingGetRequest : Request<bool, const Dto::ErrorCodeDto&, std::vector<Dto::HunterRankingPlaceDto>&,
                                   std::vector<Dto::HunterRankingPlaceDto>&> {
    explicit RankingGetRequest(RankingType type);
};

struct HunterFriendsRankingRequest : Request<bool, const Dto::ErrorCodeDto&, std::vector<Dto::FriendRankingDto>&> {
    explicit HunterFriendsRankingRequest(uint32_t hunterId);
};

struct RankingRewardListGetRequest : Request<bool, const Dto::ErrorCodeDto&, std::vector<Dto::RankingRewardDto>&> {
    explicit RankingRewardListGetRequest(RankingType type);
};

struct EquipRecordsAllGetRequest : CheckedRequest<std::vector<Dto::EquipRecordsDto>> {
    explicit EquipRecordsAllGetRequest(int hunterId);
};

struct MonsterRecordsAllGetRequest : CheckedRequest<std::vector<Dto::MonsterRecordsDto>> {
    explicit MonsterRecordsAllGetRequest(int hunterId);
};

struct OtomonRecordsAllGetRequest : CheckedRequest<std::vector<Dto::OtomonRecordsDto>> {
    OtomonRecordsAllGetRequest(int hunterId, const Dto::OtomonRecordsAllGetRequestDto& page);
};

} // namespace QVN::Model::API
