/*
 * Plays synthetic cues through a player into a mixer and measures what comes out. Most cues hold a
 * constant level, so the sum alone tells which of them are sounding; sine cues serve where the
 * shape of the signal matters. The limiter is also tested by itself, sample against sample, and
 * cue sheets are encoded, decoded and damaged to check what survives and what is refused.
 */
#include "platform/audio/SimpleAudio.h"
#include "platform/engine/core/Log.h"
#include "tests/support/platform/Sounds.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

#include <numbers>
#include <ranges>

namespace audio {
namespace {

using support::steadyCue;

class MixerTest : public testing::Test {
protected:
    // Numbering starts at 1 because cue 0 asks for nothing and is no miss.
    enum { Short = 1, Loop };

    // Renders the given time before measuring, so successive calls add up along one timeline and a
    // time of 0 reads the present level.
    void expectLevel(float seconds, float level) { EXPECT_NEAR(support::levelAfter(mixer, seconds), level, 0.015); }

    // Short holds 0.1 for one second; Loop holds 0.4 and repeats a tenth of a second.
    std::shared_ptr<const CueSheet> sheet =
        std::make_shared<CueSheet>(CueSheet{{steadyCue(Short, 0.1f, 1), steadyCue(Loop, 0.4f, 0.1f, true)}, "sheet"});
    // Declared before the player, which is built on it and must be destroyed first.
    Mixer mixer;
    Player player{mixer};
};

TEST_F(MixerTest, PlaysSeveralCuesAndStopsThemSingly)
{
    const PlaybackId first = player.start(sheet, Short);
    player.start(sheet, Short);
    player.start(sheet, Loop);
    // Drops the fixture's own reference while the cues sound; they must go on without it.
    sheet.reset();
    // Twice 0.1 for the short cues plus 0.4 for the loop. Stopping one leaves 0.5, and three
    // seconds later the other has run out, leaving 0.4.
    expectLevel(0.1f, 0.6f);
    player.stop(first);
    expectLevel(0.1f, 0.5f);
    expectLevel(3, 0.4f);
    // Stopping a playback that has already ended, or none, changes nothing.
    player.stop(first);
    player.stop(NoPlayback);
    expectLevel(0, 0.4f);
    player.stopAll();
    expectLevel(0, 0);
}

TEST_F(MixerTest, VolumePitchPauseAndEnvelopeActOnWhatIsSounding)
{
    player.start(sheet, Short);
    player.setVolume(-1);
    expectLevel(0, 0);
    player.setVolume(2);
    // 1200 cents are an octave, which doubles the speed: the one-second cue now lasts half a
    // second. It still sounds at 0.45, the five paused seconds do not count, and a further 0.1
    // takes it past its end.
    player.setPitch(1200);
    expectLevel(0.45f, 0.2f);
    player.setPaused(true);
    expectLevel(5, 0);
    player.setPaused(false);
    expectLevel(0, 0.2f);
    expectLevel(0.1f, 0);

    player.setVolume(1);
    // A rise of 0.1 seconds and a fall of 0.5. Halfway up, at 0.05, the loop's 0.4 reads 0.2; 0.25
    // seconds after the stop it is halfway down, at 0.2 again.
    player.setEnvelope(0.1f, 0.5f);
    const PlaybackId music = player.start(sheet, Loop);
    expectLevel(0.05f, 0.2f);
    expectLevel(1, 0.4f);
    player.stop(music);
    expectLevel(0.25f, 0.2f);
    expectLevel(0.3f, 0);
}

TEST_F(MixerTest, AFloodOfEffectsNeverPushesOutTheMusic)
{
    // The music is started first, so giving up the oldest playback regardless of kind would
    // silence it.
    const PlaybackId music = player.start(sheet, Loop);
    const PlaybackId oldest = player.start(sheet, Short);
    PlaybackId newest = NoPlayback;
    for (int count = 0; count < 100; ++count)
        newest = player.start(sheet, Short);
    EXPECT_TRUE(player.isPlaying(music));
    EXPECT_TRUE(player.isPlaying(newest));
    EXPECT_FALSE(player.isPlaying(oldest));
    // The surviving cues add up to more than the ceiling, so the limiter holds the mix there.
    expectLevel(0.05f, Limiter::Ceiling);
}

TEST_F(MixerTest, OnlyAnUnknownCueIsAMiss)
{
    EXPECT_EQ(player.start(sheet, 0), NoPlayback);
    EXPECT_EQ(player.start(nullptr, Short), NoPlayback);
    EXPECT_EQ(player.start(sheet, 99), NoPlayback);
    EXPECT_THAT(engine::takeMisses(), testing::ElementsAre(engine::Miss{"cue", "sheet#99"}));
}

TEST_F(MixerTest, SimpleAudioLoopsMusicAsTold)
{
    const support::TempSave save;
    save.write("tune", sheet->encode().sheet);
    SimpleAudio simple(mixer);
    simple.playMusic("tune", true);
    // Music and effect are the same one-second cue at 0.1, together 0.2. After two more seconds
    // just the music remains, looped although the cue itself has no loop.
    simple.playEffect("tune");
    expectLevel(0.5f, 0.2f);
    expectLevel(2, 0.1f);
    // Silence two seconds later shows that the earlier, looping music was replaced and not merely
    // joined.
    simple.playMusic("tune", false);
    expectLevel(2, 0);
    EXPECT_FALSE(simple.isMusicPlaying());
    simple.rewindMusic();
    expectLevel(0.5f, 0.1f);
}

audio::Cue toneCue(int id, float frequency, float level, float seconds)
{
    audio::Cue cue{.id = id};
    std::vector<float> values(seconds * cue.sampleRate);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = level * std::sin(2 * std::numbers::pi_v<float> * frequency * i / cue.sampleRate);
    cue.setSamples(values);
    return cue;
}

// The span must not be empty, as the maximum of an empty range is undefined.
float peakOf(std::span<const float> samples)
{
    return std::ranges::max(samples | std::views::transform([](float sample) { return std::abs(sample); }));
}

TEST(Limiter, TurnsDownOnlyWhatWouldPassItsCeilingAndThenRecovers)
{
    const auto second = size_t(Mixer::SampleRate);
    std::vector<float> input(2 * second);
    // Loud from 0.2 to 0.4 seconds, at six times the level around it.
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (i >= second / 5 && i < 2 * second / 5 ? 3.f : 0.5f) * std::sin(float(i) / 9);
    std::vector<float> output = input;
    Limiter limiter;
    // Uneven blocks make the limiter carry its state from one call to the next.
    limiter.process(std::span(output).first(1000));
    limiter.process(std::span(output).subspan(1000));

    EXPECT_LE(peakOf(output), Limiter::Ceiling);
    for (size_t i = Limiter::Delay; i < input.size(); ++i) {
        // Output lags input by the delay. Before the loud stretch it must be an exact copy; after
        // one second the gain has had time to recover to within a small error; between the two no
        // sample is compared.
        const float before = input[i - Limiter::Delay];
        if (i < second / 5) {
            ASSERT_EQ(output[i], before) << i;
        } else if (i > second) {
            ASSERT_NEAR(output[i], before, 0.005) << i;
        }
    }
    // Loud, it comes to the ceiling and stays near it, without swallowing the peaks.
    EXPECT_GT(peakOf(std::span(output).subspan(second / 4, second / 8)), 0.99f * Limiter::Ceiling);
}

TEST(Limiter, AMixOfManyLoudCuesStaysUnderFullScaleAndALoneOneKeepsItsLevel)
{
    Mixer mixer;
    Player player(mixer);
    const auto sheet = std::make_shared<CueSheet>(
        CueSheet{{toneCue(1, 220, 0.45f, 0.4f), toneCue(2, 330, 0.45f, 0.25f), toneCue(3, 1760, 0.4f, 0.1f)}, "burst"});

    std::vector<float> alone(Mixer::SampleRate / 2);
    player.start(sheet, 1);
    mixer.render(alone);
    EXPECT_NEAR(peakOf(alone), 0.45f, 0.01f);

    std::vector<float> burst(Mixer::SampleRate / 100);
    float loudest = 0;
    for (int block = 0; block < 100; ++block) {
        // Cue 1 starts every second block, cue 2 every third and cue 3 every fourth. At ten
        // milliseconds a block, about twenty copies of cue 1 overlap.
        for (int cue = 1; cue <= 3; ++cue)
            if (block % (cue + 1) == 0)
                player.start(sheet, cue);
        mixer.render(burst);
        loudest = std::max(loudest, peakOf(burst));
    }
    EXPECT_LT(loudest, 1);
    // The lower bound catches a limiter that stays under full scale by turning the mix down too
    // far.
    EXPECT_GT(loudest, 0.8f * Limiter::Ceiling);
}

TEST_F(MixerTest, ALoopComesRoundWithoutASeam)
{
    // 4410 Hz fits the loop exactly, so the mix is one unbroken sine.
    player.start(std::make_shared<CueSheet>(CueSheet{{toneCue(1, 4410, 0.5f, 0.1f)}}), 1, Player::Looping::Always);
    std::vector<float> output(Mixer::SampleRate / 2);
    mixer.render(output);

    float worst = 0;
    // Skips the first pass of the 0.1-second cue and the limiter's delay, so comparison begins
    // where the loop has come round once.
    for (size_t i = Mixer::SampleRate / 10 + Limiter::Delay; i < output.size(); ++i) {
        const auto heard = float(i - Limiter::Delay) / Mixer::SampleRate;
        worst = std::max(worst, std::abs(output[i] - 0.5f * std::sin(2 * std::numbers::pi_v<float> * 4410 * heard)));
    }
    EXPECT_LT(worst, 0.02f);
}

TEST(CueSheet, RoundTripsWithItsKeyAndPlaysWithoutItsStream)
{
    CueSheet sheet{{steadyCue(1, -0.5f, 0.1f), steadyCue(2, 0.01f, 0.1f, true)}};
    // Moves the second cue's samples out of the sheet into the stream, which the decode without a
    // stream relies on.
    sheet.cues[1].streamed = true;
    const CueSheet::Files files = sheet.encode(42);
    std::string error;

    const CueSheet whole = CueSheet::decode(files, 42, error).value();
    // The coding is lossy, and the permitted error is far smaller for the quiet cue than for the
    // loud one.
    EXPECT_NEAR(whole.find(1)->sampleAt(50), -0.5, 0.012);
    EXPECT_NEAR(whole.find(2)->sampleAt(50), 0.01, 0.0004);
    EXPECT_EQ(whole.find(2)->loopStart, 0u);

    const CueSheet alone = CueSheet::decode({files.sheet, ""}, 42, error).value();
    EXPECT_EQ(alone.find(1)->samples, sheet.cues[0].samples);
    EXPECT_EQ(alone.find(2)->samples, "");

    // A sheet encoded without a key decodes even when one is given. A keyed one refuses another
    // key, and also a stream that is not its own.
    EXPECT_TRUE(CueSheet::decode(sheet.encode(), 42, error));
    EXPECT_FALSE(CueSheet::decode(files, 43, error));
    EXPECT_FALSE(CueSheet::decode({files.sheet, CueSheet().encode().stream}, 42, error));
    sheet.cues[0].loopStart = 100;
    EXPECT_FALSE(CueSheet::decode(sheet.encode(), 0, error));
}

TEST(CueSheet, ADamagedFileIsNamedInTheLog)
{
    const support::TempSave save;
    save.write("bad.acb", CueSheet{{steadyCue(1, 0, 1)}}.encode().sheet.substr(0, 100));
    std::string logged;
    engine::setLogSink([&](engine::LogLevel, std::string_view line) { logged += line; });
    EXPECT_EQ(CueSheet::load("bad.acb", "", 0), nullptr);
    // The sink refers to a local string, so it must be removed before the test returns.
    engine::setLogSink({});
    EXPECT_THAT(logged, testing::HasSubstr("bad.acb"));
}

} // namespace
} // namespace audio
