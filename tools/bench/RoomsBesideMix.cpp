// What the rooms give 200 players who play quest after quest beside the game API's requests between battles: how many
// of their quests' rooms fail to start, and what the rooms' slowest ticks take meanwhile, in the wall's time and in the
// rooms' own work.
//
// The bench steps the rooms itself, as the local server's own thread does (every 10 ms, by the time that has passed),
// so that each step can be timed; everything else runs in the server as it does for a player.

#include "server/local/LocalServer.h"
#include "tools/bench/ApiPlayer.h"
#include "tools/bench/Figure.h"
#include "tools/bench/RoomPlayer.h"
#include "tools/drive/ScratchFolder.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct Outcome {
    int tried = 0;
    int failed = 0;
    double tickWorkP99Ms = 0;
    double tickP99Ms = 0;
};

/// 200 players, each from an address of its own at the game server and all from one at the rooms, as from behind one
/// router: each makes a request of the mix, has a room's name issued, opens the room, starts the quest, fights a
/// moment and leaves, again and again.
Outcome questsBesideTheMix()
{
    constexpr int Players = 200;
    constexpr auto Length = 20s;
    const drive::ScratchFolder folder;
    server::LocalServer server({.dataFolder = folder.path, .randomSeed = 1, .steppedRooms = true});

    std::vector<double> ticks, works;
    std::atomic<bool> over = false;
    std::jthread rooms([&] {
        constexpr auto Tick = 10ms;
        auto last = std::chrono::steady_clock::now();
        while (!over) {
            std::this_thread::sleep_for(Tick);
            const auto now = std::chrono::steady_clock::now();
            const double work = bench::threadWork();
            server.stepRooms(std::min(std::chrono::duration<float>(now - std::exchange(last, now)).count(), 0.25f));
            ticks.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count());
            works.push_back((bench::threadWork() - work) * 1e3);
        }
    });

    std::atomic<int> tried = 0, failed = 0, notBegun = 0;
    std::chrono::steady_clock::time_point end;
    std::barrier start(Players, [&]() noexcept { end = std::chrono::steady_clock::now() + Length; });
    std::vector<std::jthread> players;
    for (int index = 0; index < Players; ++index) {
        players.emplace_back([&, index] {
            bench::Player player(server, "127.0.6." + std::to_string(index + 1));
            player.keepConnections(true);
            notBegun += !player.begin();
            start.arrive_and_wait();
            for (size_t quest = index; std::chrono::steady_clock::now() < end; ++quest) {
                if (player.post(bench::Mix[quest % std::size(bench::Mix)]) != 200 ||
                    player.post("/quests/idgen") != 200) {
                    ++notBegun;
                    continue;
                }
                const size_t at = player.body().find(R"("quest_room_id":")") + 17;
                const std::string roomId = player.body().substr(at, player.body().find('"', at) - at);
                bench::RoomPlayer room(server.deployment());
                ++tried;
                if (!room.startQuest(player, roomId)) {
                    ++failed;
                    continue;
                }
                room.fight(std::chrono::milliseconds(500 + quest % 5 * 250));
                room.leave();
            }
        });
    }
    players.clear();
    over = true;
    rooms.join();
    if (notBegun != 0)
        throw std::runtime_error(std::to_string(notBegun) + " requests to the game API failed");
    std::ranges::sort(ticks);
    std::ranges::sort(works);
    if (ticks.empty())
        throw std::runtime_error("the rooms were never stepped");
    const Outcome outcome{tried, failed, works[works.size() * 99 / 100], ticks[ticks.size() * 99 / 100]};
    std::fprintf(stderr,
                 "%d players' quests beside the mix: %d of %d rooms started; a room's tick p50 %.2f ms, p99 %.2f ms, "
                 "longest %.1f ms; the rooms' own work in a tick p50 %.2f ms, p99 %.2f ms\n",
                 Players, outcome.tried - outcome.failed, outcome.tried, ticks[ticks.size() / 2], outcome.tickP99Ms,
                 ticks.back(), works[works.size() / 2], outcome.tickWorkP99Ms);
    return outcome;
}

const bench::Figure notStarted("rooms_of_200_players_questing_beside_the_api_mix_not_started", 0,
                               [] { return double(questsBesideTheMix().failed); });

/// The work of the thread that steps the rooms, in milliseconds: the wall's time of a tick, which is printed beside it,
/// also counts the waits for the game server's store and whatever else a busy machine runs. Beside a build the work
/// read 36 ms, and the wall's time 125 to 400 ms; it had read 660 to 1,020 ms when the rooms read the store under its
/// writers' lock, handled every arrival of an update before its battles moved and built and copied the lobby's list
/// with a search for each room and a copy for each link.
const bench::Figure tick("rooms_tick_work_p99_ms_of_200_players_questing_beside_the_api_mix", 60,
                         [] { return questsBesideTheMix().tickWorkP99Ms; });

/// The wall's time of a tick, in milliseconds, which counts whatever the thread that steps the rooms waits for. It read
/// 125 to 500 ms while the rooms wrote a room's name, a quest's start and each player's end to the game server's
/// store themselves, each in turn behind the writers of the game API's requests; with those writes handed to a thread
/// of their own it read 77 to 111 ms beside a build, on a machine twice as loaded as it has cores, against 23 to 26 ms
/// of the rooms' own work.
const bench::Figure wallTick("rooms_tick_p99_ms_of_200_players_questing_beside_the_api_mix", 200,
                             [] { return questsBesideTheMix().tickP99Ms; });

} // namespace
