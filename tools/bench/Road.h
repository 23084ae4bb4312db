// The real game, walked with the journeys' own steps. These are read from the checkout, where ./check runs the bench.
#pragma once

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

    /// The seconds of each of the next frames; a painted one lasts until its last pixel is done.
    std::vector<double> timeFrames(int count, engine::Frame kind);
    /// The seconds of one blended, textured quad over the whole window. This ends the game's scene.
    double timeOneFill();
};

double percentile(std::vector<double> values, double share);

} // namespace bench
