/*
 * Starts, mixes and ends sounds. Player::start finds a cue and hands a Playback to Mixer::add;
 * from then on render, called on the device's thread, steps it through its cue, sums it into the
 * output, applies the master volume and limits the result. Stopping a playback only sets flags:
 * render carries out the fade and marks it finished, and collectFinished erases it later on a
 * caller's thread. One mutex guards the playbacks and the players' settings, and since it is not
 * recursive, code that holds it must not call a method that takes it.
 */
#include "platform/audio/Mixer.h"

#include "platform/audio/Interpolation.h"
#include "platform/engine/core/Log.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace audio {
namespace {

constexpr int DeviceBufferSamples = 1024;
constexpr float CentsPerOctave = 1200;
constexpr float WidestPitch = 4 * CentsPerOctave;

// The change of level per sample that crosses 0 to 1 in the given time: 0.01 s is 441 samples, so
// 1/441. Zero, negative and very short times give 1, which crosses it in a single sample.
float stepFor(float seconds)
{
    return 1 / std::max(1.f, seconds * Mixer::SampleRate);
}

// SDL counts the buffer in bytes: 4096 of them are 1024 floats.
void fillDevice(void* mixer, Uint8* bytes, int size)
{
    static_cast<Mixer*>(mixer)->render({reinterpret_cast<float*>(bytes), size / sizeof(float)});
}

} // namespace

struct Mixer::Playback {
    // Not owned: a player's destructor erases its playbacks.
    const Player* player = nullptr;
    // Keeps the samples behind `cue` alive.
    std::shared_ptr<const CueSheet> sheet;
    const Cue* cue = nullptr;
    std::optional<uint32_t> loopStart;
    PlaybackId id = NoPlayback;
    // In samples of the cue, not of the output; valueAt interpolates at the fraction.
    double position = 0;
    float level = 0;
    bool stopping = false;
    bool finished = false;
    bool looped = true;

    void stop()
    {
        stopping = true;
        // It would otherwise fade out whenever the player is resumed.
        finished |= player->_paused;
    }

    /// Silence before the start and after the end, except that a loop goes on from its start, and once it has come
    /// round, what lies before its start is its end.
    float sampleAround(ptrdiff_t index) const
    {
        const auto length = static_cast<ptrdiff_t>(cue->samples.size());
        if (loopStart && (index >= length || (looped && index < ptrdiff_t(*loopStart)))) {
            // The loop start has to lie before the end, or span is 0. With length 10 and start 4,
            // index 11 reads 4 + 7 % 6 = 5.
            const ptrdiff_t start = *loopStart, span = length - start;
            index = start + ((index - start) % span + span) % span;
        }
        return index < 0 || index >= length ? 0 : cue->sampleAt(index);
    }

    float valueAt(double place) const
    {
        const auto whole = static_cast<ptrdiff_t>(place);
        // A cue at the output rate and its own pitch steps by 1, so it stays on whole places and
        // is copied unfiltered.
        if (place == whole)
            return sampleAround(whole);
        InterpolationWeights scratch;
        const InterpolationWeights& weights = interpolationWeights(place - whole, scratch);
        const ptrdiff_t first = whole + FirstTap;
        float value = 0;
        // With all taps inside the cue they are read in one go; otherwise sampleAround decides
        // what each one reads.
        if (first >= 0 && first + InterpolationTaps <= static_cast<ptrdiff_t>(cue->samples.size())) {
            std::array<float, InterpolationTaps> samples;
            cue->samplesAt(first, samples);
            for (int tap = 0; tap < InterpolationTaps; ++tap)
                value += weights[tap] * samples[tap];
        } else {
            for (int tap = 0; tap < InterpolationTaps; ++tap)
                value += weights[tap] * sampleAround(first + tap);
        }
        return value;
    }

    // The caller holds the lock and passes over paused players, so a paused playback keeps its
    // position and level.
    void addTo(std::span<float> output)
    {
        const size_t length = cue->samples.size();
        // A 22050 Hz cue at speed 2 moves 2 * 22050 / 44100 = 1 of its samples per output sample.
        const double step = player->_speed * cue->sampleRate / SampleRate;
        for (size_t index = 0; index < output.size() && !finished; ++index) {
            // The clamp ends a fade at exactly 0, which the test for the end below relies on.
            level = std::clamp(level + (stopping ? -player->_releaseStep : player->_attackStep), 0.f, 1.f);
            output[index] += valueAt(position) * level * player->_volume;

            position += step;
            if (position >= length && loopStart) {
                // A large step may pass a short loop more than once, hence fmod. With length 100,
                // loop start 40 and position 165, it goes on at 40 + 65 % 60 = 45.
                position = *loopStart + std::fmod(position - length, length - *loopStart);
                looped = true;
            }
            finished = position >= length || (stopping && level == 0);
        }
    }
};

Mixer::Mixer() = default;

Mixer::~Mixer()
{
    if (_device == 0)
        return;
    // Waits for a running callback, so render cannot touch members that are being destroyed.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::openDevice()
{
    if (_device != 0)
        return;
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = DeviceBufferSamples;
    wanted.callback = fillDevice;
    wanted.userdata = this;

    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // As no obtained format is asked for, SDL converts if the hardware differs. Valid device ids
    // are above 0.
    _device = initialised ? SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0) : 0;
    if (_device != 0) {
        // SDL opens a device paused.
        SDL_PauseAudioDevice(_device, 0);
        return;
    }
    engine::logWarning(engine::format("playing without sound: %s", SDL_GetError()));
    if (initialised)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::setConfig(const MixConfig& config)
{
    const std::lock_guard lock(_mutex);
    _config = config;
}

void Mixer::render(std::span<float> output)
{
    std::ranges::fill(output, 0.f);
    const std::lock_guard lock(_mutex);
    for (Playback& playback : _playbacks) {
        if (!playback.player->_paused)
            playback.addTo(output);
    }
    for (float& sample : output)
        sample *= _config.masterVolume;
    // After the master volume, so that the ceiling holds for what goes out. It runs in silence
    // too, because the limiter still holds delayed samples.
    _limiter.process(output);
}

void Mixer::collectFinished()
{
    const std::lock_guard lock(_mutex);
    std::erase_if(_playbacks, [](const Playback& playback) { return playback.finished; });
}

PlaybackId Mixer::add(Playback playback)
{
    // Before the lock, because it takes the same one. A finished playback thus never costs a
    // sounding one its place.
    collectFinished();
    const std::lock_guard lock(_mutex);
    if (_playbacks.size() >= MaxPlaybacks) {
        // New playbacks go to the back, so the first match is the oldest. A loop that is already
        // stopping may go too; if all are loops still in play, the new one is refused.
        const auto victim =
            std::ranges::find_if(_playbacks, [](const Playback& old) { return old.stopping || !old.loopStart; });
        if (victim == _playbacks.end())
            return NoPlayback;
        _playbacks.erase(victim);
    }
    playback.id = ++_lastId;
    _playbacks.push_back(std::move(playback));
    return _lastId;
}

Player::~Player()
{
    const std::lock_guard lock(_mixer._mutex);
    std::erase_if(_mixer._playbacks, [this](const auto& playback) { return playback.player == this; });
}

PlaybackId Player::start(std::shared_ptr<const CueSheet> sheet, int cueId, Looping looping)
{
    if (!sheet || cueId == 0)
        return NoPlayback;
    const Cue* cue = sheet->find(cueId);
    if (!cue || cue->samples.empty()) {
        engine::reportMiss("cue", sheet->name + '#' + std::to_string(cueId));
        return NoPlayback;
    }
    Mixer::Playback playback{this, std::move(sheet), cue, cue->loopStart};
    if (looping == Looping::Always)
        playback.loopStart = cue->loopStart.value_or(0);
    else if (looping == Looping::Never)
        playback.loopStart.reset();
    return _mixer.add(std::move(playback));
}

void Player::stop(PlaybackId id)
{
    const std::lock_guard lock(_mixer._mutex);
    for (auto& playback : _mixer._playbacks) {
        if (playback.player == this && playback.id == id)
            playback.stop();
    }
}

void Player::stopAll()
{
    const std::lock_guard lock(_mixer._mutex);
    for (auto& playback : _mixer._playbacks) {
        if (playback.player == this)
            playback.stop();
    }
}

bool Player::isPlaying(PlaybackId id) const
{
    const std::lock_guard lock(_mixer._mutex);
    const auto found = std::ranges::find(_mixer._playbacks, id, &Mixer::Playback::id);
    return found != _mixer._playbacks.end() && !found->stopping && !found->finished;
}

void Player::setPaused(bool paused)
{
    const std::lock_guard lock(_mixer._mutex);
    _paused = paused;
}

void Player::setVolume(float volume)
{
    const std::lock_guard lock(_mixer._mutex);
    _volume = std::max(0.f, volume);
}

void Player::setPitch(float cents)
{
    const std::lock_guard lock(_mixer._mutex);
    // 1200 cents double the speed and -1200 halve it, within 1/16 to 16. std::clamp lets a NaN
    // through, so that is caught first.
    _speed = std::isnan(cents) ? 1 : std::exp2(std::clamp(cents, -WidestPitch, WidestPitch) / CentsPerOctave);
}

void Player::setEnvelope(float attackSeconds, float releaseSeconds)
{
    const std::lock_guard lock(_mixer._mutex);
    _attackStep = stepFor(attackSeconds);
    _releaseStep = stepFor(releaseSeconds);
}

} // namespace audio
