// What the mixer costs its device's thread: the share of one core that a full mix takes to keep up.

#include "platform/audio/Mixer.h"
#include "tools/bench/Figure.h"

#include <cmath>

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
    constexpr int Seconds = 2;
    std::vector<float> block(1024);
    const double seconds = bench::timeOf([&] {
        for (int rendered = 0; rendered < Seconds * audio::Mixer::SampleRate; rendered += int(block.size()))
            mixer.render(block);
    });
    return 100 * seconds / Seconds;
});

} // namespace
