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

/// Paints now and then, because textures and shaders take their memory only when they are drawn.
void paint(Road& road)
{
    road.player().frames(2, engine::Frame::Painted);
}

const Figure peakMemory("peak_memory", 400, [] {
    Road road;
    for (const char* steps : {"home", "enter-quest", "win-quest"}) {
        road.walk(steps);
        road.player().frames(60);
        paint(road);
    }
    return megabytes("VmHWM");
});

const Figure memoryGrowth("memory_growth", 1.05, [] {
    Road road;
    road.walk("home");
    road.walk("first-quest-detail");
    const auto residentAfter = [&](int quests) {
        while (quests-- > 0) {
            road.walk("start-with-helpers");
            paint(road);
            road.walk("win-quest");
            road.player().run("tap stage1/Button_Icon");
            paint(road);
        }
        return megabytes("VmRSS");
    };
    const double afterTwo = residentAfter(2);
    return residentAfter(18) / afterTwo;
});

} // namespace
