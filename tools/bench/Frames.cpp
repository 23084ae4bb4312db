// What the game's screens cost to run and to paint, in fills: the work of a frame over that of one blended, textured
// layer over the whole window, each measured beside the other frame by frame (see Road::timeFrames).
//
// Both are measured as the work that they take the thread that draws, with the software driver painting on that
// thread. These figures were once the wall-clock time of each, with the driver painting on threads of its own: a fill
// then spread over every core that was free and much of a frame's work did not, so that the same frame measured a
// third more fills beside a build than on a quiet machine, and other threads (the download of assets during the
// ten-draw) and the machine's other work slowed some frames and not their fills. A fill is still the same layer. The
// rest of the bench keeps the driver as it comes.
//
// The screens' figures (home, equip screen, duel) and each run of ten frames of the ten-draw are the median of each
// frame over the fill timed right after it, no longer the median frame over the median fill, so that a busy stretch
// of the machine, which slows a frame and its fill alike, leaves the figure as it is; the screens' first painted
// frames, which upload their pictures and build their programs, are no longer among those timed; and the ten-draw's
// touches are counted from the moment its machine shows, not from the scene's start, so that how long its pictures
// took to come no longer decides which moment of the show a touch meets (it read 2.90 to 3.65 over six runs so).
//
// The fight's update without painting is timed over three fights of twice the frames each, with a fill shared by each
// ten frames (an update is a twentieth of one), and is printed, as every figure now, to three digits: it was the
// second costliest of a hundred frames of one fight and read 0.05 to 0.10 over eight runs, two decimals alone a fifth
// apart. Each moment of the fight now counts at its best over the three fights, as the worst hitch counts each frame
// of its road: an update is some tens of microseconds, and one that met the machine's other work in one fight and not
// in the next made the costliest hundredth of all three fights' updates read 0.044 to 0.052 over eight runs.
//
// The ten-draw's touches were once made every sixty timed frames, wherever the show stood, and its looks were left to
// chance: the show took about 20 s in some runs and 85 to 110 s in others, as a touch met the first prize or the
// presentations of all ten one by one, or the spirit's lines. Its looks are now seeded and each touch comes when the
// show is ready for it, so that every run takes the same route through the same show; its busiest frames, the
// machine's and the capsule's, are timed as before.
//
// The worst hitch stays in seconds of the wall clock, with the driver as it comes, as a player meets it. It was the
// longest frame of one walk of its road; it is now the longest of the road's frames, each at its best over five
// walks, each walk in a fresh process as new as a player's first. The longest frames (the quest map decoding its
// area's pictures, on the way there and again on the way back; the battle being built behind its loading screen; the
// equip screen's first painting of its hunter and its glyphs) are the main thread's own work and cost much the same,
// and each moved by a quarter from one walk to the next: which of them won, and by how much, made the figure read 0.84
// to 1.02 over five runs. A frame is known by the step of the road and its place among that step's frames. The
// machine's pace stays in, as it does for a player: beside a build the same frames take a fifth or so longer. Those
// frames have since been made cheaper in the game itself (pictures decoded on workers ahead of the frame that shows
// them, glyphs drawn on a worker, the battle's pictures looked up once, its effects' pictures made over the frames
// after its build, the title's pictures decoded while the splash shows), not here: the figure is measured as before.

#include "platform/engine/core/Clock.h"
#include "platform/engine/render/Renderer.h"
#include "tools/bench/Figure.h"
#include "tools/bench/Road.h"
#include "tools/drive/Sight.h"

#include <limits>
#include <map>
#include <sstream>

namespace {

using namespace bench;
using engine::Frame;

/// A figure of frames, measured with the driver painting on the thread that draws.
struct FrameFigure : Figure {
    FrameFigure(std::string name, double limit, std::function<double()> measure)
        : Figure(std::move(name), limit, [measure = std::move(measure)] {
              setenv("LP_NUM_THREADS", "0", 1);
              return measure();
          })
    {
    }
};

/// The median painted frame of a screen that `reach` leads to from the home, in fills. The first frames painted there
/// upload its pictures and build its programs, which no later frame does.
double screenFrame(const std::string& reach)
{
    Road road;
    road.walk("home");
    road.player().run(reach);
    road.player().frames(10, Frame::Painted);
    return road.timeFrames(100, Frame::Painted).eachInFills(0.5);
}

const FrameFigure homeFrame("home_frame", 3.5, [] { return screenFrame("wait-node MypageAvatar\nframes 900"); });

/// The equip screen with its hunter and the radar of its values.
const FrameFigure menuFrame("menu_frame", 3.5, [] {
    return screenFrame(R"(tap Footer/EquipButton
wait-scene EquipMenuScene
tap equip_change
wait-scene EquipScene
wait-node graph
frames 200)");
});

/// A ten-draw from its machine to its grid of prizes; the costliest run of ten frames counts.
const FrameFigure gachaFrame("gacha_frame", 4, [] {
    Road road;
    road.walk("home");
    // The show's looks are left to chance: the capsule's motion, whose length decides which moment of the show a
    // touch meets, and the spirit, whose lines take touches. Seeded afresh here, every run plays the same show,
    // whatever the road before it drew.
    engine::seedRandom(1);
    road.player().run(R"(tap Footer/GachaButton
wait-scene GachaTopScene
wait-node @gachabutton_3
tap @gachabutton_3[0]
wait-node SimpleDialogLayer
tap SimpleDialogLayer/BtnOk
wait-scene GachaAnimationScene)");
    // Painted, as a player sees them, until the machine shows: how long its pictures take to come must not decide
    // which moment of the show a touch meets.
    for (int frame = 0; drive::findByPath("+main_container/Player").empty(); ++frame) {
        if (frame > 3000)
            throw std::runtime_error("the draw does not begin");
        road.player().frames(1, Frame::Painted);
    }
    constexpr int Stretch = 10;
    Road::Timing all;
    const auto shows = [](const char* path) { return !drive::findByPath(path).empty(); };
    // A player's touches, each when the show is ready for it: on the waiting machine, on each of the spirit's lines
    // once it is told, and on the skip once the prizes pop; the capsule's motion plays whole.
    for (int stretch = 0; !shows("+ok_button"); ++stretch) {
        if (stretch > 200)
            throw std::runtime_error("the draw does not end");
        const Road::Timing timing = road.timeFrames(Stretch, Frame::Painted);
        all.frames.insert(all.frames.end(), timing.frames.begin(), timing.frames.end());
        all.fills.insert(all.fills.end(), timing.fills.begin(), timing.fills.end());
        // The machine is one player; the prizes' ten show while they pop.
        const bool prizesPop = drive::findByPath("+main_container/Player").size() > 1 && shows("+screen_skip_button");
        if (stretch == 5 || shows("TutorialTalkingLayer/Node_Allow") || prizesPop)
            road.player().tapAt({320, 800});
    }
    // Every run of as many frames, wherever it starts: a busy moment of the show counts whole in some.
    double busiest = 0;
    for (size_t first = 0; first + Stretch <= all.frames.size(); ++first) {
        const auto from = ptrdiff_t(first), to = ptrdiff_t(first + Stretch);
        const Road::Timing run{{all.frames.begin() + from, all.frames.begin() + to},
                               {all.fills.begin() + from, all.fills.begin() + to}};
        busiest = std::max(busiest, run.eachInFills(0.5));
    }
    return busiest;
});

/// Four hunters and a boss, fighting.
struct BossFight : Road {
    BossFight()
    {
        walk("home");
        walk("reach-the-boss");
    }

    Timing time(Frame kind, int frames = 100, int framesPerFill = 1)
    {
        Timing timing = timeFrames(frames, kind, framesPerFill);
        player().run("expect-scene QuestBattleScene");
        return timing;
    }
};

// Ten seconds of the fight, whose frames differ by a fifth and more from one moment to the next.
const FrameFigure battleFrame("battle_frame", 4, [] { return BossFight().time(Frame::Painted, 300).inFills(0.5); });

// The costliest hundredth of the updates of twenty seconds of the fight, each moment at its best over three fights.
const FrameFigure battleUpdate("battle_update", 1, [] {
    std::vector<double> best;
    for (int fight = 0; fight < 3; ++fight) {
        const Road::Timing timing = timedApart([] { return BossFight().time(Frame::Hidden, 600, 10); });
        best.resize(timing.frames.size(), std::numeric_limits<double>::infinity());
        for (size_t moment = 0; moment < best.size(); ++moment)
            best[moment] = std::min(best[moment], timing.frames[moment] / timing.fills[moment]);
    }
    return percentile(best, 0.99);
});

const FrameFigure battleDrawCalls("battle_draw_calls", 40, [] {
    BossFight fight;
    std::vector<double> calls;
    while (calls.size() < 100) {
        fight.player().frames(1, Frame::Painted);
        calls.push_back(engine::renderer().getStatistics().drawCalls);
    }
    return percentile(calls, 0.5);
});

/// Both duelists fighting: the computer's hunter, and the own one attacking now and then as a player's would.
struct Duel : Road {
    Duel()
    {
        walk("home");
        player().run(R"(tap BottomPanel/BattleButton
wait-node button_matching
wait-no-node avatar_container/LoadingSprite
tap button_matching
patience 60
wait-node slot1/front/rank_suffix_within
frames 30
tap button_ready
wait-text 01 : 29
frames 20)");
    }

    /// `frame` runs each frame that counts.
    void fight(int frames, const std::function<void()>& frame)
    {
        for (int done = 0; done < frames; ++done) {
            if (done % 10 == 0)
                player().tapAt({320, 240});
            frame();
        }
        player().run("expect-scene PvPBattleScene");
    }
};

const FrameFigure pvpFrame("pvp_frame", 4, [] {
    Duel duel;
    Road::Timing timing;
    duel.fight(100, [&] {
        const Road::Timing one = duel.timeFrames(1, Frame::Painted);
        timing.frames.push_back(one.frames.front());
        timing.fills.push_back(one.fills.front());
    });
    return timing.eachInFills(0.5);
});

const FrameFigure pvpDrawCalls("pvp_draw_calls", 40, [] {
    Duel duel;
    std::vector<double> calls;
    duel.fight(100, [&] {
        duel.player().frames(1, Frame::Painted);
        calls.push_back(engine::renderer().getStatistics().drawCalls);
    });
    return percentile(calls, 0.5);
});

/// "STEP FRAME SECONDS" for each frame of the road to the quest's end and round the footer's screens, but the first,
/// which starts the game. A frame is heard when the next one begins, so one more ends the road.
std::string walkToHitches()
{
    Road road;
    road.player().frames();
    std::ostringstream frames;
    int step = -1, frame = 0;
    road.player().setFrameObserver([&](double seconds) {
        if (road.stepsTaken() != std::exchange(step, road.stepsTaken()))
            frame = 0;
        frames << step << ' ' << frame++ << ' ' << seconds << '\n';
    });
    for (const char* steps : {"home", "enter-quest", "win-quest"})
        road.walk(steps);
    road.tourScreens();
    road.player().frames();
    return frames.str();
}

// Each frame at its best over several walks (see above).
const Figure worstHitch("worst_hitch", 2, [] {
    constexpr int Walks = 5;
    std::map<std::pair<int, int>, double> best;
    for (int walk = 0; walk < Walks; ++walk) {
        std::istringstream frames(fromOwnProcess(walkToHitches));
        std::pair<int, int> place;
        for (double seconds; frames >> place.first >> place.second >> seconds;)
            if (const auto [known, added] = best.try_emplace(place, seconds); !added)
                known->second = std::min(known->second, seconds);
    }
    double longest = 0;
    for (const auto& [place, seconds] : best)
        longest = std::max(longest, seconds);
    return longest * 30;
});

} // namespace
