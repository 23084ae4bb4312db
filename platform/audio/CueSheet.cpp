/*
 * Reads and writes cue sheets, their stream files and the mix settings. Encoding scrambles a copy
 * of the cues and then moves the streamed samples into the second file. Decoding goes the other
 * way: it checks the key, puts the streamed samples back, validates the cues and unscrambles them.
 * Loading adds file access and logging, and returns null or defaults on failure. Samples remain
 * mu-law bytes in memory and are expanded through a table when read.
 */
#include "platform/audio/CueSheet.h"

#include "platform/engine/core/FlatFile.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string_view>
#include <utility>

namespace audio {
namespace {

struct SheetFile {
    // 0 marks a sheet whose samples are plain.
    uint64_t keyCheck = 0;
    std::vector<Cue> cues;
};

/// The samples of the streamed cues, in the sheet's order.
struct StreamFile {
    std::vector<std::string> samples;
};

} // namespace
} // namespace audio

template <>
struct engine::FlatFields<audio::Cue> {
    static void list(auto& cue, auto& fields)
    {
        fields(cue.id, cue.sampleRate, cue.loopStart, cue.streamed, cue.samples);
    }
};
template <>
struct engine::FlatFields<audio::SheetFile> {
    static void list(auto& file, auto& fields) { fields(file.keyCheck, file.cues); }
};
template <>
struct engine::FlatFields<audio::StreamFile> {
    static void list(auto& file, auto& fields) { fields(file.samples); }
};
template <>
struct engine::FlatFields<audio::MixConfig> {
    static void list(auto& config, auto& fields) { fields(config.masterVolume); }
};

namespace audio {
namespace {

using engine::flat::Reader;

constexpr std::string_view SheetTag = "VCS1";
constexpr std::string_view StreamTag = "VST1";
constexpr std::string_view ConfigTag = "VMX1";
constexpr uint32_t HighestSampleRate = 96000;

constexpr float Mu = 255;
constexpr float Steps = 127;

// Worked out once for all 256 bytes, so reading a sample costs one lookup. The curve is steep near
// full level: byte 127 gives 1, while byte 64, half as large, gives only about 0.06.
const std::array<float, 256> Expanded = [] {
    std::array<float, 256> values;
    for (size_t byte = 0; byte < values.size(); ++byte) {
        const float level = static_cast<int8_t>(byte) / Steps;
        values[byte] = std::copysign((std::pow(1 + Mu, std::abs(level)) - 1) / Mu, level);
    }
    return values;
}();

char compress(float value)
{
    // Louder input is clipped to 1. The logarithm spends most steps on quiet sounds: 0.5 becomes a
    // level of about 0.876 and is stored as 111.
    const float level = std::log1p(Mu * std::min(1.f, std::abs(value))) / std::log1p(Mu);
    return static_cast<char>(std::lround(std::copysign(level * Steps, value)));
}

/// Its own inverse.
void scramble(Cue& cue, uint64_t key)
{
    if (key == 0)
        return;
    // The id is part of the seed, so cues with different ids get different streams under one key.
    // Changing an id in a scrambled sheet would make its samples unreadable. The C++ standard
    // fixes this generator's output, so files carry over between platforms.
    std::mt19937_64 keystream(key + cue.id);
    for (char& sample : cue.samples)
        sample = static_cast<char>(sample ^ keystream());
}

uint64_t keyCheckOf(uint64_t key)
{
    // The lowest bit is forced on so that the check of a real key can never be 0, the mark of a
    // plain sheet.
    return key == 0 ? 0 : std::mt19937_64(~key)() | 1;
}

void attachStream(std::vector<Cue>& cues, StreamFile stream)
{
    // The stream file carries no ids, so samples are matched to streamed cues by order alone. A
    // differing count shows that the two files do not belong together.
    const size_t count = std::ranges::count_if(cues, &Cue::streamed);
    Reader::require(count == stream.samples.size(), "the stream file belongs to another sheet");
    size_t next = 0;
    for (Cue& cue : cues) {
        if (cue.streamed)
            cue.samples = std::move(stream.samples[next++]);
    }
}

void validate(const Cue& cue)
{
    Reader::require(cue.sampleRate > 0 && cue.sampleRate <= HighestSampleRate, "a sample rate is out of range");
    // In a cue of 100 samples the last valid loop start is 99. A cue without samples passes with
    // any loop start, since a streamed cue is empty when its stream file is absent.
    Reader::require(cue.samples.empty() || cue.loopStart.value_or(0) < cue.samples.size(),
                    "a loop starts after the end of its cue");
}

std::optional<std::string> readOrMiss(const std::string& name)
{
    auto bytes = engine::files().read(name);
    if (!bytes)
        engine::reportMiss("file", name);
    return bytes;
}

} // namespace

void Cue::setSamples(std::span<const float> values)
{
    samples.resize(values.size());
    std::ranges::transform(values, samples.begin(), compress);
}

float Cue::sampleAt(size_t index) const
{
    // A plain char may be signed, and a negative sample would then index before the table.
    return Expanded[static_cast<uint8_t>(samples[index])];
}

void Cue::samplesAt(size_t first, std::span<float> values) const
{
    for (size_t index = 0; index < values.size(); ++index)
        values[index] = Expanded[static_cast<uint8_t>(samples[first + index])];
}

const Cue* CueSheet::find(int id) const
{
    // With duplicate ids the first cue wins. The pointer is good only while the vector is left
    // unchanged.
    const auto found = std::ranges::find(cues, id, &Cue::id);
    return found == cues.end() ? nullptr : &*found;
}

CueSheet::Files CueSheet::encode(uint64_t key) const
{
    // Works on a copy, as scrambling and moving samples out would otherwise spoil the sheet in
    // memory.
    SheetFile sheet{keyCheckOf(key), cues};
    StreamFile stream;
    for (Cue& cue : sheet.cues) {
        scramble(cue, key);
        // An empty streamed cue still adds an entry, which keeps the count equal to the one
        // attachStream expects.
        if (cue.streamed)
            stream.samples.push_back(std::exchange(cue.samples, {}));
    }
    return {engine::flat::encode(SheetTag, sheet), engine::flat::encode(StreamTag, stream)};
}

std::optional<CueSheet> CueSheet::decode(const Files& files, uint64_t key, std::string& error)
{
    std::optional<StreamFile> stream;
    if (!files.stream.empty()) {
        stream = engine::flat::decode<StreamFile>(StreamTag, files.stream, error, [](const StreamFile&) {});
        if (!stream) {
            error = "in its stream file, " + error;
            return std::nullopt;
        }
    }
    auto sheet = engine::flat::decode<SheetFile>(SheetTag, files.sheet, error, [&](SheetFile& file) {
        // A plain sheet ignores the caller's key. A scrambled one opened with key 0 is refused,
        // because its check is not 0.
        const uint64_t keyInUse = file.keyCheck == 0 ? 0 : key;
        Reader::require(file.keyCheck == keyCheckOf(keyInUse), "the sheet needs another audio key");
        if (stream)
            attachStream(file.cues, std::move(*stream));
        for (Cue& cue : file.cues) {
            // Validation needs the streamed samples in place, as the loop start is compared with
            // their number.
            validate(cue);
            scramble(cue, keyInUse);
        }
    });
    if (!sheet)
        return std::nullopt;
    return CueSheet{std::move(sheet->cues)};
}

std::shared_ptr<const CueSheet> CueSheet::load(const std::string& name, const std::string& streamName, uint64_t key)
{
    auto bytes = readOrMiss(name);
    if (!bytes)
        return nullptr;
    std::string error;
    // A missing stream file is passed on as empty and not reported as a miss. The sheet still
    // loads, with its streamed cues silent.
    auto sheet = decode({std::move(*bytes), engine::files().read(streamName).value_or("")}, key, error);
    if (!sheet) {
        engine::logError(name + ": " + error);
        return nullptr;
    }
    sheet->name = name;
    return std::make_shared<const CueSheet>(std::move(*sheet));
}

std::string MixConfig::encode() const
{
    return engine::flat::encode(ConfigTag, *this);
}

MixConfig MixConfig::load(const std::string& name)
{
    const auto bytes = readOrMiss(name);
    if (!bytes)
        return {};
    std::string error;
    const auto config = engine::flat::decode<MixConfig>(ConfigTag, *bytes, error, [](const MixConfig&) {});
    if (!config)
        engine::logError(name + ": " + error);
    return config.value_or(MixConfig());
}

} // namespace audio
