// What the game's screens cost to run and to paint.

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

} // namespace
