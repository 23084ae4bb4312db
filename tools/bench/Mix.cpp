// What the mixer costs its device's thread: the share of one core that a full mix takes to keep up.

#include "platform/audio/Mixer.h"
#include "tools/bench/Figure.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

const bench::Figure fullMix("mix_of_sixteen_sounds_percent_of_a_core", 5, [] {
    audio::Cue cue{.id = 1, .loopStart = 0};
    std::vector<float> values(cue.sampleRate);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = 0.1f * std::sin(float(i) / 7);
    cue.setSamples(values);
    const auto sheet = std::make_shared<audio::CueSheet>(audio::CueSheet{{cue}});

    audio::Mixer mixer;
    audio::Player player(mixer);
    for (size_t count = 0; count < audio::Mixer::MaxPlaybacks; ++count)
        player.start(sheet, 1);
    // The least work of this thread for one block, over many short rounds spread over ten seconds: beside a build the
    // machine slows this core by half for stretches of up to about three seconds, which is not what the mix costs.
    // The figure was once the wall-clock time of one run of two seconds of sound, and read 2.2 to 3.7 beside a build;
    // then the least of rounds of twelve blocks each, which read 2.14 to 2.91 on a quiet machine, as the same pace
    // lasted half a minute at times. A single block within such a stretch still meets the core at its full pace.
    constexpr int Rounds = 120;
    constexpr int BlocksPerRound = 12; // a quarter of a second of sound
    std::vector<float> block(1024);
    double least = std::numeric_limits<double>::infinity();
    for (int round = 0; round < Rounds; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(75));
        for (int rendered = 0; rendered < BlocksPerRound; ++rendered)
            least = std::min(least, bench::workOf([&] { mixer.render(block); }));
    }
    const double soundSeconds = double(block.size()) / audio::Mixer::SampleRate;
    return 100 * least / soundSeconds;
});

} // namespace
