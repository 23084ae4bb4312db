/*
 * Builds a cue's samples by adding tones into one growing buffer. Each part of a recipe becomes
 * notes, speech or a single tone, and all three end in `addTone`, which mixes harmonics and noise,
 * filters them and shapes their loudness. Parts return the time at which they end, and the latest
 * one sets a loop's length. Echo, loop, offset and level then work on the whole buffer, in that
 * order. Times are in seconds until `addTone` turns them into sample positions.
 */
#include "tools/content/sounds/Synthesiser.h"

#include "platform/engine/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <sstream>

namespace content {
namespace {

constexpr float Rate = 22050;
constexpr float Turn = 2 * std::numbers::pi_v<float>;
// Checked before the buffer grows, so a mistyped time cannot ask for a huge one.
constexpr float LongestSeconds = 120;
/// Partials fade out between these, well under half the rate, where the player's interpolation still passes them
/// clean; and a gliding tone's partial fades rather than clicks when it reaches the edge.
constexpr float BandFading = 0.40f * Rate, BandEdge = 0.45f * Rate;
/// Far under hearing: what a sound holds below it is only an offset, which no speaker plays.
constexpr float LowestHeard = 15;

using Samples = std::vector<float>;

/// A number, or [from, to] over the length of a tone, moving evenly to the ear.
struct Glide {
    float from, to;

    Glide(float from, float to) : from(from), to(to) {}
    Glide(const Value& value, float fallback)
        : from(value.isList() ? value.items().at(0).real() : value.real(fallback)),
          to(value.isList() ? value.items().back().real() : from)
    {
        // `at` divides by one end and raises the ratio to a power, which needs both above 0.
        if (from <= 0 || to <= 0)
            value.fail("a frequency must be above 0");
    }
    // Equal steps in time are equal ratios: halfway from 220 to 880 is 440, not 550.
    float at(float progress) const { return from == to ? from : from * std::pow(to / from, progress); }
};

struct Instrument {
    // The default lowpass is so high that its filter lets everything through, and the default
    // highpass of 1 Hz takes away next to nothing.
    explicit Instrument(const Value& part)
        : noise(part["noise"].real(0)), volume(part["volume"].real(1)), attack(part["attack"].real(0.004f)),
          decay(part["decay"].real(0)), release(part["release"].real(0.04f)), vibrato(part["vibrato"].real(0)),
          lowpass(part["lowpass"], Rate), highpass(part["highpass"], 1)
    {
        for (const Value& strength : part["harmonics"].items())
            harmonics.push_back(strength.real());
        // A part that names neither harmonics nor noise is a plain sine.
        if (harmonics.empty() && noise == 0)
            harmonics = {1};
    }

    // A straight rise, a steady decay and a straight release that begins at `length`: with a
    // release of 0.04, half is left 0.02 s after it. The small minimums allow an attack or release
    // of 0.
    float envelope(float time, float length) const
    {
        return volume * std::min(1.f, time / std::max(attack, 1e-4f)) * std::exp(-decay * time) *
               std::clamp(1 - (time - length) / std::max(release, 1e-4f), 0.f, 1.f);
    }

    std::vector<float> harmonics;
    float noise, volume, attack, decay, release, vibrato;
    Glide lowpass, highpass;
};

void addTone(Samples& out, const Instrument& instrument, Glide pitch, float start, float length)
{
    const size_t first = start * Rate, count = (length + instrument.release) * Rate;
    if (start < 0 || length <= 0 || start + length + instrument.release > LongestSeconds)
        throw std::runtime_error("a tone lies outside the first two minutes");
    // Only ever grows, and samples are added to what is there, so tones may overlap and come in
    // any order.
    out.resize(std::max(out.size(), first + count));
    // How far a filter moves towards its input in one sample; 1 follows it exactly.
    const auto smoothing = [](float cutoff) { return std::min(1.f, Turn * cutoff / Rate); };

    // Seeded by the tone's place, so the noise is the same on every run but differs between tones
    // that start apart.
    std::minstd_rand random(first + 1);
    float phase = 0, low = 0, lower = 0, rumble = 0;
    for (size_t i = 0; i < count; ++i) {
        const float time = i / Rate, progress = std::min(1.f, time / length);
        const float frequency = pitch.at(progress) * (1 + instrument.vibrato * std::sin(Turn * 5.5f * time));
        // The phase is summed up sample by sample, so a glide or vibrato bends the wave without a
        // jump. Wrapping it keeps it small enough to stay precise.
        phase = std::fmod(phase + Turn * frequency / Rate, Turn);

        // Each harmonic's sine follows from the two before it.
        const float twiceCosine = 2 * std::cos(phase);
        float value = instrument.noise * (2.f * random() / random.max() - 1), sine = std::sin(phase), before = 0;
        // Harmonics rise in frequency, so the first one past the edge ends the loop. At 3000 Hz
        // the third, at 9000, is faded to (9922.5 - 9000) / 1102.5 = 0.84, and the fourth is left
        // out.
        for (size_t n = 0; n < instrument.harmonics.size() && frequency * (n + 1) < BandEdge; ++n) {
            const float fading = std::min(1.f, (BandEdge - frequency * (n + 1)) / (BandEdge - BandFading));
            value += instrument.harmonics[n] * fading * sine;
            before = std::exchange(sine, twiceCosine * sine - before);
        }

        const float keep = smoothing(instrument.lowpass.at(progress));
        // Two lowpass steps in a row cut more steeply than one. `rumble` then follows what is
        // lower still, and taking it away makes the highpass.
        low += keep * (value - low);
        lower += keep * (low - lower);
        rumble += smoothing(instrument.highpass.at(progress)) * (lower - rumble);
        out[first + i] += (lower - rumble) * instrument.envelope(time, length);
    }
}

/// "A4" is 440 Hz; "#" and "b" raise and lower.
float frequencyOf(const std::string& note, const Value& where)
{
    // A letter's place in the string is its number of semitones above C. An empty note or a "." is
    // looked up as "?", which is not there, so it fails as no note.
    const size_t step = std::string_view("C.D.EF.G.A.B").find(note.empty() || note[0] == '.' ? '?' : note[0]);
    const bool altered = note.size() == 3 && (note[1] == '#' || note[1] == 'b');
    if (step == std::string::npos || note.size() != (altered ? 3 : 2) || !std::isdigit(note.back()))
        where.fail("\"" + note + "\" is not a note");
    // Counted from A4, which is 9 above C4: "C#5" is 0 + 1 + 12 - 9 = 4, or about 554 Hz.
    const int semitones = int(step) + (altered ? (note[1] == '#' ? 1 : -1) : 0) + 12 * (note.back() - '4') - 9;
    return 440 * std::exp2(semitones / 12.f);
}

/// Returns when the last note or rest ends.
float addNotes(Samples& out, const Value& part, float time, float beat)
{
    const Instrument instrument(part);
    const float transposition = std::exp2(part["transpose"].real(0) / 12);
    std::istringstream words(part["notes"].text());
    for (std::string word; words >> word;) {
        if (word == "|")
            continue;
        const size_t colon = word.find(':');
        // Without a colon a word lasts one beat. "C4+E4:2" is a chord of two, which at 120 beats a
        // minute takes 1 s.
        const float length = beat * (colon == std::string::npos ? 1 : std::strtof(&word[colon + 1], nullptr));
        std::istringstream chord(word.substr(0, colon));
        // A "-" ends the chord before any tone is added, but the time still moves on, which makes
        // it a rest.
        for (std::string note; std::getline(chord, note, '+') && note != "-";) {
            // An "x" is a hit without a note: it takes the part's own pitch, glide and all, and is
            // not transposed.
            const float frequency = note == "x" ? 0 : frequencyOf(note, part["notes"]) * transposition;
            addTone(out, instrument, note == "x" ? Glide(part["pitch"], 440) : Glide(frequency, frequency), time,
                    part["length"].real(length * 0.9f));
        }
        time += length;
    }
    return time;
}

/// 0 to 4 for a, i, u, e, o. What is no kana gets some vowel of its own.
int vowelOf(char32_t letter)
{
    static constexpr std::u32string_view rows[] = {
        U"あかさたなはまやらわがざだばぱぁゃ", U"いきしちにひみりぎじぢびぴぃ", U"うくすつぬふむゆるぐずづぶぷぅゅんっ",
        U"えけせてねへめれげぜでべぺぇ", U"おこそとのほもよろをごぞどぼぽぉょ"};
    // Katakana lie at a fixed distance from their hiragana, so one table serves both.
    const char32_t hiragana = letter >= U'ァ' && letter <= U'ン' ? letter - (U'ァ' - U'ぁ') : letter;
    const auto found = std::ranges::find_if(rows, [&](auto row) { return row.find(hiragana) != row.npos; });
    // The row's index picks the formants, so the order of the rows must match theirs; the
    // remainder by 5 stays in the same range.
    return found == std::end(rows) ? letter % 5 : found - rows;
}

/// A babble with the vowels and the rhythm of the text: each letter is a tone whose harmonics follow two formants.
float addSpeech(Samples& out, const Value& part, float time)
{
    static constexpr std::array<std::array<float, 2>, 5> formants{
        {{800, 1300}, {320, 2400}, {350, 1350}, {500, 2000}, {480, 850}}};
    const std::u32string text = engine::decodeUtf8(part["say"].text());
    const Glide pitch(part["pitch"], 220);
    // A higher voice gets slightly higher formants: 150 Hz leaves them alone, 220 raises them by
    // about 10%.
    const float syllable = part["length"].real(0.09f), throat = std::pow(pitch.from / 150, 0.25f);

    Instrument voice(part);
    int vowel = 0;
    for (size_t i = 0; i < text.size(); ++i, time += syllable) {
        // Marks and spaces are silent but still take a syllable, as the loop's step runs all the
        // same.
        if (std::u32string_view(U"、。！？…・!? 　♪").find(text[i]) != std::u32string_view::npos)
            continue;
        // A mark that lengthens keeps the vowel before it, or "a" at the very start.
        vowel = text[i] == U'ー' || text[i] == U'～' ? vowel : vowelOf(text[i]);
        // The letter's code shifts it by -2 to 2 semitones, so the babble varies yet sounds the
        // same each time.
        const float frequency = pitch.at(float(i) / text.size()) * std::exp2((int(text[i] % 5) - 2) / 12.f);
        voice.harmonics.clear();
        for (float harmonic = frequency; harmonic < 3500 && voice.harmonics.size() < 40; harmonic += frequency) {
            const auto near = [&](float formant) {
                // 1 at the formant, and half at 130 Hz to either side.
                return 1 / (1 + std::pow((harmonic - formant * throat) / 130, 2.f));
            };
            voice.harmonics.push_back(0.5f * frequency / harmonic + near(formants[vowel][0]) +
                                      0.4f * near(formants[vowel][1]));
        }
        addTone(out, voice, {frequency * 1.03f, frequency * 0.97f}, time, syllable * 0.7f);
    }
    return time;
}

float addPart(Samples& out, const Value& part, float beat)
{
    part.allowKeys({"at", "repeat", "notes", "transpose", "say", "pitch", "length", "harmonics", "noise", "volume",
                    "attack", "decay", "release", "vibrato", "lowpass", "highpass"});
    float time = part["at"].real(0);
    // Each pass starts where the last one ended; with a repeat of 0 or less nothing sounds and the
    // part ends where it starts.
    for (int pass = part["repeat"].integer(1); pass > 0; --pass) {
        if (part.has("notes")) {
            time = addNotes(out, part, time, beat);
        } else if (part.has("say")) {
            time = addSpeech(out, part, time);
        } else {
            addTone(out, Instrument(part), Glide(part["pitch"], 440), time, part.required("length").real());
            time += part["length"].real();
        }
    }
    return time;
}

/// A loop's mean is its offset; a sound that ends goes through a high-pass filter, whose output adds up to nothing
/// once the sound has died away.
void removeOffset(Samples& samples, bool loops)
{
    if (loops && !samples.empty()) {
        // Taking one constant from every sample leaves the seam of the loop as it was, whereas a
        // filter would start from nothing at each pass.
        const double mean = std::accumulate(samples.begin(), samples.end(), 0.) / samples.size();
        for (float& sample : samples)
            sample -= float(mean);
        return;
    }
    const float follow = 1 - std::exp(-Turn * LowestHeard / Rate);
    float offset = 0;
    for (float& sample : samples) {
        offset += follow * (sample - offset);
        sample -= offset;
    }
}

void addEcho(Samples& samples, float seconds, float feedback)
{
    const size_t delay = std::clamp(seconds, 0.01f, 1.f) * Rate;
    // Room for three repeats. The loop reads samples that already hold earlier echoes, so a
    // feedback of 0.5 gives 0.5, 0.25 and 0.125.
    samples.resize(samples.size() + 3 * delay);
    for (size_t i = delay; i < samples.size(); ++i)
        samples[i] += feedback * samples[i - delay];
}

} // namespace

audio::Cue synthesise(const Value& recipe)
{
    recipe.allowKeys({"id", "parts", "bpm", "level", "echo", "loop", "streamed"});
    Samples samples;
    float end = 0;
    // The end leaves out releases and echoes, so a loop keeps to its beat and does not wait for
    // them.
    for (const Value& part : recipe.required("parts").items())
        end = std::max(end, addPart(samples, part, 60 / recipe["bpm"].real(120)));
    if (const auto& echo = recipe["echo"].items(); !echo.empty())
        addEcho(samples, echo.front().real(), echo.back().real());

    audio::Cue cue{.id = recipe.required("id").integer(), .streamed = recipe["streamed"].flag(false)};
    if (const size_t length = end * Rate; recipe["loop"].flag(false) && length > 0) {
        // What rings on past the end is heard over the start of the next pass.
        for (size_t i = length; i < samples.size(); ++i)
            samples[i % length] += samples[i];
        // Also lengthens the buffer when the parts end in a rest, so that the loop keeps its
        // silence.
        samples.resize(length);
        cue.loopStart = 0;
    }
    // Before the peak is measured, since it changes the peak.
    removeOffset(samples, cue.loopStart.has_value());

    // Above 0, so that silence can be divided by it.
    float peak = 1e-6f;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    // The loudest sample ends up at the level, so the parts' volumes only count against each
    // other.
    const float gain = recipe["level"].real(0.35f) / peak;
    for (float& sample : samples)
        sample *= gain;
    cue.setSamples(samples);
    return cue;
}

} // namespace content
