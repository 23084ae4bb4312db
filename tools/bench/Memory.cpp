// Resident memory of the game together with its local server.

#include "tools/bench/Figure.h"
#include "tools/bench/Road.h"

#include <fstream>

namespace {

using namespace bench;

/// `field` is a line of the kernel's status file.
double megabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) / 1024;
    throw std::runtime_error("the kernel does not tell " + field);
}

const Figure peakMemory("peak_memory", 300, [] {
    Road road;
    // Textures and shaders take their memory only when they are drawn, so each stage is painted.
    for (const char* steps : {"home", "enter-quest", "win-quest"}) {
        road.walk(steps);
        road.player().run("frames 60\npaint");
    }
    road.tourScreens();
    return megabytes("VmHWM");
});

const Figure memoryGrowth("memory_growth", 1.05, [] {
    Road road;
    road.walk("home");
    // Each round passes every screen of the footer; every other one also plays a quest, as more quests would fill
    // the veteran's equipment box.
    int round = 0;
    const auto residentAfter = [&](int rounds) {
        while (rounds-- > 0) {
            road.tourScreens();
            if (++round % 2 == 0)
                continue;
            road.walk("first-quest-detail");
            road.walk("start-with-helpers");
            road.player().run("paint");
            road.walk("win-quest");
            road.player().run("paint\ntap Footer/MypageButton\nwait-scene MypageScene");
        }
        return megabytes("VmRSS");
    };
    const double afterTwo = residentAfter(2);
    return residentAfter(18) / afterTwo;
});

} // namespace
