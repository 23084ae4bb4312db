/*
 * Sends requests from a client to the test server and checks what is kept afterwards. The first
 * case shows that a failed certificate check stops a request before the server sees it. The second
 * takes two caches and the hunter context through an answer, a repeat and a failure, and counts
 * the callbacks in arrived and failed.
 */
#include "game/model/DeploymentSettings.h"
#include "game/model/caches/BulletinCache.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "game/model/contexts/HunterContext.h"
#include "platform/engine/io/HttpClient.h"
#include "tests/support/game/Client.h"

#include <gtest/gtest.h>

namespace QVN::Model {
namespace {

class Fetching : public testing::Test, public support::Client {
protected:
    Fetching() { playAs("veteran"); }
};

TEST_F(Fetching, AServerWhoseCertificateIsNotTrustedHearsNothing)
{
    const auto statusOfARequest = [&] {
        std::optional<int> status;
        engine::http().send({.url = GetAPIProtocol() + GetServerDomain() + "/dummy",
                             .onResponse = [&](const engine::HttpResponse& response) { status = response.status; }});
        EXPECT_TRUE(runUntil([&] { return status.has_value(); }));
        return status;
    };
    // The first request must get through, or the NoReply that follows could have some other cause.
    ASSERT_NE(statusOfARequest(), engine::HttpResponse::NoReply);
    engine::http().setCertificateFile("");
    EXPECT_EQ(statusOfARequest(), engine::HttpResponse::NoReply);
    // The count is still 1, from the first request: the second ended before it reached the server.
    EXPECT_EQ(server().requestCount("/dummy"), 1);
}

TEST_F(Fetching, TheCachesAndTheHunterContextKeepWhatArrivesAndReportWhatFails)
{
    constexpr int Helper = 1000, Nobody = 99999999;
    constexpr unsigned AnHour = 3600;
    int arrived = 0, failed = 0;
    const auto arrive = [&](const auto&) { ++arrived; };
    const auto fail = [&](const auto&...) { ++failed; };
    const auto askCaches = [&] {
        BulletinCache::getInstance()->get(BulletinCache::TheKey, arrive, fail, AnHour);
        PvPHunterDtoCache::getInstance()->get(hunterId(), arrive, fail, AnHour);
    };
    HunterContext& hunters = *HunterContext::getInstance();

    askCaches();
    hunters.fetchHunterDto(Helper, arrive, fail);
    ASSERT_TRUE(runUntil([&] { return arrived == 3; }));
    EXPECT_FALSE(hunters.getByHunterId(Helper).name.empty());
    askCaches();
    // The repeat is answered from the caches before get returns, with no wait in between: 3 + 2 =
    // 5.
    EXPECT_EQ(arrived, 5);

    PvPHunterDtoCache::getInstance()->get(Nobody, arrive, fail, AnHour);
    hunters.fetchHunterDto(Nobody, arrive, fail);
    ASSERT_TRUE(runUntil([&] { return failed == 2; }));
    // A failed fetch must not leave an empty hunter behind under the id asked for.
    EXPECT_FALSE(hunters.getHunters().contains(Nobody));
}

} // namespace
} // namespace QVN::Model
