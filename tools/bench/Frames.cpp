// What the game's screens cost to run and to paint.

#include "platform/engine/render/Renderer.h"
#include "tools/bench/Figure.h"
#include "tools/bench/Road.h"

namespace {

using namespace bench;
using engine::Frame;

const Figure homeFrame("home_frame", 6, [] {
    Road road;
    road.walk("home");
    road.player().run("wait-node MypageAvatar\nframes 900");
    const double frame = percentile(road.timeFrames(100, Frame::Painted), 0.5);
    return frame / road.timeOneFill();
});

/// Four hunters and a boss, fighting.
struct BossFight : Road {
    BossFight()
    {
        walk("home");
        walk("reach-the-boss");
    }

    std::vector<double> time(Frame kind)
    {
        auto seconds = timeFrames(100, kind);
        player().run("expect-scene QuestBattleScene");
        return seconds;
    }
};

const Figure battleFrame("battle_frame", 10, [] {
    BossFight fight;
    const double frame = percentile(fight.time(Frame::Painted), 0.5);
    return frame / fight.timeOneFill();
});

const Figure battleUpdate("battle_update", 1, [] {
    BossFight fight;
    const double frame = percentile(fight.time(Frame::Hidden), 0.99);
    return frame / fight.timeOneFill();
});

const Figure battleDrawCalls("battle_draw_calls", 100, [] {
    BossFight fight;
    std::vector<double> calls;
    while (calls.size() < 100) {
        fight.player().frames(1, Frame::Painted);
        calls.push_back(engine::renderer().getStatistics().drawCalls);
    }
    return percentile(calls, 0.5);
});

const Figure worstHitch("worst_hitch", 3, [] {
    Road road;
    road.player().frames();
    double longest = 0;
    road.player().setFrameObserver([&](double seconds) { longest = std::max(longest, seconds); });
    for (const char* steps : {"home", "enter-quest", "win-quest"})
        road.walk(steps);
    return longest * 30;
});

} // namespace
