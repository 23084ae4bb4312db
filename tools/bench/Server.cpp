// What the local server costs a player's requests, over kept connections and over a new connection for each; and a
// crowd of players who all come at once.
//
// The server runs in this process, and its cost is the process's work less that of the thread that plays the player,
// so that neither the player's own TLS nor the time that the machine gives to others counts.

#include "server/local/LocalServer.h"
#include "tools/bench/ApiPlayer.h"
#include "tools/bench/Figure.h"
#include "tools/bench/RoomPlayer.h"
#include "tools/drive/ScratchFolder.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <ctime>
#include <deque>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using bench::Mix;
using bench::Player;
using bench::processWork;
using bench::RoomPlayer;
using bench::threadWork;

server::LocalServer::Options optionsIn(const drive::ScratchFolder& folder)
{
    return {.dataFolder = folder.path, .randomSeed = 1};
}

const bench::Figure keptConnections("server_work_per_request_kept_over_new_connections", 1.0 / 3, [] {
    const drive::ScratchFolder folder;
    server::LocalServer server(optionsIn(folder));
    Player player(server);
    if (!player.logIn(server.account("veteran").loginToken))
        throw std::runtime_error("the veteran could not log in");

    constexpr int Rounds = 10;
    const auto serverWork = [&](bool keep) {
        player.keepConnections(keep);
        player.newConnections = 0;
        const double process = processWork(), own = threadWork();
        for (int round = 0; round < Rounds; ++round) {
            for (const char* path : Mix) {
                if (const long status = player.post(path); status != 200)
                    throw std::runtime_error(std::string(path) + " answered " + std::to_string(status));
            }
        }
        const double work = (processWork() - process) - (threadWork() - own);
        if (keep ? player.newConnections > 1 : player.newConnections < Rounds * std::ssize(Mix))
            throw std::runtime_error("the connections were not " + std::string(keep ? "kept" : "new"));
        return work;
    };
    double fewest[2] = {1e9, 1e9};
    const auto measured = [&](bool keep) {
        const double work = serverWork(keep);
        fewest[keep] = std::min(fewest[keep], work);
        return work;
    };
    const double ratio = bench::ratioOf([&] { return measured(true); }, [&] { return measured(false); });
    constexpr double Requests = Rounds * std::size(Mix);
    std::fprintf(stderr, "the server's work per request: %.0f µs kept, %.0f µs on a new connection\n",
                 fewest[true] / Requests * 1e6, fewest[false] / Requests * 1e6);
    return ratio;
});

/// How many of `players`, all coming at once, are not served: each registers, logs in, makes a hunter and makes a few
/// requests. Each comes from the address that `from` gives it.
double notServed(int players, const std::function<std::string(int)>& from)
{
    constexpr int RequestsEach = 4;
    const drive::ScratchFolder folder;
    server::LocalServer server(optionsIn(folder));
    std::atomic<int> failed = 0;
    std::barrier start(players);
    std::vector<std::jthread> threads;
    const auto began = std::chrono::steady_clock::now();
    for (int index = 0; index < players; ++index) {
        threads.emplace_back([&, index] {
            Player player(server, from(index));
            player.keepConnections(true);
            start.arrive_and_wait();
            bool served = player.begin();
            for (int request = 0; served && request < RequestsEach; ++request)
                served = player.post(Mix[request]) == 200;
            failed += !served;
        });
    }
    threads.clear();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::fprintf(stderr, "%d players, each registering, logging in, making a hunter and making %d requests: %.2f s\n",
                 players, RequestsEach, seconds);
    return double(failed);
}

const bench::Figure crowd("server_players_of_200_at_once_not_served", 0, [] {
    return notServed(200, [](int index) { return "127.0.2." + std::to_string(index + 1); });
});

/// As the players behind a school's or a carrier's router are: what one address may hold must not turn any of them
/// away.
const bench::Figure crowdOnOneAddress("server_players_of_200_on_one_address_not_served", 0,
                                      [] { return notServed(200, [](int) { return "127.0.1.1"; }); });

/// Players who all open a quest at once, as the quest map does: a hunter, a room's name from the game server, and the
/// room, whose quest starts; while one hunter holds as many links as the rooms let it have of the 300 that it asked
/// for. Each player reaches the game server from an address of its own and the rooms from one, as from behind one
/// router.
const bench::Figure roomCrowd("rooms_of_200_players_opening_quests_at_once_not_started", 0, [] {
    constexpr int Players = 200;
    constexpr int HostileLinks = 300;
    const drive::ScratchFolder folder;
    server::LocalServer server(optionsIn(folder));

    Player hostile(server, "127.0.5.1");
    if (!hostile.begin())
        throw std::runtime_error("the hostile hunter could not begin");
    std::deque<RoomPlayer> links;
    for (int count = 0; count < HostileLinks; ++count)
        links.emplace_back(server.deployment()).connect(hostile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::ranges::any_of(links, [](const RoomPlayer& link) { return !link.isConnected(); }) &&
           std::chrono::steady_clock::now() < deadline) {
        for (RoomPlayer& link : links)
            link.service();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto held = std::ranges::count_if(links, [](const RoomPlayer& link) { return link.isConnected() == true; });

    std::atomic<int> failed = 0;
    // The clock starts once all have their hunters and their rooms' names.
    std::chrono::steady_clock::time_point began;
    std::barrier start(Players, [&]() noexcept { began = std::chrono::steady_clock::now(); });
    std::vector<std::jthread> threads;
    for (int index = 0; index < Players; ++index) {
        threads.emplace_back([&, index] {
            Player player(server, "127.0.4." + std::to_string(index + 1));
            player.keepConnections(true);
            const bool hasName = player.begin() && player.post("/quests/idgen") == 200;
            const size_t at = player.body().find(R"("quest_room_id":")") + 17;
            const std::string roomId = hasName ? player.body().substr(at, player.body().find('"', at) - at) : "";
            RoomPlayer room(server.deployment());
            start.arrive_and_wait();
            failed += !hasName || !room.startQuest(player, roomId);
        });
    }
    // The hostile links stay serviced meanwhile.
    std::atomic<bool> done = false;
    std::jthread keeper([&] {
        while (!done) {
            for (RoomPlayer& link : links)
                link.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    threads.clear();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    done = true;
    std::fprintf(stderr,
                 "%d players opening their quests' rooms at once, beside one hunter holding %d links: %d started, "
                 "in %.2f s\n",
                 Players, int(held), Players - failed.load(), seconds);
    return double(failed);
});

/// Players who send one request after another without a pause: how long the slowest hundredth of their requests
/// waits, in milliseconds, with the requests answered a second beside it.
const bench::Figure load("server_p99_ms_of_50_players_without_pause", 250, [] {
    constexpr int Players = 50;
    constexpr auto Length = std::chrono::seconds(10);
    const drive::ScratchFolder folder;
    server::LocalServer server(optionsIn(folder));
    std::vector<std::vector<double>> waits(Players);
    std::atomic<int> failed = 0;
    std::chrono::steady_clock::time_point began, end;
    // The clock starts once all have their hunters.
    std::barrier start(Players + 1, [&]() noexcept {
        began = std::chrono::steady_clock::now();
        end = began + Length;
    });
    std::vector<std::jthread> threads;
    for (int index = 0; index < Players; ++index) {
        threads.emplace_back([&, index] {
            Player player(server, "127.0.3." + std::to_string(index + 1));
            player.keepConnections(true);
            failed += !player.begin();
            start.arrive_and_wait();
            for (size_t request = 0; std::chrono::steady_clock::now() < end; ++request) {
                const auto sent = std::chrono::steady_clock::now();
                failed += player.post(Mix[request % std::size(Mix)]) != 200;
                waits[index].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
            }
        });
    }
    start.arrive_and_wait();
    threads.clear();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::vector<double> all;
    for (const auto& each : waits)
        all.insert(all.end(), each.begin(), each.end());
    if (failed != 0 || all.empty())
        throw std::runtime_error(std::to_string(failed) + " requests were not served");
    std::ranges::sort(all);
    const double p99 = all[all.size() * 99 / 100];
    std::fprintf(stderr, "%d players without a pause: %.0f requests a second, p50 %.1f ms, p99 %.1f ms\n", Players,
                 double(all.size()) / seconds, all[all.size() / 2], p99);
    return p99;
});

} // namespace
