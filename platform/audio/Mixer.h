// The audio runtime: players start cues, and the mixer sums what is sounding into one mono signal.
//
// The output device pulls from the mixer on a thread of its own, so sound needs no per-frame call. Cue 0, unknown cues
// and stale playback ids are silent no-ops.
#pragma once

#include "platform/audio/CueSheet.h"
#include "platform/audio/Limiter.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace audio {

using PlaybackId = uint32_t;
inline constexpr PlaybackId NoPlayback = ~PlaybackId{0};

class Player;

class Mixer {
public:
    static constexpr int SampleRate = 44100;
    /// Beyond this many sounds, the oldest one that does not loop gives way.
    static constexpr size_t MaxPlaybacks = 16;

    Mixer();
    ~Mixer();

    /// Sends the mix to the default output. Without one, it logs a warning and stays silent.
    void openDevice();
    void setConfig(const MixConfig& config);

    /// The next samples of the mix, always under full scale. The device calls this; so may a test that opened none.
    void render(std::span<float> output);
    /// Frees what finished playbacks hold, which the device's thread never does. Starting a cue does it too.
    void collectFinished();

private:
    friend class Player;
    struct Playback;

    PlaybackId add(Playback playback);

    std::mutex _mutex; ///< Also guards the players' settings.
    std::vector<Playback> _playbacks;
    MixConfig _config;
    Limiter _limiter;
    PlaybackId _lastId = 0;
    uint32_t _device = 0;
};

/// Plays any number of cues at once. Its settings also apply to those that are sounding.
class Player {
public:
    enum class Looping { AsCueSays, Always, Never };

    explicit Player(Mixer& mixer) : _mixer(mixer) {}
    Player(const Player&) = delete;
    ~Player();

    /// The playback keeps the sheet alive. An unknown cue of a loaded sheet is a miss.
    PlaybackId start(std::shared_ptr<const CueSheet> sheet, int cue, Looping looping = Looping::AsCueSays);
    /// Fades out over the release time.
    void stop(PlaybackId playback);
    void stopAll();
    /// Until it ends or is stopped; pausing does not count.
    bool isPlaying(PlaybackId playback) const;

    void setPaused(bool paused);
    /// Negative is silence.
    void setVolume(float volume);
    /// In cents; 0 is the cue's own pitch.
    void setPitch(float cents);
    void setEnvelope(float attackSeconds, float releaseSeconds);

private:
    friend class Mixer;

    Mixer& _mixer;
    bool _paused = false;
    float _volume = 1;
    double _speed = 1;
    float _attackStep = 1; ///< Change of level per output sample.
    float _releaseStep = 1;
};

} // namespace audio
