/*
 * Checks synthesised sounds in two ways. Small cues written as YAML are tested for length, pitch,
 * level and error lines. Then the built cue sheets on disk are loaded, and each cue is checked for
 * a mean near zero and, after playing through the mixer, for energy above 18 kHz, which a Fourier
 * transform measures.
 */
#include "platform/audio/Mixer.h"
#include "platform/engine/io/FileSystem.h"
#include "tools/content/sounds/Synthesiser.h"

#include <gmock/gmock.h>

#include <complex>
#include <filesystem>
#include <numbers>

namespace content {
namespace {

// Transforms in place, and the size must be a power of two. Values are first put in bit-reversed
// order, then merged in blocks of 2, 4, 8 and so on.
void fft(std::vector<std::complex<float>>& values)
{
    const size_t size = values.size();
    // Here j counts with its bits reversed: for size 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping
    // only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    for (size_t length = 2; length <= size; length <<= 1) {
        const auto turn = std::polar(1.f, -2 * std::numbers::pi_v<float> / length);
        for (size_t start = 0; start < size; start += length) {
            std::complex<float> twiddle = 1;
            for (size_t k = 0; k < length / 2; ++k, twiddle *= turn) {
                const auto odd = values[start + k + length / 2] * twiddle;
                values[start + k + length / 2] = values[start + k] - odd;
                values[start + k] += odd;
            }
        }
    }
}

/// The strongest component of `samples` (44.1 kHz) above `lowest` Hz, in dB against a full-scale sine.
float loudestAbove(const std::vector<float>& samples, float lowest)
{
    constexpr size_t Size = 8192;
    std::vector<float> window(Size);
    float windowSum = 0;
    // The window fades both ends to zero, so cutting a block out of a sound does not smear false
    // high frequencies over the bins.
    for (size_t i = 0; i < Size; ++i)
        windowSum += window[i] = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * i / Size);

    float loudest = 0;
    std::vector<std::complex<float>> bins(Size);
    // Blocks overlap by half, so what one window fades at its end the next has at its middle. Past
    // the last sample they are filled with zeros.
    for (size_t start = 0; start < samples.size(); start += Size / 2) {
        for (size_t i = 0; i < Size; ++i)
            bins[i] = start + i < samples.size() ? samples[start + i] * window[i] : 0;
        fft(bins);
        // Bins are 44100 / 8192, about 5.4 Hz, apart, so 18000 Hz starts at bin 3343. A full-scale
        // sine reaches half the window's sum in its bin; doubling brings it to 1, or 0 dB.
        for (auto bin = size_t(lowest * Size / audio::Mixer::SampleRate); bin <= Size / 2; ++bin)
            loudest = std::max(loudest, 2 * std::abs(bins[bin]) / windowSum);
    }
    // The floor keeps silence from taking the logarithm of zero; it reads as -240 dB.
    return 20 * std::log10(std::max(loudest, 1e-12f));
}

/// What a cue sounds like on its own, from the mixer.
std::vector<float> heard(std::shared_ptr<const audio::CueSheet> sheet, int cue)
{
    audio::Mixer mixer;
    audio::Player player(mixer);
    // A looping cue must play once only, or the loop below would not end.
    const audio::PlaybackId playback = player.start(std::move(sheet), cue, audio::Player::Looping::Never);
    std::vector<float> output;
    for (std::vector<float> block(4096); player.isPlaying(playback) || output.empty();) {
        mixer.render(block);
        output.insert(output.end(), block.begin(), block.end());
    }
    return output;
}

audio::Cue cueOf(const std::string& yaml)
{
    return synthesise(Value::parse(yaml, "cue.yaml"));
}

TEST(Sounds, ALoopIsExactlyItsBeatsLongAtItsPitchAndLevel)
{
    const audio::Cue cue = cueOf("{id: 1, bpm: 60, loop: true, level: 0.5, parts: [{notes: 'A4 -', length: 1}]}");
    // Two steps of one beat at 60 bpm last two seconds.
    ASSERT_EQ(cue.samples.size(), 2 * cue.sampleRate);
    EXPECT_EQ(cue.loopStart, 0u);
    int upwardCrossings = 0;
    float peak = 0;
    for (size_t i = 1; i < cue.sampleRate; ++i) {
        // A sine rises through zero once a cycle, so one second of A4 counts about 440.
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

TEST(Sounds, EveryBuiltSoundIsCentredAndFreeOfAliasing)
{
    const std::filesystem::path root = engine::FileSystem::contentFolder() + "unpacked";
    engine::files().addSearchPath(root.string());
    size_t count = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "sounds")) {
        if (file.path().extension() != ".acb")
            continue;
        const std::string name = file.path().lexically_relative(root).string();
        auto stream = name;
        // The stream lies beside its sheet under the same name, with awb in place of acb.
        stream.replace(stream.size() - 3, 3, "awb");
        const auto sheet = audio::CueSheet::load(name, stream, 0);
        ASSERT_NE(sheet, nullptr) << name;
        for (const audio::Cue& cue : sheet->cues) {
            double sum = 0;
            for (size_t i = 0; i < cue.samples.size(); ++i)
                sum += cue.sampleAt(i);
            // A cue without samples fails here too, as 0 / 0 is near nothing.
            EXPECT_NEAR(sum / cue.samples.size(), 0, 0.001) << name << '#' << cue.id;
            EXPECT_LT(loudestAbove(heard(sheet, cue.id), 18000), -90) << name << '#' << cue.id;
            ++count;
        }
    }
    // Without this, a folder holding no sheets would pass.
    EXPECT_GT(count, 40u);
}

} // namespace
} // namespace content
