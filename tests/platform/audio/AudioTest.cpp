#include "platform/audio/SimpleAudio.h"
#include "platform/engine/core/Log.h"
#include "tests/support/platform/Sounds.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

namespace audio {
namespace {

using support::steadyCue;

class MixerTest : public testing::Test {
protected:
    enum { Short = 1, Loop };

    void expectLevel(float seconds, float level) { EXPECT_NEAR(support::levelAfter(mixer, seconds), level, 0.015); }

    std::shared_ptr<const CueSheet> sheet =
        std::make_shared<CueSheet>(CueSheet{{steadyCue(Short, 0.1f, 1), steadyCue(Loop, 0.4f, 0.1f, true)}, "sheet"});
    Mixer mixer;
    Player player{mixer};
};

TEST_F(MixerTest, PlaysSeveralCuesAndStopsThemSingly)
{
    const PlaybackId first = player.start(sheet, Short);
    player.start(sheet, Short);
    player.start(sheet, Loop);
    sheet.reset();
    expectLevel(0.1f, 0.6f);
    player.stop(first);
    expectLevel(0.1f, 0.5f);
    expectLevel(3, 0.4f);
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
    player.setPitch(1200);
    expectLevel(0.45f, 0.2f);
    player.setPaused(true);
    expectLevel(5, 0);
    player.setPaused(false);
    expectLevel(0, 0.2f);
    expectLevel(0.1f, 0);

    player.setVolume(1);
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
    const PlaybackId music = player.start(sheet, Loop);
    const PlaybackId oldest = player.start(sheet, Short);
    PlaybackId newest = NoPlayback;
    for (int count = 0; count < 100; ++count)
        newest = player.start(sheet, Short);
    EXPECT_TRUE(player.isPlaying(music));
    EXPECT_TRUE(player.isPlaying(newest));
    EXPECT_FALSE(player.isPlaying(oldest));
    expectLevel(0, 1);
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
    simple.playEffect("tune");
    expectLevel(0.5f, 0.2f);
    expectLevel(2, 0.1f);
    simple.playMusic("tune", false);
    expectLevel(2, 0);
    EXPECT_FALSE(simple.isMusicPlaying());
    simple.rewindMusic();
    expectLevel(0.5f, 0.1f);
}

TEST(CueSheet, RoundTripsWithItsKeyAndPlaysWithoutItsStream)
{
    CueSheet sheet{{steadyCue(1, -0.5f, 0.1f), steadyCue(2, 0.01f, 0.1f, true)}};
    sheet.cues[1].streamed = true;
    const CueSheet::Files files = sheet.encode(42);
    std::string error;

    const CueSheet whole = CueSheet::decode(files, 42, error).value();
    EXPECT_NEAR(whole.find(1)->sampleAt(50), -0.5, 0.012);
    EXPECT_NEAR(whole.find(2)->sampleAt(50), 0.01, 0.0004);
    EXPECT_EQ(whole.find(2)->loopStart, 0u);

    const CueSheet alone = CueSheet::decode({files.sheet, ""}, 42, error).value();
    EXPECT_EQ(alone.find(1)->samples, sheet.cues[0].samples);
    EXPECT_EQ(alone.find(2)->samples, "");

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
    engine::setLogSink({});
    EXPECT_THAT(logged, testing::HasSubstr("bad.acb"));
}

} // namespace
} // namespace audio
