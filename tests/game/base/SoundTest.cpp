/*
 * Plays generated cue sheets through the sound controller and checks the loudness that comes out
 * of the mixer. The fixture writes encoded sheets into a temporary save, each cue with a known
 * steady level, so the level heard tells which cues are playing and at what volume. Tests reach
 * the controller through sound(), whose first use reloads it; hears() then takes the mixer's level
 * after the given time and compares it.
 */
#include "game/base/QVNUserDefault.h"
#include "game/base/sound/ADXManagementView.h"
#include "game/base/sound/SoundController.h"
#include "tests/support/platform/Sounds.h"
#include "tests/support/platform/TempSave.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using Helper::QVNUserDefault;
using support::steadyCue;

class SoundTest : public testing::Test {
protected:
    static constexpr uint64_t Key = 77;
    static constexpr float DefaultVolume = 0.8f;

    SoundTest()
    {
        // With no device pulling from the mixer, the test can.
        setenv("SDL_AUDIODRIVER", "none", 1);
        SoundController::SetAudioKey(Key);
        writeSheet("ses/SE_Sheet", {steadyCue(int(SEList::Decide), 0.1f, 9), steadyCue(int(SEList::Cancel), 0.2f, 9)});
        writeSheet("bgms/Opening", {steadyCue(int(BGMList::Title), 0.5f, 3)});
        writeSheet("voices/a", {steadyCue(VoiceCue::Win, 0.5f, 9)});
    }

    void writeSheet(const std::string& name, std::vector<audio::Cue> cues)
    {
        // Music cues are marked as streamed, which gives their sheet a second file. The list must
        // not be empty, since front() is read below.
        for (audio::Cue& cue : cues)
            cue.streamed = name.starts_with("bgms/");
        const auto files = audio::CueSheet{cues}.encode(Key);
        save.write("sounds/" + name + ".acb", files.sheet);
        if (cues.front().streamed)
            save.write("sounds/" + name + ".awb", files.stream);
    }

    /// The controller lives for the process, so a test's first use starts it afresh, as a process's first use would:
    /// silent, with this test's sheets and the settings stored so far.
    SoundController& sound()
    {
        // exchange returns the old flag, so only the first call in a test reloads; settings have
        // to be saved before it to be picked up here.
        if (!std::exchange(started, true)) {
            SoundController::ReloadADX2();
            SoundController::getInstance()->UpdateSoundSetting();
        }
        return *SoundController::getInstance();
    }
    static testing::AssertionResult hears(float level, float afterSeconds = 0)
    {
        const float heard = support::levelAfter(ADXManagementView::create()->mixer(), afterSeconds);
        return testing::AssertionResult(std::abs(heard - level) < 0.015f) << "the level is " << heard;
    }

    support::TempSave save;
    bool started = false;
};

TEST_F(SoundTest, MusicIsNotRestartedAndOutlivesItsSheet)
{
    constexpr float music = 0.5f * DefaultVolume;
    sound().ChangeBGMSheet("Opening");
    sound().PlayBGM(BGMList::Title);
    EXPECT_TRUE(hears(music, 2));
    // Asking for the same music again does not restart it: 2 + 1.1 seconds is past the cue's 3, so
    // it has ended, while a restarted one would still be heard.
    sound().PlayBGM(BGMList::Title);
    EXPECT_TRUE(hears(0, 1.1f));

    sound().StopBGM();
    sound().PlayBGM(BGMList::Title);
    // Five seconds would outlast the 3-second cue, so hearing it after the resume shows that the
    // pause held its position, and that changing the sheet left it playing.
    sound().PauseBGM();
    EXPECT_TRUE(hears(0, 5));
    sound().ResumeBGM();
    sound().ChangeBGMSheet("ALL");
    EXPECT_TRUE(hears(music, 1));
    sound().PlayBGM(BGMList::None);
    EXPECT_TRUE(hears(music / 2, 0.25f));
    EXPECT_EQ(SoundController::GetPlayingBGM(), BGMList::None);
}

TEST_F(SoundTest, ASheetIsLoadedAgainAfterADownloadOrAReload)
{
    sound().ChangeBGMSheet("ALL");
    // The same name is asked for before and after the file exists, and the second request has to
    // load it.
    writeSheet("bgms/ALL", {steadyCue(int(BGMList::Menu), 0.5f, 1, true)});
    sound().ChangeBGMSheet("ALL");
    sound().PlayBGM(BGMList::Menu, false);
    EXPECT_TRUE(hears(0.5f * DefaultVolume, 3));

    SoundController::ReloadADX2();
    EXPECT_TRUE(hears(0));
    sound().ChangeBGMSheet("ALL");
    sound().PlayBGM(BGMList::Menu);
    EXPECT_TRUE(hears(0.25f, 1));
}

TEST_F(SoundTest, EffectsOverlapAtTheStoredVolume)
{
    QVNUserDefault::SaveData(QVNUserDefault::SeVolume, 100);
    // Together the three effects reach 0.1 + 0.1 + 0.2 = 0.4. The invalid id stops nothing, StopSE
    // without an id takes away the latest, 0.2, and first takes 0.1, which leaves 0.1.
    const unsigned first = sound().PlaySE(SEList::Decide);
    SoundController::ButtonSE();
    SoundController::ButtonNegativeSE();
    sound().StopSE(SoundController::InvalidSEPlayBackId);
    EXPECT_TRUE(hears(0.4f));
    sound().StopSE();
    sound().StopSE(first);
    EXPECT_TRUE(hears(0.1f));
    sound().StopAllSE();
    EXPECT_TRUE(hears(0));
}

TEST_F(SoundTest, VoicesFollowTheirSwitchesAndPlayers)
{
    using Player = SoundController::VoicePlayerNo;
    QVNUserDefault::SaveData(QVNUserDefault::OtherVoiceEnable, false);
    // Two voices of 0.5 at the volume 0.6 would add up to 0.6; hearing 0.3 means that one of them
    // is silent while the switch is off.
    for (const unsigned player : {0, 2})
        sound().PlayVoice(Player(player), "a", VoiceCue::Win);
    EXPECT_TRUE(hears(0.5f * 0.6f));

    sound().OtherVoiceEnable(true);
    sound().SetVoiceVolume(Player(4), 1);
    for (const unsigned player : {4, 5})
        sound().PlayVoice(Player(player), "a", VoiceCue::Win);
    // With the own voice at 0, player 4 at volume 1 makes up the whole 0.5, so player 5 adds
    // nothing; stopping 4 leaves silence.
    sound().SetVoiceVolume(SoundController::OwnVoice, 0);
    EXPECT_TRUE(hears(0.5f));
    EXPECT_EQ(sound().GetVoiceVolume(SoundController::OwnVoice), -1);
    sound().StopVoice(Player(4));
    EXPECT_TRUE(hears(0));
}

} // namespace
} // namespace QVN
