/*
 * Answers ranking requests, pays the rewards of a season and lists the best guilds. Hunters'
 * rankings are read from a view of the standings, where an Order picks the ranking and a key holds
 * score and id. placesFrom() turns a stretch of keys into places with ranks, and both the shown
 * ranking and the payment use it, so hunters are paid by the ranks that the list would show. Guild
 * scores come from guildStandings instead.
 */
#include "server/api/social/Rankings.h"

#include "server/api/Call.h"
#include "server/api/Paging.h"

namespace server::api {

namespace {

// Extends the reward that clients see with the server's own columns. listRewards() copies only the
// base part into its answer, so id, type and places are not sent.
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
    // The time divided by SeasonSeconds, not a running count of payments.
    uint32_t season = 0;

    void fields(auto& field) { field("season", season); }
};

constexpr Master<RewardTier> RewardTiers{"ranking_rewards"};
constexpr Table<PaidSeason> PaidSeasons{"ranking_seasons"}; ///< Owned by Nobody, by ranking type.
// One week, 604800 seconds. Changing it renumbers the seasons, and the stored numbers of paid ones
// would no longer compare rightly.
constexpr uint32_t SeasonSeconds = 7 * 24 * 60 * 60;
// Serves as the length of the shown list, the page size of the payment and the cap of the guild
// ranking.
constexpr Paging Top{.limit = 100};
constexpr size_t PlacesOnEachSide = 5;

Order orderOf(RankingType type)
{
    switch (type) {
    case RankingType::TotalPower: return Order::Power;
    case RankingType::PvP: return Order::PvP;
    case RankingType::Level: return Order::Level;
    }
    // The type may come straight from a path, so a number that is no ranking gets here and is
    // refused.
    throw Refusal(Error::NotFound);
}

/// Equal scores share a rank: one more than the places of higher scores.
uint32_t rankOfScore(const Standings::View& kept, Order ranking, uint32_t score)
{
    // Id 0 puts the key ahead of every hunter with that score, so its position counts the higher
    // scores alone. Of 900, 800, 800 and 700, both 800s have position 1 and rank 2, and 700 has
    // rank 4.
    return static_cast<uint32_t>(kept.position(ranking, rankingKey(score, 0)) + 1);
}

/// At most `count` places from the one at `first` on, counted from 0.
std::vector<HunterRankingPlaceDto> placesFrom(World& world, const Standings::View& kept, Order ranking, size_t first,
                                              size_t count)
{
    std::vector<HunterRankingPlaceDto> places;
    const auto start = kept.at(ranking, first);
    // A start beyond the last place gives an empty list, which also ends the walk in
    // payRankingRewards().
    if (!start)
        return places;
    for (const StandingKey key : kept.from(ranking, *start, count)) {
        // Stands in for a hunter whose summary is not found: the place stays, with nothing but the
        // id filled in.
        HunterLiteDto gone;
        gone.id = idOf(key);
        HunterRankingPlaceDto place{.score = scoreOf(key), .hunter = world.findSummary(idOf(key)).value_or(gone)};
        // Counts on through ties, unlike rank. The list does not hold this place yet, hence the 1:
        // the first place of a page starting at 100 is 101.
        place.rank_uniq = static_cast<uint32_t>(first + places.size() + 1);
        // A tie takes over the rank of the place before it and saves a lookup. The first place of
        // a page always looks its rank up, since its tie may have begun on the page before.
        place.rank = !places.empty() && places.back().score == place.score ? places.back().rank
                                                                           : rankOfScore(kept, ranking, place.score);
        places.push_back(std::move(place));
    }
    return places;
}

RankingsDto getRanking(Call& call)
{
    const Order ranking = orderOf(RankingType{call.number()});
    const auto kept = call.standings();
    RankingsDto shown{placesFrom(call, kept, ranking, 0, Top.limit)};
    // A caller who has no key in this ranking gets the top list alone.
    if (const auto own = kept.keyOf(ranking, call.callerId)) {
        const size_t index = kept.position(ranking, *own);
        // Near the top there are fewer than five places above, and the unsigned subtraction below
        // would wrap without this limit. Index 2 starts at 0 and asks for 8 places; index 10
        // starts at 5 and asks for 11.
        const size_t above = std::min(index, PlacesOnEachSide);
        shown.rankings_around = placesFrom(call, kept, ranking, index - above, above + 1 + PlacesOnEachSide);
    }
    return shown;
}

RankingRewardListDto listRewards(Call& call)
{
    std::vector<RankingRewardDto> tiers;
    for (const auto& [id, tier] : call.masters.rows(RewardTiers)) {
        // An unknown type matches no tier and gives an empty list, not a refusal as in
        // getRanking().
        if (tier.ranking_type == RankingType{call.number()})
            tiers.push_back(tier);
    }
    return {tiers};
}

} // namespace

// Empty for a hunter who has no key in the ranking. Ties share the result, as in the list.
std::optional<int32_t> rankOf(World& world, RankingType type, uint32_t hunterId)
{
    const Order ranking = orderOf(type);
    const auto kept = world.standings();
    const auto key = kept.keyOf(ranking, hunterId);
    return key ? std::optional<int32_t>(rankOfScore(kept, ranking, scoreOf(*key))) : std::nullopt;
}

void payRankingRewards(World& world, RankingType type)
{
    // Rounds down: a time of 1300000 falls in season 2.
    const uint32_t season = world.now / SeasonSeconds;
    const auto paid = world.store.find(PaidSeasons, Nobody, static_cast<uint32_t>(type));
    // Makes repeated calls within a season harmless. If several seasons passed without a call, the
    // next one still pays once.
    if (paid && paid->season >= season)
        return;
    // Must come before the return below: the first call has to leave a season behind for later
    // calls to compare with.
    world.store.put(PaidSeasons, Nobody, static_cast<uint32_t>(type), PaidSeason{season});
    // The season in which the ranking was first asked for has begun without it: nothing is owed for it.
    if (!paid)
        return;
    // The lowest rank that any tier of this type pays. Without tiers it stays 0, and the walk ends
    // at the first place.
    uint32_t lastPaid = 0;
    for (const auto& [id, tier] : world.masters.rows(RewardTiers)) {
        if (tier.ranking_type == type)
            lastPaid = std::max(lastPaid, tier.rank_to);
    }
    const Order ranking = orderOf(type);
    const auto kept = world.standings();
    for (size_t first = 0;; first += Top.limit) {
        const auto places = placesFrom(world, kept, ranking, first, Top.limit);
        for (const HunterRankingPlaceDto& place : places) {
            // Ranks never improve along the walk, so nobody further on is owed anything. It
            // compares the shared rank: if three hunters tie for the last paid rank, all three are
            // paid.
            if (place.rank > lastPaid)
                return;
            for (const auto& [id, tier] : world.masters.rows(RewardTiers)) {
                // The search goes on after a match, so a hunter whose rank lies in two tiers gets
                // the rewards of both.
                if (tier.ranking_type != type || place.rank < tier.rank_from || place.rank > tier.rank_to)
                    continue;
                for (const RankingRewardItemDto& reward : tier.rewards)
                    world.player(place.hunter.id).present(reward.inventory, "ランキング報酬（" + tier.title + "）");
            }
        }
        // A short page is the last one. If the ranking ends exactly with a full page, the next is
        // empty and stops here.
        if (places.size() < Top.limit)
            return;
    }
}

std::vector<GuildScore> guildRanking(World& world)
{
    std::vector<GuildScore> ranking;
    world.realm.guildStandings.byScore([&](const GuildDto& guild, uint64_t score) {
        ranking.push_back({guild.name, score});
        // Asked after adding, so the hundredth guild is kept and ends the walk.
        return ranking.size() < Top.limit;
    });
    return ranking;
}

// Both endpoints only read. payRankingRewards() is left for other server code to call.
void addRankingEndpoints(Router& router)
{
    router.add<EndpointId::RankingsAllGet>(getRanking);
    router.add<EndpointId::RankingsRewardListGet>(listRewards);
}

} // namespace server::api
