/*
 * Plays music, effects and voices through one mixer. A Channel pairs a player with its cue sheet
 * and remembers the last playback; music and effects have one each, and voices one per player
 * number. The channels sit in Runtime, so reset can replace them while the mixer lives on. setKey
 * has to come before create, because making the Runtime already loads the effect sheet with that
 * key.
 */
#include "game/base/sound/ADXManagementView.h"

#include "platform/audio/Mixer.h"

#include <deque>

namespace QVN {
namespace {

constexpr float InitialBgmVolume = 0.5f;
constexpr float BgmAttackSeconds = 0.1f;
constexpr float BgmReleaseSeconds = 0.5f;
constexpr float NoVolume = -1;

uint64_t audioKey = 0;

/// A player with the sheet that it takes its cues from.
struct Channel {
    explicit Channel(audio::Mixer& mixer) : player(mixer) {}

    /// A sheet that could not be loaded is tried again: it may have been downloaded since.
    void useSheet(const std::string& name)
    {
        // The name "bgms/a" becomes "sounds/bgms/a.acb" and "sounds/bgms/a.awb"; asking again for
        // the sheet already held loads nothing.
        const std::string path = "sounds/" + name;
        if (!sheet || sheet->name != path + ".acb")
            sheet = audio::CueSheet::load(path + ".acb", path + ".awb", audioKey);
    }

    // Overwrites last, so stopLast reaches only the newest playback of this channel.
    audio::PlaybackId play(int cue) { return last = player.start(sheet, cue); }
    void stopLast() { player.stop(last); }

    audio::Player player;
    std::shared_ptr<const audio::CueSheet> sheet;
    audio::PlaybackId last = audio::NoPlayback;
};

} // namespace

struct ADXManagementView::Runtime {
    explicit Runtime(audio::Mixer& mixer) : bgm(mixer), se(mixer)
    {
        mixer.setConfig(audio::MixConfig::load("sounds/bgms/QVK.acf"));
        se.useSheet("ses/SE_Sheet");
        bgm.player.setVolume(InitialBgmVolume);
        bgm.player.setEnvelope(BgmAttackSeconds, BgmReleaseSeconds);
        while (voices.size() < VoicePlayerCount)
            voices.emplace_back(mixer);
        mixer.openDevice();
    }

    Channel bgm;
    Channel se;
    // A deque grows at its end without moving its elements, so Channel need not be movable.
    std::deque<Channel> voices;
    // Follows PlayBGM and StopBGM only: pausing, or a tune that ends by itself, leaves it true.
    bool bgmPlaying = false;
};

ADXManagementView::ADXManagementView()
    : _mixer(std::make_unique<audio::Mixer>()), _runtime(std::make_unique<Runtime>(*_mixer))
{
}

// Defined here because unique_ptr must see the whole Runtime to delete it.
ADXManagementView::~ADXManagementView() = default;

ADXManagementView* ADXManagementView::create()
{
    if (!s_ADXManagementView_)
        s_ADXManagementView_ = new ADXManagementView;
    return s_ADXManagementView_;
}

// The new Runtime is complete before the old one goes. Its music channel starts with no sheet and
// at the initial volume, so ChangeBGMCueSheet must come before the next PlayBGM.
void ADXManagementView::reset()
{
    if (!s_ADXManagementView_) {
        create();
        return;
    }
    // The device stays open: closing it stalls the game for half a second.
    s_ADXManagementView_->_runtime = std::make_unique<Runtime>(*s_ADXManagementView_->_mixer);
}

void ADXManagementView::setKey(uint64_t key)
{
    audioKey = key;
}

void ADXManagementView::onEnter()
{
    Node::onEnter();
    // Finished playbacks are collected from this schedule, which starts only when the node enters
    // a scene.
    schedule("ADXManagementView::Update", 0, [this](float seconds) { Update(seconds); });
}

void ADXManagementView::Update(float)
{
    mixer().collectFinished();
}

audio::Mixer& ADXManagementView::mixer()
{
    return *_mixer;
}

void ADXManagementView::ChangeBGMCueSheet(const std::string& name)
{
    _runtime->bgm.useSheet("bgms/" + name);
}

void ADXManagementView::PlayBGM(int cue)
{
    // Must come before play, which overwrites the id that stopLast needs. The pitch then goes back
    // to 0, so a change made for the former tune does not carry over.
    StopBGM();
    SetBGMPitch(0);
    _runtime->bgm.play(cue);
    _runtime->bgmPlaying = true;
}

void ADXManagementView::StopBGM()
{
    _runtime->bgm.stopLast();
    _runtime->bgmPlaying = false;
}

void ADXManagementView::PauseBGM()
{
    _runtime->bgm.player.setPaused(true);
}

void ADXManagementView::ResumeBGM()
{
    _runtime->bgm.player.setPaused(false);
}

bool ADXManagementView::IsBGMPlaying() const
{
    return _runtime->bgmPlaying;
}

void ADXManagementView::SetBGMVolume(float volume)
{
    _runtime->bgm.player.setVolume(volume);
}

void ADXManagementView::SetBGMPitch(float pitch)
{
    _runtime->bgm.player.setPitch(pitch);
}

unsigned ADXManagementView::PlaySE(int cue)
{
    // The id lets StopSE(unsigned) end this one effect even after others have started.
    return _runtime->se.play(cue);
}

void ADXManagementView::StopSE()
{
    _runtime->se.stopLast();
}

void ADXManagementView::StopSE(unsigned playbackId)
{
    _runtime->se.player.stop(playbackId);
}

void ADXManagementView::StopAllSE()
{
    _runtime->se.player.stopAll();
}

void ADXManagementView::SetSEVolume(float volume)
{
    _runtime->se.player.setVolume(volume);
}

void ADXManagementView::SetSEPitch(float pitch)
{
    _runtime->se.player.setPitch(pitch);
}

void ADXManagementView::PlayVoice(unsigned player, const std::string& sheet, int cue)
{
    // The deque's index is unchecked, so a number past its last channel must stop here.
    if (player >= VoicePlayerCount)
        return;
    _runtime->voices[player].useSheet("voices/" + sheet);
    _runtime->voices[player].play(cue);
}

void ADXManagementView::StopVoice(unsigned player)
{
    if (player < VoicePlayerCount)
        _runtime->voices[player].stopLast();
}

void ADXManagementView::SetVoiceVolume(unsigned player, float volume)
{
    if (player >= VoicePlayerCount)
        return;
    _voiceVolumes[player] = volume;
    _runtime->voices[player].player.setVolume(volume);
}

float ADXManagementView::GetVoiceVolume(unsigned player) const
{
    // A stored 0.8 comes back as 0.8; a stored 0 or a player out of range gives -1.
    return player < VoicePlayerCount && _voiceVolumes[player] != 0 ? _voiceVolumes[player] : NoVolume;
}

void ADXManagementView::SetVoicePitch(unsigned player, float pitch)
{
    if (player < VoicePlayerCount)
        _runtime->voices[player].player.setPitch(pitch);
}

} // namespace QVN
