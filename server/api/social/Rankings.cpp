#include "server/api/social/Rankings.h"

#include "server/api/Call.h"
#include "server/api/Paging.h"
#include "server/api/social/Guild.h"

namespace server::api {

namespace {

struct RewardTier : RankingRewardDto {
    uint32_t id = 0;
    RankingType ranking_type{};
    uint32_t rank_from = 0, rank_to = 0; ///< The places that it pays, both included.

    void fields(auto& field)
    {
        RankingRewardDto::fields(field);
        field("id", id);
        field("ranking_type", ranking_type);
        field("rank_from", rank_from);
        field("rank_to", rank_to);
    }
};

/// The last season whose rewards a ranking has paid.
struct PaidSeason {
    uint32_t season = 0;

    void fields(auto& field) { field("season", season); }
};

constexpr Master<RewardTier> RewardTiers{"ranking_rewards"};
constexpr Table<PaidSeason> PaidSeasons{"ranking_seasons"}; ///< Owned by Nobody, by ranking type.
constexpr uint32_t SeasonSeconds = 7 * 24 * 60 * 60;
constexpr Paging Top{.limit = 100};
constexpr size_t PlacesOnEachSide = 5;

uint32_t scoreOf(const HunterLiteDto& hunter, RankingType type)
{
    switch (type) {
    case RankingType::TotalPower: return hunter.total_power;
    case RankingType::PvP: return static_cast<uint32_t>(std::max(hunter.pvp_score.value_or(0), 0));
    case RankingType::Level: return hunter.level;
    }
    throw Refusal(Error::NotFound);
}

/// Equal scores share a rank. The computer's hunters take no place: players compete with players, and the rewards
/// go to the places that players hold.
std::vector<HunterRankingPlaceDto> rank(std::vector<HunterLiteDto> hunters, RankingType type)
{
    std::vector<HunterRankingPlaceDto> places;
    for (HunterLiteDto& hunter : hunters) {
        if (hunter.id <= LastComputerHunterId)
            continue;
        if (const uint32_t score = scoreOf(hunter, type))
            places.push_back({.score = score, .hunter = std::move(hunter)});
    }
    std::ranges::stable_sort(places, std::greater(), &HunterRankingPlaceDto::score);
    for (uint32_t index = 1; index < places.size(); ++index) {
        places[index].rank_uniq = index + 1;
        places[index].rank = places[index].score == places[index - 1].score ? places[index - 1].rank : index + 1;
    }
    return places;
}

const HunterRankingPlaceDto* placeOf(const std::vector<HunterRankingPlaceDto>& places, uint32_t hunterId)
{
    const auto found = std::ranges::find(places, hunterId, [](const auto& place) { return place.hunter.id; });
    return found != places.end() ? &*found : nullptr;
}

RankingsDto getRanking(Call& call)
{
    const auto places = rank(call.summaries(), RankingType{call.number()});
    RankingsDto ranking{Top.cut(places).rows};
    if (const auto* own = placeOf(places, call.callerId)) {
        const size_t index = own->rank_uniq - 1;
        const size_t above = std::min(index, PlacesOnEachSide);
        ranking.rankings_around = Paging{index - above, above + 1 + PlacesOnEachSide}.cut(places).rows;
    }
    return ranking;
}

RankingRewardListDto listRewards(Call& call)
{
    std::vector<RankingRewardDto> tiers;
    for (const auto& [id, tier] : call.masters.rows(RewardTiers)) {
        if (tier.ranking_type == RankingType{call.number()})
            tiers.push_back(tier);
    }
    return {tiers};
}

} // namespace

std::optional<int32_t> rankOf(World& world, RankingType type, uint32_t hunterId)
{
    const auto places = rank(world.summaries(), type);
    const auto* place = placeOf(places, hunterId);
    return place ? std::optional<int32_t>(place->rank) : std::nullopt;
}

void payRankingRewards(World& world, RankingType type)
{
    const uint32_t season = world.now / SeasonSeconds;
    const auto paid = world.store.find(PaidSeasons, Nobody, static_cast<uint32_t>(type));
    if (paid && paid->season >= season)
        return;
    world.store.put(PaidSeasons, Nobody, static_cast<uint32_t>(type), PaidSeason{season});
    // The season in which the ranking was first asked for has begun without it: nothing is owed for it.
    if (!paid)
        return;
    for (const HunterRankingPlaceDto& place : rank(world.summaries(), type)) {
        for (const auto& [id, tier] : world.masters.rows(RewardTiers)) {
            if (tier.ranking_type != type || place.rank < tier.rank_from || place.rank > tier.rank_to)
                continue;
            for (const RankingRewardItemDto& reward : tier.rewards)
                world.player(place.hunter.id).present(reward.inventory, "ランキング報酬（" + tier.title + "）");
        }
    }
}

std::vector<GuildScore> guildRanking(World& world)
{
    std::map<uint32_t, uint64_t> sums;
    for (const HunterLiteDto& hunter : world.summaries())
        sums[hunter.guild_id] += scoreOf(hunter, RankingType::PvP);

    std::vector<GuildScore> ranking;
    for (const GuildDto& guild : world.store.all(table::Guilds, Nobody)) {
        if (sums[guild.id] != 0)
            ranking.push_back({guild.name, sums[guild.id]});
    }
    std::ranges::stable_sort(ranking, std::greater(), &GuildScore::score);
    return Top.cut(std::move(ranking)).rows;
}

void addRankingEndpoints(Router& router)
{
    router.add<EndpointId::RankingsAllGet>(getRanking);
    router.add<EndpointId::RankingsRewardListGet>(listRewards);
}

} // namespace server::api
