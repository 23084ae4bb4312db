// What `SoundController` forwards to. The cue-sheet back end is the one in use; the simple one plays single files.
#pragma once

#include "game/base/sound/SoundList.h"
#include "platform/audio/SimpleAudio.h"

#include <map>
#include <string>

namespace QVN::Sound::impl {

/// A back end overrides what it can do.
class ImplBaseSoundController {
public:
    virtual ~ImplBaseSoundController() = default;

    // The empty defaults let a caller use any back end without asking what it supports.
    virtual bool init() { return true; }
    virtual void ChangeBGMCheet(const std::string&) {}
    virtual void PreloadBGM(BGMList) {}
    virtual void PreloadSE(SEList) {}
    virtual void UnloadSE(SEList) {}
    virtual void PlayBGM(BGMList, bool /*loop*/) {}
    virtual void StopBGM() {}
    virtual void PauseBGM() {}
    virtual void ResumeBGM() {}
    virtual void ReWindBGM() {}
    virtual unsigned PlaySE(SEList) { return 0; }
    virtual void StopSE() {}
    virtual void StopSE(unsigned /*playbackId*/) {}
    virtual void StopAllSE() {}
    virtual void SetBGMVolume(float) {}
    virtual void SetSEVolume(float) {}
    virtual void SetBGMPitch(float) {}
    virtual void SetSEPitch(float) {}
    // Names the track asked for last, even after `StopBGM`, which does not touch the field.
    virtual BGMList GetPlayingBGM() const { return _playingBgm; }

protected:
    // Starting at Title does not swallow the first `PlayBGM(Title)`, since both back ends also
    // require that music is playing before they ignore a call.
    BGMList _playingBgm = BGMList::Title;
    // Kept by the simple back end alone; the cue-sheet one leaves it to the view to know its last
    // effect.
    unsigned _lastSe = audio::NoPlayback;
};

// Has no state beyond the base's, so two of these would drive the same view. Voices and `Reset`
// are not in the base and need a pointer of this type.
class ImplADXSoundController final : public ImplBaseSoundController {
public:
    bool init() override;
    void Reset();

    void ChangeBGMSheet(const std::string& name);
    void PlayBGM(BGMList bgm, bool loop) override;
    void StopBGM() override;
    void PauseBGM() override;
    void ResumeBGM() override;
    void ReWindBGM() override;
    void SetBGMVolume(float volume) override;
    void SetBGMPitch(float pitch) override;

    unsigned PlaySE(SEList se) override;
    // Both overloads are overridden together, because declaring just one would hide the other from
    // callers of this class.
    void StopSE() override;
    void StopSE(unsigned playbackId) override;
    void StopAllSE() override;
    void SetSEVolume(float volume) override;
    void SetSEPitch(float pitch) override;

    void PlayVoice(unsigned player, const std::string& sheet, int cue);
    void StopVoice(unsigned player);
    void SetVoiceVolume(unsigned player, float volume);
    float GetVoiceVolume(unsigned player) const;
    void SetVoicePitch(unsigned player, float pitch);
};

// Has no pitch control: `SetBGMPitch` and `SetSEPitch` stay the base's empty ones.
class ImplSimpleSoundController final : public ImplBaseSoundController {
public:
    static const std::map<BGMList, std::string> BGM_FILELIST;
    static const std::map<SEList, std::string> SE_FILELIST;

    explicit ImplSimpleSoundController(audio::Mixer& mixer) : _audio(mixer) {}

    void PreloadBGM(BGMList bgm) override;
    void PlayBGM(BGMList bgm, bool loop) override;
    void StopBGM() override { _audio.stopMusic(); }
    void PauseBGM() override { _audio.setMusicPaused(true); }
    void ResumeBGM() override { _audio.setMusicPaused(false); }
    void ReWindBGM() override { _audio.rewindMusic(); }
    void SetBGMVolume(float volume) override { _audio.setMusicVolume(volume); }

    void PreloadSE(SEList se) override;
    void UnloadSE(SEList se) override;
    unsigned PlaySE(SEList se) override;
    // Reaches the latest effect only; one started earlier plays on until it is stopped by its id
    // or by `StopAllSE`. Before the first effect the id is `NoPlayback`.
    void StopSE() override { StopSE(_lastSe); }
    void StopSE(unsigned playbackId) override { _audio.stopEffect(playbackId); }
    void StopAllSE() override { _audio.stopAllEffects(); }
    void SetSEVolume(float volume) override { _audio.setEffectsVolume(volume); }

private:
    audio::SimpleAudio _audio;
};

} // namespace QVN::Sound::impl
