// Owns the audio runtime: its players and the cue sheets loaded for them. There is one, and it joins no scene.
#pragma once

#include "platform/engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace audio {
class Mixer;
}

namespace QVN {

class ADXManagementView : public engine::Node {
public:
    static constexpr unsigned VoicePlayerCount = 5;

    /// The first call makes the view and starts the runtime.
    static ADXManagementView* create();
    /// Starts the runtime afresh, with only the effects' sheet loaded; makes the view where there is none.
    static void reset();
    static void setKey(uint64_t key);

    void onEnter() override;
    void Update(float seconds);
    audio::Mixer& mixer();

    void ChangeBGMCueSheet(const std::string& name);
    void PlayBGM(int cue);
    void StopBGM();
    void PauseBGM();
    void ResumeBGM();
    /// From `PlayBGM` until `StopBGM`, whether or not the cue has ended.
    bool IsBGMPlaying() const;
    void SetBGMVolume(float volume);
    void SetBGMPitch(float pitch);

    unsigned PlaySE(int cue);
    void StopSE();
    void StopSE(unsigned playbackId);
    void StopAllSE();
    void SetSEVolume(float volume);
    void SetSEPitch(float pitch);

    // These ignore a player that does not exist.
    void PlayVoice(unsigned player, const std::string& sheet, int cue);
    void StopVoice(unsigned player);
    void SetVoiceVolume(unsigned player, float volume);
    float GetVoiceVolume(unsigned player) const;
    void SetVoicePitch(unsigned player, float pitch);

private:
    struct Runtime;

    ADXManagementView();
    ~ADXManagementView() override;

    static inline ADXManagementView* s_ADXManagementView_ = nullptr;

    std::unique_ptr<audio::Mixer> _mixer;
    std::unique_ptr<Runtime> _runtime;
    std::array<float, VoicePlayerCount> _voiceVolumes{};
};

} // namespace QVN
