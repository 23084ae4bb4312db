// The one entry point for music, sound effects and voices. Volumes run from 0 to 1; pitches are in cents. Main thread
// only.
#pragma once

#include "game/base/Noncopyable.h"
#include "game/base/sound/SoundList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace QVN {
namespace Sound::impl {
class ImplADXSoundController;
}

class SoundController : zadurodi::Noncopyable {
public:
    /// In battle a hunter's position is its player's number.
    enum VoicePlayerNo : unsigned { OwnVoice, OtherVoice1, OtherVoice2, OtherVoice3, OtherVoice4 };
    static constexpr VoicePlayerNo AllVoicePlayers[] = {OwnVoice, OtherVoice1, OtherVoice2, OtherVoice3, OtherVoice4};
    static constexpr unsigned InvalidSEPlayBackId = ~0u;

    /// The deployment's key for scrambled sheets; set it before the first `getInstance`.
    static void SetAudioKey(uint64_t key);
    static SoundController* getInstance();

    static void ButtonSE();
    static void ButtonNegativeSE();
    static BGMList GetPlayingBGM();
    /// Starts the audio runtime afresh. The BGM sheet must then be chosen again.
    static void ReloadADX2();

    /// Applies the stored volumes and voice switches.
    void UpdateSoundSetting();

    /// What is playing goes on.
    void ChangeBGMSheet(const std::string& name);
    void PreloadBGM(BGMList bgm);
    /// Does not restart the track that is playing. Whether a track loops is up to its cue, not to `loop`.
    void PlayBGM(BGMList bgm, bool loop = true);
    void StopBGM();
    void PauseBGM();
    void ResumeBGM();
    void ReWindBGM();
    void SetBGMVolume(float volume);
    void SetBGMPitch(float pitch);

    void PreloadSE(SEList se);
    void UnloadSE(SEList se);
    /// Returns the id to stop it with.
    unsigned PlaySE(SEList se);
    /// Stops the effect that was started last.
    void StopSE();
    void StopSE(unsigned playbackId);
    void StopAllSE();
    void SetSEVolume(float volume);
    void SetSEPitch(float pitch);

    /// Silent while that player's voices are switched off.
    void PlayVoice(VoicePlayerNo player, const std::string& sheet, int cue);
    void StopVoice(VoicePlayerNo player);
    void SetVoiceVolume(VoicePlayerNo player, float volume);
    /// -1 for a volume of 0.
    float GetVoiceVolume(VoicePlayerNo player) const;
    void SetVoicePitch(VoicePlayerNo player, float pitch);
    void PlayerVoiceEnable(bool enabled) { _ownVoiceEnabled = enabled; }
    void OtherVoiceEnable(bool enabled) { _otherVoicesEnabled = enabled; }

    ~SoundController();

private:
    SoundController();

    std::unique_ptr<Sound::impl::ImplADXSoundController> _backEnd;
    bool _ownVoiceEnabled = true;
    bool _otherVoicesEnabled = true;
};

} // namespace QVN
