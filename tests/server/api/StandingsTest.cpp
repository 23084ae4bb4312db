// The kept orders against the whole world sorted anew: the lists that read a page of them answer as a sort of every
// hunter would.

#include "server/api/Standings.h"
#include "game/records/PvPDtos.h"
#include "game/records/QuestDtos.h"
#include "server/api/Call.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

using namespace support;
using namespace QVN::Model;
using server::api::Order;
using server::api::OrderCount;
using server::api::StandingKey;
using server::api::Standings;

namespace {

/// The committed keys and a transaction's on top, as plain sets.
struct Reference {
    std::map<uint32_t, server::api::StandingKeys> committed;

    std::set<StandingKey> seen(Order order, const Standings::Pending& saved) const
    {
        auto keys = committed;
        for (const auto& [id, each] : saved)
            keys[id] = each;
        std::set<StandingKey> ordered;
        for (const auto& [id, each] : keys) {
            if (each[size_t(order)])
                ordered.insert(*each[size_t(order)]);
        }
        return ordered;
    }
};

TEST(Standings, ATransactionSeesItsOwnKeysOverTheCommittedOnesAndNoOtherDoes)
{
    std::mt19937 random(7);
    const auto draw = [&](uint32_t below) { return uint32_t(random() % below); };
    Standings kept;
    Reference reference;
    const Standings::Pending none;
    for (int round = 0; round < 300; ++round) {
        Standings::Pending saved;
        for (int change = draw(4); change >= 0; --change) {
            const uint32_t id = 1 + draw(60);
            server::api::StandingKeys keys;
            for (size_t order = 0; order < OrderCount; ++order) {
                if (draw(5) != 0)
                    keys[order] = server::api::standingKey(draw(8), id);
            }
            saved[id] = keys;
        }
        for (const Standings::Pending* pending : {&none, static_cast<const Standings::Pending*>(&saved)}) {
            for (size_t order = 0; order < OrderCount; ++order) {
                const auto expected = reference.seen(Order(order), *pending);
                const std::vector<StandingKey> all(expected.begin(), expected.end());
                const StandingKey probe = server::api::standingKey(draw(9), draw(62));
                const auto after = expected.lower_bound(probe);
                ASSERT_EQ(kept.position(Order(order), probe, *pending), size_t(std::distance(expected.begin(), after)));
                const size_t count = draw(6);
                const std::vector<StandingKey> page(
                    after, std::next(after, std::min<ptrdiff_t>(count, std::distance(after, expected.end()))));
                ASSERT_EQ(kept.from(Order(order), probe, count, *pending), page);
                for (size_t place = 0; place <= all.size(); ++place) {
                    ASSERT_EQ(kept.at(Order(order), place, *pending),
                              place < all.size() ? std::optional(all[place]) : std::nullopt)
                        << "place " << place << " of " << all.size();
                }
                const uint32_t id = 1 + draw(60);
                const auto key = [&]() -> std::optional<StandingKey> {
                    if (pending->contains(id))
                        return pending->at(id)[order];
                    return reference.committed.contains(id) ? reference.committed.at(id)[order] : std::nullopt;
                }();
                ASSERT_EQ(kept.keyOf(Order(order), id, *pending), key);
            }
        }
        // Some transactions roll back.
        if (draw(3) != 0) {
            kept.apply(saved);
            for (const auto& [id, keys] : saved)
                reference.committed[id] = keys;
        }
    }
}

/// Hunters of a few levels and PvP scores, many of them equal, some friends and one blocked.
struct Orders : testing::Test {
    TestServer server;
    std::vector<ApiClient> hunters;

    Orders()
    {
        std::mt19937 random(3);
        for (int index = 0; index < 24; ++index)
            hunters.push_back(ApiClient::newHunter(server, "ハンター" + std::to_string(index)));
        server->edit([&](World& world) {
            for (const ApiClient& hunter : hunters) {
                Player& player = world.player(hunter.id);
                player.setLevel(1 + random() % 5);
                if (random() % 3 != 0)
                    player.hunter.pvp_score = int32_t(1490 + random() % 4 * 10);
            }
        });
        const auto befriend = [&](ApiClient& one, ApiClient& other) {
            one.post("/hunters/{h}/friends/" + std::to_string(other.id) + "/request/create");
            other.post("/hunters/{h}/friends/" + std::to_string(one.id) + "/request/update",
                       JsonObject().add("state", FriendUpdateType::Accept));
        };
        befriend(hunters[0], hunters[7]);
        befriend(hunters[0], hunters[19]);
        EXPECT_TRUE(hunters[0].post("/hunters/{h}/blocks/" + std::to_string(hunters[3].id) + "/register").ok());
    }

    /// Every hunter, sorted anew as the lists were before they read the kept orders.
    std::vector<HunterLiteDto> everyone()
    {
        std::vector<HunterLiteDto> all;
        server->edit([&](World& world) { all = world.summaries(); });
        return all;
    }

    std::vector<HunterRankingPlaceDto> ranked(Order ranking)
    {
        std::vector<HunterRankingPlaceDto> places;
        for (HunterLiteDto& hunter : everyone()) {
            if (const auto key = server::api::rankingKeyOf(hunter, ranking))
                places.push_back({.score = server::api::scoreOf(*key), .hunter = std::move(hunter)});
        }
        std::ranges::stable_sort(places, std::greater(), &HunterRankingPlaceDto::score);
        for (uint32_t index = 1; index < places.size(); ++index) {
            places[index].rank_uniq = index + 1;
            places[index].rank = places[index].score == places[index - 1].score ? places[index - 1].rank : index + 1;
        }
        return places;
    }

    std::vector<uint32_t> company(const ApiClient& caller)
    {
        auto all = everyone();
        const auto me = *std::ranges::find(all, caller.id, &HunterLiteDto::id);
        std::vector<uint32_t> friends;
        server->edit([&](World& world) { friends = world.friendIds(caller.id); });
        std::erase_if(all, [&](const HunterLiteDto& hunter) {
            return hunter.id == caller.id || (caller.id == hunters[0].id && hunter.id == hunters[3].id);
        });
        std::ranges::stable_sort(all, {}, [&](const HunterLiteDto& hunter) {
            return std::pair(!std::ranges::count(friends, hunter.id), std::abs(int(hunter.level) - int(me.level)));
        });
        std::vector<uint32_t> ids;
        for (const HunterLiteDto& hunter : all)
            ids.push_back(hunter.id);
        return ids;
    }
};

std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>> placesOf(const std::vector<HunterRankingPlaceDto>& list)
{
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>> places;
    for (const HunterRankingPlaceDto& place : list)
        places.emplace_back(place.hunter.id, place.rank, place.rank_uniq, place.score);
    return places;
}

TEST_F(Orders, RankingsAndStandingsPlaceAsASortOfEveryHunterDoesAlsoAfterARestart)
{
    const auto compare = [&] {
        for (const auto& [type, ranking] :
             {std::pair(1, Order::Power), std::pair(2, Order::PvP), std::pair(3, Order::Level)}) {
            const auto all = ranked(ranking);
            const auto top = std::vector(all.begin(), all.begin() + std::min<size_t>(all.size(), 100));
            for (ApiClient* caller : {&hunters[0], &hunters[11], &hunters[23]}) {
                const Answer answer = caller->post("/rankings/" + std::to_string(type) + "/all/get");
                ASSERT_TRUE(answer.ok()) << answer.body;
                const auto shown = answer.as<RankingsDto>();
                EXPECT_EQ(placesOf(shown.rankings), placesOf(top));
                const auto own = std::ranges::find(all, caller->id, [](const auto& place) { return place.hunter.id; });
                std::optional<std::vector<HunterRankingPlaceDto>> around;
                if (own != all.end()) {
                    const auto index = own - all.begin();
                    around.emplace(own - std::min<ptrdiff_t>(index, 5), std::min(own + 6, all.end()));
                }
                EXPECT_EQ(shown.rankings_around.has_value(), around.has_value());
                EXPECT_EQ(placesOf(shown.rankings_around.value_or(std::vector<HunterRankingPlaceDto>())),
                          placesOf(around.value_or(std::vector<HunterRankingPlaceDto>())))
                    << "ranking " << type << ", hunter " << caller->id;
                if (ranking == Order::PvP) {
                    const auto standing = caller->post("/pvp/hunters/{h}/get").as<PvPHunterDto>();
                    EXPECT_EQ(standing.rank, own != all.end() ? std::optional(int32_t(own->rank)) : std::nullopt);
                }
            }
        }
    };
    compare();
    // The orders come from the store again, and only those who ask log in anew.
    server.restart();
    for (ApiClient* caller : {&hunters[0], &hunters[11], &hunters[23]})
        caller->login();
    compare();
}

TEST_F(Orders, TheCompanyIsFriendsFirstThenTheNearestLevelsAsASortOfEveryHunterIs)
{
    for (ApiClient* caller : {&hunters[0], &hunters[5], &hunters[23]}) {
        const auto all = company(*caller);
        const auto offer = caller->post("/quests/helpers/all/get", JsonObject().add("quest_id", 1).add("quest_type", 1))
                               .as<QuestHelperDto>();
        std::vector<uint32_t> offered;
        for (const auto& helper : offer.helpers)
            offered.push_back(helper.hunter.id);
        EXPECT_EQ(offered, std::vector(all.begin(), all.begin() + 10));

        std::vector<uint32_t> players;
        std::ranges::copy_if(all, std::back_inserter(players),
                             [](uint32_t id) { return id > server::api::LastComputerHunterId; });
        std::vector<uint32_t> onMap;
        for (const HunterLiteDto& hunter : caller->post("/quests/maps/info/get").as<QuestMapInfoDto>().hunters)
            onMap.push_back(hunter.id);
        EXPECT_EQ(onMap, std::vector(players.begin(), players.begin() + 10));
    }

    // A hunter whom the caller blocks is no company, however near: the nearest player who is no friend.
    auto all = company(hunters[0]);
    std::vector<uint32_t> friends;
    server->edit([&](World& world) { friends = world.friendIds(hunters[0].id); });
    const auto nearest = std::ranges::find_if(all, [&](uint32_t id) {
        return id > server::api::LastComputerHunterId && std::ranges::count(friends, id) == 0;
    });
    ASSERT_NE(nearest, all.end());
    ASSERT_TRUE(hunters[0].post("/hunters/{h}/blocks/" + std::to_string(*nearest) + "/register").ok());
    const uint32_t blocked = *nearest;
    all.erase(nearest);
    std::vector<uint32_t> offered, onMap;
    for (const auto& helper : hunters[0]
                                  .post("/quests/helpers/all/get", JsonObject().add("quest_id", 1).add("quest_type", 1))
                                  .as<QuestHelperDto>()
                                  .helpers)
        offered.push_back(helper.hunter.id);
    for (const HunterLiteDto& hunter : hunters[0].post("/quests/maps/info/get").as<QuestMapInfoDto>().hunters)
        onMap.push_back(hunter.id);
    EXPECT_EQ(offered, std::vector(all.begin(), all.begin() + 10)) << "blocked " << blocked;
    EXPECT_EQ(std::ranges::count(onMap, blocked), 0);
}

} // namespace
