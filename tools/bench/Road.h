// The real game, walked with the journeys' own steps. These are read from the checkout, where ./check runs the bench.
#pragma once

#include "platform/engine/render/Texture.h"
#include "tools/drive/ScratchFolder.h"
#include "tools/drive/Session.h"

namespace bench {

class Road : private drive::ScratchFolder, public drive::Session {
public:
    /// Its scripts may also `paint`: two painted frames.
    Road();

    /// Plays one of tests/journeys/steps.
    void walk(const std::string& steps);
    /// From the home through every screen of the footer, each drawn once, and back to the home.
    void tourScreens();
    /// How many steps walk() and tourScreens() have begun: with the frames since, a frame's place on the road.
    int stepsTaken() const { return _steps; }

    /// The next frames, each timed beside the yardstick (one blended, textured quad over the whole window) by the
    /// work that it takes this thread, where the driver is to paint too (see Frames.cpp): what other threads and a
    /// busy machine do is left out. A painted frame lasts until its last pixel is done.
    struct Timing {
        std::vector<double> frames, fills;
        /// The frames' percentile over the median fill.
        double inFills(double share) const;
        /// The percentile of each frame over the fill timed beside it, which a stretch that slows both leaves out.
        double eachInFills(double share) const;
    };
    /// A frame that paints nothing costs a small share of the fill that times it, which `framesPerFill` frames can
    /// then share.
    Timing timeFrames(int count, engine::Frame kind, int framesPerFill = 1);

private:
    void take(const drive::Step& step);

    /// The seconds of a painted frame of `count` yardsticks alone, leaving the game's scene as it is.
    double timeLayers(int count);

    engine::Ref<engine::Texture> _layer;
    int _steps = 0;
};

/// What `work` returns, from a process of its own. Throws std::runtime_error when it fails there.
std::string fromOwnProcess(const std::function<std::string()>& work);

/// What `measure` times, in a process of its own: a game starts once in a process, and some figures need more
/// than one start to say what a moment costs rather than what one run of it happened to do.
Road::Timing timedApart(const std::function<Road::Timing()>& measure);

double percentile(std::vector<double> values, double share);

} // namespace bench
