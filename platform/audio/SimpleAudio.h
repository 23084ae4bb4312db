// One piece of music and any number of effects, by file name. A file is a cue sheet, and its first cue is the sound.
#pragma once

#include "platform/audio/Mixer.h"

#include <map>
#include <string>

namespace audio {

class SimpleAudio {
public:
    explicit SimpleAudio(Mixer& mixer) : _music(mixer), _effects(mixer) {}

    void preload(const std::string& file) { sheetOf(file); }
    void unload(const std::string& file) { _sheets.erase(file); }

    void playMusic(const std::string& file, bool loop);
    void rewindMusic();
    void stopMusic() { _music.stopAll(); }
    void setMusicPaused(bool paused) { _music.setPaused(paused); }
    void setMusicVolume(float volume) { _music.setVolume(volume); }
    bool isMusicPlaying() const { return _music.isPlaying(_musicPlayback); }

    PlaybackId playEffect(const std::string& file) { return start(_effects, file, false); }
    void stopEffect(PlaybackId playback) { _effects.stop(playback); }
    void stopAllEffects() { _effects.stopAll(); }
    void setEffectsVolume(float volume) { _effects.setVolume(volume); }

private:
    std::shared_ptr<const CueSheet> sheetOf(const std::string& file);
    PlaybackId start(Player& player, const std::string& file, bool loop);

    Player _music;
    Player _effects;
    std::map<std::string, std::shared_ptr<const CueSheet>> _sheets;
    std::string _musicFile;
    bool _musicLoops = false;
    PlaybackId _musicPlayback = NoPlayback;
};

} // namespace audio
