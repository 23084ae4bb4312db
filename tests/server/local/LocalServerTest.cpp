/*
 * Drives a running LocalServer from outside: over HTTP with ApiClient, over the room transport,
 * and through raw sockets where a test needs a peer that stays silent or holds a port. Outages,
 * faults and delays are set on the LocalServer itself through TestServer's arrow, and their effect
 * is then read on the client's side. A default TestServer answers the /test/ paths and one built
 * from bare Options does not, so a test that grants gold or sets the clock needs the default.
 */
#include "game/records/ItemId.h"
#include "platform/rooms/Transport.h"
#include "tests/support/server/ApiClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <future>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace support;
using namespace QVN::Model;
using server::LocalServer;

TEST(LocalServer, ItsDeploymentFileIsWhatItServes)
{
    // The deployment file is compared before and after two failed starts on the same folder: a
    // start that is refused must not have rewritten what the running server hands out.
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
    // Asks the server anew at each call. A missing or unreadable header throws and so fails the
    // test, rather than passing for a time of zero.
    const auto clock = [&] { return std::stol(me.get("/time").headers.at("X-Server-Current-Timestamp")); };
    me.post("/test/current/time/set", JsonObject().add("time", 1000000u));
    // In seconds, 1000000 is in January 1970, so a tolerance of 300 allows for a slow run and
    // still tells the set clock from the real one.
    EXPECT_NEAR(clock(), 1000000, 300);
    me.post("/test/current/time/reset");
    EXPECT_NEAR(clock(), std::time(nullptr), 300);
}

TEST(LocalServer, OutagesAndFaultsComeAndGo)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    // Every call is one more request and, if it is carried out, one more gold; both totals at the
    // end count on that.
    const auto grant = [&] { return me.post("/test/hunters/{h}/gold/add?gold=1"); };

    server->setAvailability(LocalServer::Availability::Down);
    EXPECT_EQ(grant().status, 0);
    // The text mixes a non-ASCII letter, a space and a plus, which encodings treat differently;
    // the client must still make out the error.
    server->setAvailability(LocalServer::Availability::Maintenance, "あ +");
    EXPECT_EQ(grant().error(), Error::Maintenance);
    server->setAvailability(LocalServer::Availability::Up);

    // Faults on one path are used up in the order added, one a request. The first answers in place
    // of the grant; the second lets it be carried out and loses the answer.
    server->addFault({.path = "/gold/", .status = 500, .body = "oops"});
    server->addFault({.path = "/gold/", .served = true});
    EXPECT_EQ(grant().body, "oops");
    EXPECT_EQ(grant().status, 0);
    EXPECT_TRUE(grant().ok());
    // Two of the five grants counted: the one whose answer was lost and the last.
    EXPECT_EQ(me.itemCount(ItemId::Zeny), 2u);
    // Requests turned away while down or in maintenance are counted too: two of those and three
    // after.
    EXPECT_EQ(server->requestCount("/gold/"), 5u);
}

TEST(LocalServer, StopsWithARequestHeldBack)
{
    // Optional, so that the server can be destroyed in mid-test. The deployment is copied because
    // the other thread reads it while the server goes away.
    std::optional<TestServer> server(std::in_place);
    const QVN::Deployment deployment = (*server)->deployment();
    (*server)->setDelay(std::chrono::hours(1));
    auto held = std::async([&] { exchange("https://" + deployment.api_host, deployment.ca_file, "GET", "/held"); });
    // Stopping before the request has arrived would prove nothing, so this waits until the server
    // has counted it.
    while ((*server)->requestCount("/held") == 0)
        std::this_thread::yield();
    // Must return long before the hour's delay is over; get() then waits for the client's thread
    // to finish as well.
    server.reset();
    held.get();
}

TEST(LocalServer, ItsRoomsThreadWakesForALinkAndAgainForTheNext)
{
    // The rooms' own thread, which sleeps while nothing is open.
    TestServer server(TestServer::Options{});
    for (int link = 0; link < 2; ++link) {
        const auto client =
            ExitGames::Photon::Transport::dial(server->deployment().room_host, server->deployment().room_port);
        ASSERT_TRUE(client);
        std::optional<ExitGames::Photon::Transport::Arrival> opened;
        // Each round sleeps at least a millisecond, so a link has five seconds or more to open
        // before the test gives up.
        for (int round = 0; round < 5000 && !opened; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            opened = client->poll();
        }
        ASSERT_TRUE(opened) << "link " << link;
        EXPECT_EQ(opened->kind, ExitGames::Photon::Transport::Arrival::Opened);
    }
}

TEST(LocalServer, TheVeteranIsPastTheTutorialAndHasMeans)
{
    TestServer server;
    EXPECT_THROW(server->account(""), std::runtime_error);
    ApiClient veteran = ApiClient::seeded(server);
    const HunterDto hunter = veteran.hunter();
    EXPECT_EQ(hunter.achieved_tutorial_ids.size(), 16u);
    EXPECT_GE(hunter.achieved_area_id, 2u);
    // At least eleven places are free: with a max of 100, 89 used passes and 90 does not.
    EXPECT_LT(hunter.inventories.equip.used + 10, hunter.inventories.equip.max);
    EXPECT_LT(hunter.inventories.material.used, hunter.inventories.material.max);
    EXPECT_GT(veteran.itemCount(ItemId::Crystal), 250u);
}

TEST(LocalServer, APlayerIsServedBesideHundredsOfSilentSocketsAndStalledHandshakesWhileTheyStand)
{
    // Both ends of every socket are in this process: room for them where the soft limit is the usual 1,024, and before
    // the server sizes its bound by it.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Raises the soft limit to 4096 or to the hard limit if that is lower, and never lowers it.
    // The 520 sockets below take 1,040 descriptors with both ends counted, more than 1,024.
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
    setrlimit(RLIMIT_NOFILE, &files);
    TestServer server;
    const std::string& host = server->deployment().api_host;
    const uint16_t port = uint16_t(std::stoi(host.substr(host.rfind(':') + 1)));
    std::vector<int> sockets;
    // From an address of their own, as an attacker's, and from the player's, as behind one router.
    for (const char* from : {"127.0.0.2", "127.0.0.1"}) {
        for (int count = 0; count < 260; ++count) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            const int on = 1;
            // Puts off the choice of a source port until connect, so that binding to an address
            // does not reserve a port by itself.
            setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
            sockaddr_in source{.sin_family = AF_INET}, target{.sin_family = AF_INET, .sin_port = htons(port)};
            inet_pton(AF_INET, from, &source.sin_addr);
            target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ASSERT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source), 0);
            ASSERT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
            // One in ten begins a handshake and stops.
            if (count % 10 == 0)
                send(socket, "\x16\x03\x01\x00\xff\x01\x00", 7, MSG_NOSIGNAL);
            sockets.push_back(socket);
        }
    }
    ApiClient player(server);
    for (int request = 0; request < 10; ++request)
        EXPECT_TRUE(player.get("/time").ok()) << request;
    // Served while they all still stand: the player waited for none of them to be given up at its deadline.
    const size_t standing = size_t(std::ranges::count_if(sockets, [](int socket) {
        // With no timeout, poll returns 0 for a socket that has nothing to read and is still open.
        // One that the server closed reports an event and is not counted.
        pollfd ready{.fd = socket, .events = POLLIN};
        return poll(&ready, 1, 0) == 0;
    }));
    EXPECT_EQ(standing, sockets.size());
    for (const int socket : sockets)
        close(socket);
}

TEST(LocalServer, AHostRestartedOnItsFolderServesOnThePortsThatItHandedOut)
{
    TestServer::Options options = TestServer::defaults();
    options.keepsPorts = true;
    TestServer server(options);
    const QVN::Deployment handedOut = server->deployment();
    const std::string& host = handedOut.api_host;
    const uint16_t port = uint16_t(std::stoi(host.substr(host.rfind(':') + 1)));
    server.restart();
    EXPECT_EQ(server->deployment(), handedOut);
    EXPECT_TRUE(ApiClient(server).get("/time").ok());

    // Another program took a port meanwhile: the start says which, and where it was handed out.
    server.stop();
    // The API's port is held over TCP and the room's over UDP, one in each round.
    for (const auto& [kind, taken] : {std::pair(SOCK_STREAM, port), std::pair(SOCK_DGRAM, handedOut.room_port)}) {
        const int holder = ::socket(AF_INET, kind, 0);
        // As a restarted program takes a port whose connections are still waiting out their time.
        const int on = 1;
        if (kind == SOCK_STREAM)
            setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(taken)};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (kind == SOCK_STREAM)
            listen(holder, 1);
        try {
            server.restart();
            ADD_FAILURE() << "started beside what holds port " << taken;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("port " + std::to_string(taken) + ", which "));
            EXPECT_THAT(error.what(), testing::HasSubstr("deployment.json hands out"));
        }
        // Freed before the next round, whose error must name its own port, and before the last
        // restart, which needs both.
        close(holder);
    }
    // The failed starts must not have cost the folder its ports: once they are free, the same
    // deployment is served again.
    server.restart();
    EXPECT_EQ(server->deployment(), handedOut);
}
