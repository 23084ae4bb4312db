/*
 * Plays the game's sounds through one of two back ends. The cue-sheet one keeps no player of its
 * own: it turns track and effect values into cue numbers and passes each call to the process-wide
 * view. The simple one looks a file up in a table and plays it with its own `SimpleAudio`. Both
 * remember the track asked for last in `_playingBgm`, which decides whether a repeated `PlayBGM`
 * is ignored.
 */
#include "game/base/sound/SoundBackEnds.h"

#include "game/base/sound/ADXManagementView.h"

namespace QVN::Sound::impl {
namespace {

// Goes through `create`, so a call that comes before `init` makes the view instead of meeting a
// null pointer.
ADXManagementView& view()
{
    return *ADXManagementView::create();
}

} // namespace

bool ImplADXSoundController::init()
{
    // A controller made anew, for the next game of a process, finds the runtime as a new process would.
    ADXManagementView::reset();
    return true;
}

// `_playingBgm` keeps its value, so `GetPlayingBGM` still names the track from before the reset.
void ImplADXSoundController::Reset()
{
    ADXManagementView::reset();
}

void ImplADXSoundController::ChangeBGMSheet(const std::string& name)
{
    view().ChangeBGMCueSheet(name);
}

// The track and the playing state must both match for the call to be ignored: Battle asked for
// twice goes on undisturbed, but Battle after `StopBGM` starts again. `_playingBgm` is set first
// because `ReWindBGM` reads its cue from there.
void ImplADXSoundController::PlayBGM(BGMList bgm, bool)
{
    if (bgm == _playingBgm && view().IsBGMPlaying())
        return;
    _playingBgm = bgm;
    ReWindBGM();
}

void ImplADXSoundController::ReWindBGM()
{
    view().PlayBGM(static_cast<int>(_playingBgm));
}

unsigned ImplADXSoundController::PlaySE(SEList se)
{
    return view().PlaySE(static_cast<int>(se));
}

void ImplADXSoundController::PlayVoice(unsigned player, const std::string& sheet, int cue)
{
    view().PlayVoice(player, sheet, cue);
}

void ImplADXSoundController::StopBGM()
{
    view().StopBGM();
}

void ImplADXSoundController::PauseBGM()
{
    view().PauseBGM();
}

void ImplADXSoundController::ResumeBGM()
{
    view().ResumeBGM();
}

void ImplADXSoundController::SetBGMVolume(float volume)
{
    view().SetBGMVolume(volume);
}

void ImplADXSoundController::SetBGMPitch(float pitch)
{
    view().SetBGMPitch(pitch);
}

void ImplADXSoundController::StopSE()
{
    view().StopSE();
}

void ImplADXSoundController::StopSE(unsigned playbackId)
{
    view().StopSE(playbackId);
}

void ImplADXSoundController::StopAllSE()
{
    view().StopAllSE();
}

void ImplADXSoundController::SetSEVolume(float volume)
{
    view().SetSEVolume(volume);
}

void ImplADXSoundController::SetSEPitch(float pitch)
{
    view().SetSEPitch(pitch);
}

void ImplADXSoundController::StopVoice(unsigned player)
{
    view().StopVoice(player);
}

void ImplADXSoundController::SetVoiceVolume(unsigned player, float volume)
{
    view().SetVoiceVolume(player, volume);
}

float ImplADXSoundController::GetVoiceVolume(unsigned player) const
{
    return view().GetVoiceVolume(player);
}

void ImplADXSoundController::SetVoicePitch(unsigned player, float pitch)
{
    view().SetVoicePitch(player, pitch);
}

const std::map<BGMList, std::string> ImplSimpleSoundController::BGM_FILELIST{{BGMList::None, "xxxxxxxdebugxxxxx.mp3"}};
const std::map<SEList, std::string> ImplSimpleSoundController::SE_FILELIST{{SEList::None, "xxxxxxx.mp3"}};

// `at` throws for a missing key, hence the `contains` before it here and in the methods below.
void ImplSimpleSoundController::PreloadBGM(BGMList bgm)
{
    if (BGM_FILELIST.contains(bgm))
        _audio.preload(BGM_FILELIST.at(bgm));
}

// A track without a file changes nothing: the current music and `_playingBgm` stay as they are.
// Here `loop` does count.
void ImplSimpleSoundController::PlayBGM(BGMList bgm, bool loop)
{
    if (!BGM_FILELIST.contains(bgm) || (bgm == _playingBgm && _audio.isMusicPlaying()))
        return;
    _playingBgm = bgm;
    _audio.playMusic(BGM_FILELIST.at(bgm), loop);
}

void ImplSimpleSoundController::PreloadSE(SEList se)
{
    if (SE_FILELIST.contains(se))
        _audio.preload(SE_FILELIST.at(se));
}

void ImplSimpleSoundController::UnloadSE(SEList se)
{
    if (SE_FILELIST.contains(se))
        _audio.unload(SE_FILELIST.at(se));
}

// An effect without a file leaves `_lastSe` alone, so `StopSE()` still refers to the effect before
// it.
unsigned ImplSimpleSoundController::PlaySE(SEList se)
{
    if (!SE_FILELIST.contains(se))
        return audio::NoPlayback;
    _lastSe = _audio.playEffect(SE_FILELIST.at(se));
    return _lastSe;
}

} // namespace QVN::Sound::impl
