#include "game/records/ItemId.h"
#include "tests/support/server/ApiClient.h"

#include <future>
#include <gmock/gmock.h>

using namespace support;
using namespace QVN::Model;
using server::LocalServer;

TEST(LocalServer, ItsDeploymentFileIsWhatItServes)
{
    TestServer server;
    EXPECT_EQ(QVN::Deployment::fromFile(server->deploymentFile()), server->deployment());
    EXPECT_THROW(LocalServer({.dataFolder = server.folder()}), std::runtime_error) << "the folder is in use";
    EXPECT_THROW(LocalServer({.dataFolder = server.folder(), .contentFolder = "/nowhere"}), std::runtime_error);
    EXPECT_EQ(QVN::Deployment::fromFile(server->deploymentFile()), server->deployment());
}

TEST(LocalServer, TestPathsAnswerOnlyWhenSwitchedOn)
{
    TestServer plain(TestServer::Options{});
    EXPECT_EQ(ApiClient::newHunter(plain).post("/test/hunters/{h}/gold/add?gold=5").status, 404);

    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    me.post("/test/hunters/{h}/gold/add?gold=5");
    EXPECT_EQ(me.itemCount(ItemId::Zeny), 5u);
    const auto clock = [&] { return std::stol(me.get("/time").headers.at("X-Server-Current-Timestamp")); };
    me.post("/test/current/time/set", JsonObject().add("time", 1000000u));
    EXPECT_NEAR(clock(), 1000000, 300);
    me.post("/test/current/time/reset");
    EXPECT_NEAR(clock(), std::time(nullptr), 300);
}

TEST(LocalServer, OutagesAndFaultsComeAndGo)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    const auto grant = [&] { return me.post("/test/hunters/{h}/gold/add?gold=1"); };

    server->setAvailability(LocalServer::Availability::Down);
    EXPECT_EQ(grant().status, 0);
    server->setAvailability(LocalServer::Availability::Maintenance, "あ +");
    EXPECT_EQ(grant().error(), Error::Maintenance);
    server->setAvailability(LocalServer::Availability::Up);

    server->addFault({.path = "/gold/", .status = 500, .body = "oops"});
    server->addFault({.path = "/gold/", .served = true});
    EXPECT_EQ(grant().body, "oops");
    EXPECT_EQ(grant().status, 0);
    EXPECT_TRUE(grant().ok());
    EXPECT_EQ(me.itemCount(ItemId::Zeny), 2u);
    EXPECT_EQ(server->requestCount("/gold/"), 5u);
}

TEST(LocalServer, StopsWithARequestHeldBack)
{
    std::optional<TestServer> server(std::in_place);
    const QVN::Deployment deployment = (*server)->deployment();
    (*server)->setDelay(std::chrono::hours(1));
    auto held = std::async([&] { exchange("https://" + deployment.api_host, deployment.ca_file, "GET", "/held"); });
    while ((*server)->requestCount("/held") == 0)
        std::this_thread::yield();
    server.reset();
    held.get();
}

TEST(LocalServer, TheVeteranIsPastTheTutorialAndHasMeans)
{
    TestServer server;
    EXPECT_THROW(server->account(""), std::runtime_error);
    ApiClient veteran = ApiClient::seeded(server);
    const HunterDto hunter = veteran.hunter();
    EXPECT_EQ(hunter.achieved_tutorial_ids.size(), 16u);
    EXPECT_GE(hunter.achieved_area_id, 2u);
    EXPECT_LT(hunter.inventories.equip.used + 10, hunter.inventories.equip.max);
    EXPECT_LT(hunter.inventories.material.used, hunter.inventories.material.max);
    EXPECT_GT(veteran.itemCount(ItemId::Crystal), 250u);
}
