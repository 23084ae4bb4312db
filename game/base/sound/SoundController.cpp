/*
 * Gives the game one shared object for sound and applies the player's settings to it. Nearly every
 * method hands its arguments straight to the cue-sheet back end. What is decided here is the
 * stored volumes, turned from percent into fractions, and the two switches that hold back voices.
 * The object is made on the first `getInstance`, which also starts the audio runtime, so the key
 * has to be set earlier.
 */
#include "game/base/sound/SoundController.h"

#include "game/base/QVNUserDefault.h"
#include "game/base/Singleton.h"
#include "game/base/sound/ADXManagementView.h"
#include "game/base/sound/SoundBackEnds.h"

namespace QVN {
namespace {

using Helper::QVNUserDefault;

// Percentages, as the settings store them; `storedVolume` turns them into fractions.
constexpr int DefaultPercent = 80;
constexpr int DefaultVoicePercent = 60;

// The header spells the value out as `~0u`; the build stops here if the audio library's value ever
// differs.
static_assert(SoundController::InvalidSEPlayBackId == audio::NoPlayback);

// Dividing by a float keeps the fraction: 80 gives 0.8, where whole numbers would give 0.
float storedVolume(QVNUserDefault::QVNUserDefaultType setting, int defaultPercent)
{
    return QVNUserDefault::LoadData(setting, defaultPercent) / 100.f;
}

} // namespace

// `init` comes first because it starts the runtime afresh; volumes set before it would go to the
// runtime that it replaces.
SoundController::SoundController() : _backEnd(std::make_unique<Sound::impl::ImplADXSoundController>())
{
    _backEnd->init();
    UpdateSoundSetting();
}

// Defined here, where the back end's type is complete; the header only declares it, and
// `unique_ptr` cannot delete an incomplete type.
SoundController::~SoundController() = default;

void SoundController::SetAudioKey(uint64_t key)
{
    ADXManagementView::setKey(key);
}

SoundController* SoundController::getInstance()
{
    // Never destroyed: screens still stop their sounds while the process exits. Between the games of a process that
    // plays several, as the tests do, it is made anew for the next one, which then finds it as a new process would.
    static auto& made = Helper::ProcessReset::add(*new std::unique_ptr<SoundController>);
    // Tested on each call, not just when the static is set up, so a holder that has been emptied
    // gets a new controller.
    if (!made)
        made.reset(new SoundController);
    return made.get();
}

void SoundController::ButtonSE()
{
    getInstance()->PlaySE(SEList::Decide);
}

void SoundController::ButtonNegativeSE()
{
    getInstance()->PlaySE(SEList::Cancel);
}

BGMList SoundController::GetPlayingBGM()
{
    return getInstance()->_backEnd->GetPlayingBGM();
}

void SoundController::ReloadADX2()
{
    getInstance()->_backEnd->Reset();
}

// One stored volume serves all five voice players. The switches are read again too, which
// overrides what `PlayerVoiceEnable` and `OtherVoiceEnable` set since.
void SoundController::UpdateSoundSetting()
{
    SetBGMVolume(storedVolume(QVNUserDefault::BgmVolume, DefaultPercent));
    SetSEVolume(storedVolume(QVNUserDefault::SeVolume, DefaultPercent));
    for (const VoicePlayerNo player : AllVoicePlayers)
        SetVoiceVolume(player, storedVolume(QVNUserDefault::VoiceVolume, DefaultVoicePercent));
    _ownVoiceEnabled = QVNUserDefault::LoadData(QVNUserDefault::MyVoiceEnable, true);
    _otherVoicesEnabled = QVNUserDefault::LoadData(QVNUserDefault::OtherVoiceEnable, true);
}

// Player 0 follows its own switch, and players 1 to 4 share the other. The switch is read only as
// a voice starts, so one already playing goes on when it is turned off.
void SoundController::PlayVoice(VoicePlayerNo player, const std::string& sheet, int cue)
{
    if (player == OwnVoice ? _ownVoiceEnabled : _otherVoicesEnabled)
        _backEnd->PlayVoice(player, sheet, cue);
}

void SoundController::ChangeBGMSheet(const std::string& name)
{
    _backEnd->ChangeBGMSheet(name);
}

// The cue-sheet back end does not override this, so the base's empty method runs; the same goes
// for `PreloadSE` and `UnloadSE`.
void SoundController::PreloadBGM(BGMList bgm)
{
    _backEnd->PreloadBGM(bgm);
}

void SoundController::PlayBGM(BGMList bgm, bool loop)
{
    _backEnd->PlayBGM(bgm, loop);
}

void SoundController::ReWindBGM()
{
    _backEnd->ReWindBGM();
}

void SoundController::StopBGM()
{
    _backEnd->StopBGM();
}

void SoundController::PauseBGM()
{
    _backEnd->PauseBGM();
}

void SoundController::ResumeBGM()
{
    _backEnd->ResumeBGM();
}

void SoundController::SetBGMVolume(float volume)
{
    _backEnd->SetBGMVolume(volume);
}

void SoundController::SetBGMPitch(float pitch)
{
    _backEnd->SetBGMPitch(pitch);
}

void SoundController::PreloadSE(SEList se)
{
    _backEnd->PreloadSE(se);
}

void SoundController::UnloadSE(SEList se)
{
    _backEnd->UnloadSE(se);
}

unsigned SoundController::PlaySE(SEList se)
{
    return _backEnd->PlaySE(se);
}

void SoundController::StopSE()
{
    _backEnd->StopSE();
}

void SoundController::StopSE(unsigned playbackId)
{
    _backEnd->StopSE(playbackId);
}

void SoundController::StopAllSE()
{
    _backEnd->StopAllSE();
}

void SoundController::SetSEVolume(float volume)
{
    _backEnd->SetSEVolume(volume);
}

void SoundController::SetSEPitch(float pitch)
{
    _backEnd->SetSEPitch(pitch);
}

// Does not ask the switches, so a voice begun before they were turned off can still be stopped.
void SoundController::StopVoice(VoicePlayerNo player)
{
    _backEnd->StopVoice(player);
}

void SoundController::SetVoiceVolume(VoicePlayerNo player, float volume)
{
    _backEnd->SetVoiceVolume(player, volume);
}

float SoundController::GetVoiceVolume(VoicePlayerNo player) const
{
    return _backEnd->GetVoiceVolume(player);
}

void SoundController::SetVoicePitch(VoicePlayerNo player, float pitch)
{
    _backEnd->SetVoicePitch(player, pitch);
}

} // namespace QVN
