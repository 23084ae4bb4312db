// What the local server costs as its hunters grow: the reads that once sorted every hunter, the guilds' lists and
// joining one, a cheap read beside a player who reloads the quest map, and a change against a read.
//
// The hunters are registered straight into the store, in large transactions, by the code that registration and the
// making of a hunter run, and so are their guilds, by the code that founding, joining, applying and inviting run; only
// the players who measure go through the API.

#include "server/api/Accounts.h"
#include "server/api/World.h"
#include "server/api/social/Guild.h"
#include "server/local/LocalServer.h"
#include "tools/bench/ApiPlayer.h"
#include "tools/bench/Figure.h"
#include "tools/drive/ScratchFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <span>
#include <stdexcept>
#include <thread>

namespace {

using bench::Player;

/// A server of so many registered hunters, and one more player who measures. With guilds, of every five hunters
/// three found one, one joins the guild before and one has none, but an application and an invitation open; each
/// hunter in a guild has a PvP score. So even 200 hunters fill every guild list's page.
struct Host {
    explicit Host(int hunters, bool withGuilds = false) : server({.dataFolder = folder.path, .randomSeed = 1})
    {
        using namespace server::api;
        constexpr int EachTransaction = 1000;
        uint32_t lastGuild = 0;
        for (int first = 0; first < hunters; first += EachTransaction) {
            server.edit([&](World& world) {
                for (int index = first; index < std::min(hunters, first + EachTransaction); ++index) {
                    const uint32_t id = createAccount(world).id;
                    issueLoginToken(world, id);
                    beginHunter(world, id, "ハンター", AvatarGender::Female,
                                {.body = {1, 0}, .face = {1, 1}, .hair = {1, 2}, .voice = 1});
                    if (withGuilds)
                        placeInAGuild(world, index, id, lastGuild);
                }
            });
        }
        player.keepConnections(true);
        if (!player.begin())
            throw std::runtime_error("the measuring player could not begin");
    }

    static void placeInAGuild(server::api::World& world, int index, uint32_t id, uint32_t& lastGuild)
    {
        using server::api::Guild;
        if (index % 5 == 4 && lastGuild > 2) {
            Guild(world, lastGuild - 1).receiveApplication(id);
            Guild inviting(world, lastGuild - 2);
            inviting.invite(inviting.record.hunter_id, id);
            return;
        }
        world.player(id).hunter.pvp_score = 1000 + index % 700;
        if (index % 5 == 3 && lastGuild != 0) {
            Guild joined(world, lastGuild);
            joined.admit(id);
            joined.save();
            return;
        }
        Guild founded = Guild::found(world, id, std::to_string(index) + "のギルド");
        founded.save();
        lastGuild = founded.record.id;
    }

    /// The server's work for each of `count` requests, less the player's own.
    double workOf(const std::string& path, const std::string& body = "{}", int count = 20)
    {
        return workOf([&] { return player.post(path, body); }, path, count);
    }

    double workOf(const std::function<long()>& request, const std::string& name, int count = 20)
    {
        const double process = bench::processWork(), own = bench::threadWork();
        for (int each = 0; each < count; ++each) {
            if (const long status = request(); status != 200)
                throw std::runtime_error(name + " answered " + std::to_string(status));
        }
        return ((bench::processWork() - process) - (bench::threadWork() - own)) / count;
    }

    drive::ScratchFolder folder;
    server::LocalServer server;
    Player player{server};
};

/// A request that a figure sends to hosts of either size.
template <class Kind>
struct Request {
    const char* name;
    std::function<long(Kind&)> send;
};

/// The worst of the requests' work on `many` over its work on `few`.
template <class Kind>
double worstAtScale(Kind& few, Kind& many, std::span<const Request<Kind>> requests)
{
    double worst = 0;
    for (const Request<Kind>& request : requests) {
        double fewest[2] = {1e9, 1e9};
        const auto measured = [&](Kind& host, int side) {
            const double work = host.workOf([&] { return request.send(host); }, request.name);
            fewest[side] = std::min(fewest[side], work);
            return work;
        };
        const double ratio = bench::ratioOf([&] { return measured(many, 1); }, [&] { return measured(few, 0); });
        std::fprintf(stderr, "%s: %.0f µs a request at 200 hunters, %.0f µs at 20,000\n", request.name, fewest[0] * 1e6,
                     fewest[1] * 1e6);
        worst = std::max(worst, ratio);
    }
    return worst;
}

const Request<Host> SlowOnceReads[] = {
    {"the quest map", [](Host& host) { return host.player.post("/quests/maps/info/get"); }},
    {"the helpers",
     [](Host& host) { return host.player.post("/quests/helpers/all/get", R"({"quest_id":1,"quest_type":1})"); }},
    {"a ranking", [](Host& host) { return host.player.post("/rankings/1/all/get"); }},
    {"a PvP standing", [](Host& host) { return host.player.post("/pvp/hunters/{h}/get"); }},
};

/// The worst of the four reads' work at 20,000 hunters over its work at 200.
const bench::Figure reads("server_read_work_at_20000_hunters_over_200", 2, [] {
    Host few(200), many(20'000);
    return worstAtScale<Host>(few, many, SlowOnceReads);
});

/// A guild that anyone may join, for the measuring player's own, and another player who joins and leaves it.
struct GuildHost : Host {
    explicit GuildHost(int hunters) : Host(hunters, true)
    {
        joiner.keepConnections(true);
        if (!joiner.begin())
            throw std::runtime_error("the joining player could not begin");
        server.edit([&](server::api::World& world) {
            server::api::Guild guild(world, guildId);
            guild.profile().join_state = QVN::Model::GuildApproval::NotRequired;
            guild.admit(player.hunterId);
            guild.save();
        });
    }

    /// The last that the bench founded, after the seeded ones.
    uint32_t guildId = [this] {
        uint32_t id = 0;
        server.edit([&](server::api::World& world) { id = world.store.database().last("guilds"); });
        return id;
    }();
    Player joiner{server};
    const std::string guildPath = "/guilds/" + std::to_string(guildId);
    const std::string rankingPage = "https://" + server.deployment().web_host + "/events/ranking/pvp/guildranking/";
};

const Request<GuildHost> GuildRequests[] = {
    {"a guild search",
     [](GuildHost& host) { return host.player.post("/guilds/all/search", R"({"active_time":0,"limit":50})"); }},
    {"a guild search by a name that one guild has",
     [](GuildHost& host) {
         return host.player.post("/guilds/all/search", R"({"name":"暁","active_time":0,"limit":50})");
     }},
    {"a guild search by a play style that few guilds have",
     [](GuildHost& host) {
         return host.player.post("/guilds/all/search", R"({"play_style":3,"active_time":0,"limit":50})");
     }},
    {"the recommended guilds", [](GuildHost& host) { return host.player.post("/guilds/recommend/get"); }},
    {"the guilds' profiles",
     [](GuildHost& host) {
         return host.player.post("/guilds/members/qualifications/all/search", R"({"joinable":1,"limit":50})");
     }},
    {"a guild's invitations",
     [](GuildHost& host) { return host.player.post(host.guildPath + "/members/invitations/all/get"); }},
    {"the guild ranking page", [](GuildHost& host) { return host.player.get(host.rankingPage); }},
    {"joining a guild and leaving it",
     [](GuildHost& host) {
         const long joined = host.joiner.post(host.guildPath + "/join");
         return joined != 200 ? joined : host.joiner.post(host.guildPath + "/leave");
     }},
};

/// The worst of the guild requests' work at 20,000 hunters over its work at 200.
const bench::Figure guilds("server_guild_work_at_20000_hunters_over_200", 2, [] {
    GuildHost few(200), many(20'000);
    return worstAtScale<GuildHost>(few, many, GuildRequests);
});

/// The median wait of players who read their own hunter, in milliseconds, over `length`.
double medianOfCheapReads(Host& host, std::vector<std::unique_ptr<Player>>& readers, std::chrono::seconds length,
                          bool besideReloader)
{
    std::atomic<bool> over = false;
    std::atomic<int> failed = 0;
    std::vector<std::vector<double>> waits(readers.size());
    std::vector<std::jthread> threads;
    for (size_t index = 0; index < readers.size(); ++index) {
        threads.emplace_back([&, index] {
            Player& player = *readers[index];
            const std::string path = "/hunters/" + std::to_string(player.hunterId) + "/get";
            while (!over) {
                const auto sent = std::chrono::steady_clock::now();
                failed += player.post(path) != 200;
                waits[index].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
            }
        });
    }
    if (besideReloader) {
        threads.emplace_back([&] {
            while (!over)
                failed += host.player.post("/quests/maps/info/get") != 200;
        });
    }
    std::this_thread::sleep_for(length);
    over = true;
    threads.clear();
    std::vector<double> all;
    for (const auto& each : waits)
        all.insert(all.end(), each.begin(), each.end());
    if (failed != 0 || all.empty())
        throw std::runtime_error(std::to_string(failed) + " requests failed");
    std::ranges::nth_element(all, all.begin() + all.size() / 2);
    return all[all.size() / 2];
}

const bench::Figure cheapBesideMap("server_cheap_read_p50_beside_a_quest_map_reloader_over_alone", 2, [] {
    Host host(20'000);
    std::vector<std::unique_ptr<Player>> readers;
    for (int index = 0; index < 4; ++index) {
        readers.push_back(std::make_unique<Player>(host.server));
        readers.back()->keepConnections(true);
        if (!readers.back()->begin())
            throw std::runtime_error("a reader could not begin");
    }
    const auto length = std::chrono::seconds(3);
    double alone = 1e9, beside = 1e9;
    const double ratio = bench::ratioOf(
        [&] {
            const double median = medianOfCheapReads(host, readers, length, true);
            beside = std::min(beside, median);
            return median;
        },
        [&] {
            const double median = medianOfCheapReads(host, readers, length, false);
            alone = std::min(alone, median);
            return median;
        },
        5);
    std::fprintf(stderr, "a hunter's own record at 20,000 hunters: p50 %.2f ms alone, %.2f ms beside the map\n", alone,
                 beside);
    return ratio;
});

/// A change of the account's settings, each the other way from the one before, against a read of them.
const bench::Figure changeOverRead("server_change_work_over_a_reads", 3, [] {
    Host host(200);
    bool on = false;
    const auto change = [&] {
        double work = 0;
        for (int request = 0; request < 20; ++request) {
            on = !on;
            const std::string body = std::string(R"({"setting":{"personal_chat_active":)") + (on ? "true" : "false") +
                                     R"(,"guild_chat_active":false}})";
            work += host.workOf("/user/settings/update", body, 1);
        }
        return work / 20;
    };
    double fewest[2] = {1e9, 1e9};
    const double ratio = bench::ratioOf(
        [&] {
            const double work = change();
            fewest[1] = std::min(fewest[1], work);
            return work;
        },
        [&] {
            const double work = host.workOf("/user/settings/get");
            fewest[0] = std::min(fewest[0], work);
            return work;
        });
    std::fprintf(stderr, "a change of the settings: %.0f µs of the server's work; a read of them: %.0f µs\n",
                 fewest[1] * 1e6, fewest[0] * 1e6);
    return ratio;
});

/// The bytes that an account takes on disk once it has registered, logged in and made its hunter.
const bench::Figure disk("server_kilobytes_on_disk_per_idle_account", 30, [] {
    constexpr int Accounts = 400;
    Host host(0);
    const auto size = [&] {
        uintmax_t bytes = 0;
        for (const char* suffix : {"", "-wal"}) {
            std::error_code missing;
            const auto each = std::filesystem::file_size(host.folder.path + "game.sqlite" + suffix, missing);
            bytes += missing ? 0 : each;
        }
        return double(bytes);
    };
    host.server.edit([](server::api::World& world) { world.store.database().checkpoint(); });
    const double before = size();
    for (int index = 0; index < Accounts; ++index) {
        Player player(host.server, "127.0.4." + std::to_string(index / 100 + 1));
        if (!player.begin())
            throw std::runtime_error("a player could not begin");
    }
    host.server.edit([](server::api::World& world) { world.store.database().checkpoint(); });
    return (size() - before) / Accounts / 1024;
});

} // namespace
