// Cues of one constant level each, so that the level of a mix tells which of them are sounding.
#pragma once

#include "platform/audio/Mixer.h"

#include <algorithm>
#include <vector>

namespace support {

inline audio::Cue steadyCue(int id, float level, float seconds, bool loops = false)
{
    audio::Cue cue{.id = id, .sampleRate = 1000};
    cue.setSamples(std::vector<float>(seconds * cue.sampleRate, level));
    if (loops)
        cue.loopStart = 0;
    return cue;
}

/// Also when nothing but a change has happened, what the change sounds like once it has passed the limiter's delay.
inline float levelAfter(audio::Mixer& mixer, float seconds)
{
    std::vector<float> output(std::max<size_t>(seconds * audio::Mixer::SampleRate, audio::Limiter::Delay) + 1);
    mixer.render(output);
    return output.back();
}

} // namespace support
