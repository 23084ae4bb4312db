#include "tools/content/sounds/Synthesiser.h"

#include <gmock/gmock.h>

namespace content {
namespace {

audio::Cue cueOf(const std::string& yaml)
{
    return synthesise(Value::parse(yaml, "cue.yaml"));
}

TEST(Sounds, ALoopIsExactlyItsBeatsLongAtItsPitchAndLevel)
{
    const audio::Cue cue = cueOf("{id: 1, bpm: 60, loop: true, level: 0.5, parts: [{notes: 'A4 -', length: 1}]}");
    ASSERT_EQ(cue.samples.size(), 2 * cue.sampleRate);
    EXPECT_EQ(cue.loopStart, 0u);
    int upwardCrossings = 0;
    float peak = 0;
    for (size_t i = 1; i < cue.sampleRate; ++i) {
        upwardCrossings += cue.sampleAt(i - 1) < 0 && cue.sampleAt(i) >= 0;
        peak = std::max(peak, cue.sampleAt(i));
    }
    EXPECT_NEAR(upwardCrossings, 440, 2);
    EXPECT_NEAR(peak, 0.5, 0.03);
}

TEST(Sounds, MistakesNameTheirLine)
{
    for (const std::string part : {"{notes: H4}", "{notes: C}", "{pitch: 0, length: 1}", "{wave: saw}", "{pitch: 9}"})
        EXPECT_THAT([&] { cueOf("id: 1\nparts: [" + part + "]"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr("cue.yaml:2")))
            << part;
}

} // namespace
} // namespace content
