// Sound files. A cue sheet (".acb") holds numbered mono sounds; long ones may lie in its stream file (".awb") instead.
//
// Samples are stored as 8-bit mu-law, so a second at 22,050 Hz takes 22 kB. They may be scrambled with a 64-bit key.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace audio {

struct Cue {
    int32_t id = 0; ///< 0 means "no sound" to the players.
    uint32_t sampleRate = 22050;
    /// The sample that playback returns to at the end. Whether a cue loops is decided here and nowhere else.
    std::optional<uint32_t> loopStart;
    /// Stored in the stream file; without that file the cue is silent.
    bool streamed = false;
    std::string samples;

    /// From and to -1..1.
    void setSamples(std::span<const float> values);
    float sampleAt(size_t index) const;
    /// As many as `values` holds, from `first` on; all must lie within the cue.
    void samplesAt(size_t first, std::span<float> values) const;
};

struct CueSheet {
    struct Files {
        std::string sheet;
        std::string stream;
    };

    std::vector<Cue> cues;
    std::string name; ///< The file it was loaded from; not stored.

    const Cue* find(int id) const;

    /// Key 0 leaves the samples plain; such files can be read with any key.
    Files encode(uint64_t key = 0) const;
    static std::optional<CueSheet> decode(const Files& files, uint64_t key, std::string& error);

    /// Null for a missing sheet (a miss) or a bad one (an error that names it). `streamName` may be empty or missing.
    static std::shared_ptr<const CueSheet> load(const std::string& name, const std::string& streamName, uint64_t key);
};

/// The settings of the whole mix (".acf").
struct MixConfig {
    float masterVolume = 1;

    std::string encode() const;
    /// The defaults for a missing file (a miss) or a bad one (an error that names it).
    static MixConfig load(const std::string& name);
};

} // namespace audio
