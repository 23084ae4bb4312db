/*
 * Writes each state of the conversation over the line left by the one before. _enter wraps the
 * line in a Line, whose constructor clears what lasts for one state only, and one of two switches
 * then changes what differs. Background, text, speaker and figures stay as they were unless a
 * state names them. States must therefore be entered one by one and in order, and a change to one
 * can show in those that follow. setState reaches a distant state by running through the ones
 * between, without showing them.
 */
#include "game/features/tutorial/TutorialTalkingViewModel.h"

namespace QVN::ViewModel {
namespace {

using namespace View;
using engine::Color;

constexpr const char *Zevev = "zuvu", *Zozazu = "ruz", *Unknown = "？？？";
// Places across the stage. A figure is put at OffLeft or OffRight first, so that a later state can
// slide it in: 15 puts Zevev at -640 and 16 slides him to 120.
constexpr float OffLeft = -640, Left = 120, Middle = 320, Right = 520, OffRight = 1280;
const Color White = Color::White, Gray = Color::Gray, Black = Color::Black;

/// The stage directions of one state. Unless they say otherwise, it plays nothing and waits for a tap.
class Line {
public:
    // Resets only what must not carry over. `glide` returns to true, so a jump lasts for a single
    // state. The voice sheet, colours, moods, places and visibility are kept.
    explicit Line(TutorialTalkingUpdateData& line) : _line(line), _data(line.data)
    {
        _line.updateType = TalkUpdate::Direct;
        _data.backAnimationType = TalkAnimation::None;
        _data.duration = 1;
        _data.advanceType = TalkNext::OnTap;
        _data.voicePlayer = SoundController::OtherVoice1;
        _data.voiceCueId = 0;
        _data.chara1.glide = _data.chara2.glide = true;
    }

    // Keeps the speaker's name, so a run of lines by one speaker names it once.
    Line& say(const char* content) { return set(_data.text, content); }
    Line& say(const char* name, const char* content) { return set(_data.speakerName, name).say(content); }
    Line& silence() { return say("", ""); }
    // Uses the sheet that was set last, perhaps some states earlier: cue 1 in state 3 plays from
    // the sheet chosen in state 1.
    Line& voice(int cue) { return set(_data.voiceCueId, cue); }
    Line& voice(const char* sheet, int cue) { return set(_data.voiceSheet, sheet).voice(cue); }
    Line& background(TalkBackground background) { return set(_data.backgroundType, background); }
    Line& tints(Color zevev, Color zozazu) { return set(_data.chara1.color, zevev).set(_data.chara2.color, zozazu); }

    // This, transition() and play() each set the moment of advance, so the last one called in a
    // chain wins.
    Line& atOnce() { return next(TalkNext::AtOnce); }
    Line& transition() { return set(_line.updateType, TalkUpdate::Transition).next(TalkNext::AfterTransition); }
    Line& play(TalkAnimation animation, float seconds = 1)
    {
        return set(_data.backAnimationType, animation).set(_data.duration, seconds).next(TalkNext::AfterAnimation);
    }

    // These two choose whom the rest direct.
    Line& zevev() { return set(_actor, &_data.chara1); }
    Line& zozazu() { return set(_actor, &_data.chara2); }
    Line& show() { return set(_actor->visible, true); }
    Line& hide() { return set(_actor->visible, false); }
    Line& mood(const char* animation) { return set(_actor->animation, animation); }
    Line& tint(Color color) { return set(_actor->color, color); }
    Line& slide(float x) { return set(_actor->positionX, x); }
    Line& jump(float x) { return slide(x).set(_actor->glide, false); }

private:
    Line& next(TalkNext moment) { return set(_data.advanceType, moment); }
    template <class Field, class Value>
    Line& set(Field& field, Value value)
    {
        field = value;
        return *this;
    }

    TutorialTalkingUpdateData& _line;
    TutorialTalkingData& _data;
    // Null until zevev() or zozazu() has been called, so a chain must name a figure before it
    // shows, tints or moves one.
    TutorialTalkingCharaData* _actor = nullptr;
};

Line& beforeBattle(Line& line, unsigned state)
{
    switch (state) {
    case 0:
        return line.background(TalkBackground::Hall)
            .play(TalkAnimation::FadeFromBlack)
            .silence()
            .zevev()
            .show()
            .tint(Black)
            .jump(OffRight)
            .mood("normal");
    // The figure is still black from state 0 and slides in from 1280 to 520 as a silhouette. State
    // 2 lights it up, still under the unknown name.
    case 1: return line.say(Unknown, "貴様が今回の候補者か。").voice(ZevevVoiceSheet, 12).zevev().slide(Right);
    case 2:
        return line.say("私は「zuvu」。世界中のハンターを統括するこのコルヴァレで新人指導を担当している。")
            .zevev()
            .tint(White)
            .mood("grass");
    case 3:
        return line.say(Zevev, "貴様が光龍の力を得られるかどうか、私が立ち会いを勤めさせてもらう。")
            .voice(1)
            .zevev()
            .mood("normal");
    case 4: return line.transition().background(TalkBackground::DragonCrystal).silence();
    case 5: return line.say(Zevev, "さあ、この龍結晶に触れてみろ。");
    case 6: return line.play(TalkAnimation::CrystalFlash, 2);
    case 7: return line.background(TalkBackground::FrontWhite);
    // The white moves from the front panel to the back one, which uncovers the balloon. The
    // figures stand before the back panel, so Zevev has to be hidden.
    case 8:
        return line.background(TalkBackground::BackWhite)
            .say(Unknown, "そなたの中に光を見た。\n授けよう。\n我が力の残滓を。")
            .zevev()
            .hide();
    case 9: return line.play(TalkAnimation::FadeToBlack, 2).silence();
    // Zozazu is placed beyond the right edge while black covers the figures, ready for 11 to slide
    // it to the middle.
    case 10:
        return line.background(TalkBackground::MiddleBlack).say(Unknown, "ハンターさまっ！").zozazu().jump(OffRight);
    case 11:
        return line.background(TalkBackground::Hall)
            .play(TalkAnimation::WakeUp)
            .zevev()
            .hide()
            .zozazu()
            .show()
            .mood("happy")
            .tint(White)
            .slide(Middle);
    // The text is still that of state 10. State 11 kept it through the wake-up animation without
    // waiting for a tap; here the voice is added and the tap awaited.
    case 12: return line.voice(ZozazuVoiceSheet, 30);
    case 13: return line.say("はじめまして、ハンターさま♪").zozazu().mood("normal");
    case 14: return line.say("わたしは光の龍の精霊「ruz」と申します！");
    case 15:
        line.say(Zozazu, "光龍様に認められたハンターさまのサポートをさせていただきますね♪").voice(18);
        return line.zevev().mood("normal").jump(OffLeft).zozazu().mood("happy");
    case 16:
        line.say(Zevev, "光龍に認められたようだな。").voice(ZevevVoiceSheet, 15);
        line.zevev().show().mood("normal").tint(White).slide(Left);
        return line.zozazu().show().mood("normal").tint(Gray).slide(Right);
    case 17: return line.say("これからは貴様も龍を狩る者、ストームランサーだ。");
    case 18:
        return line.say(Zozazu, "がんばりましょうね！ハンターさまっ♪").voice(ZozazuVoiceSheet, 33).tints(Gray, White);
    case 19:
        return line.say(Zevev, "では、まずは貴様に与えられた龍の力がいかなるものかを教えてやる。").tints(White, Gray);
    case 20: return line.say("時間を無駄には出来ん。\n訓練場へ行くぞ。").voice(ZevevVoiceSheet, 25);
    case 21: return line.play(TalkAnimation::SceneOut).silence().tints(Gray, Gray);
    // The curtain of SceneOut is hidden when it ends, so the front panel has to keep the screen
    // black. The line asks for the next at once, which the scene answers by saving the step and
    // leaving.
    case 22: return line.background(TalkBackground::FrontBlack).atOnce().zozazu().mood("surprise");
    default: return line;
    }
}

Line& afterBattle(Line& line, unsigned state)
{
    switch (state) {
    case 23:
        // Zozazu waits hidden at 1280, so that 24 can show it and slide it to 520.
        line.background(TalkBackground::Hall).play(TalkAnimation::SceneIn).silence().tints(Gray, White);
        return line.zevev().show().mood("normal").jump(Left).zozazu().hide().mood("surprise").jump(OffRight);
    case 24:
        line.say(Zozazu, "ハンターさま〜〜っ！お怪我はありませんか！？").voice(ZozazuVoiceSheet, 31);
        return line.tints(Gray, White).zevev().show().slide(Left).zozazu().show().slide(Right);
    case 25: return line.say("ハンターさまが無事で本当によかったですっ！").voice(20).zozazu().mood("trouble");
    case 26:
        return line.say(Zevev, "ふっ。なかなかの力を秘めているようだな。")
            .voice(ZevevVoiceSheet, 28)
            .tints(White, Gray);
    case 27: return line.say("（新人にしては見どころがあるな。成長が楽しみなやつだ。）").zevev().mood("grass");
    // Clears the text but not the speaker, so the lines from 31 on are still spoken under the name
    // set in 26.
    case 28: return line.play(TalkAnimation::FadeToBlack, 0.6f).say("");
    // The fade begins fully black, so Zevev's jump from 120 to 520 and Zozazu's disappearance are
    // not seen.
    case 29:
        return line.background(TalkBackground::Hall)
            .play(TalkAnimation::FadeFromBlack, 0.6f)
            .zevev()
            .mood("normal")
            .jump(Right)
            .zozazu()
            .hide();
    case 30: return line.play(TalkAnimation::Wait, 0.4f);
    case 31: return line.say("……さて、これで貴様はストームランサーになった。");
    case 32: return line.say("闇龍とその配下をこの世界から消し去るという使命を帯びたということだ。").zozazu().hide();
    case 33:
        return line.say(
            "そして光龍に選ばれたものは、龍結晶にクリスタルを捧げることで、様々な装備を授かることが出来る。");
    case 34: return line.play(TalkAnimation::FadeToBlack);
    case 35: return line.background(TalkBackground::GachaWithoutCrystals).play(TalkAnimation::FadeFromBlack).silence();
    case 36: return line.say(Zevev, "試しにこのクリスタルを龍結晶に捧げてみろ。").voice(ZevevVoiceSheet, 25);
    case 37:
        return line.background(TalkBackground::GachaWithCrystals)
            .say("", "zuvuからクリスタルを25個受け取った。")
            .zevev()
            .tint(Gray);
    // Zevev has 0.3 seconds to slide away. State 39 then puts him at 1280 at once, however far the
    // slide has come.
    case 38: return line.play(TalkAnimation::Wait, 0.3f).zevev().slide(OffRight);
    case 39: return line.atOnce().zevev().jump(OffRight);
    case 40: return line.play(TalkAnimation::GachaButton).silence();
    case 41: return line.play(TalkAnimation::GachaDraw);
    // Undoes what 37 and 39 did to Zevev, who is grey and beyond the right edge by now.
    case 42:
        return line.background(TalkBackground::GachaWithoutCrystals)
            .play(TalkAnimation::FadeFromWhite)
            .zevev()
            .tint(White)
            .jump(Right);
    case 43:
        return line.say(Zevev, "なかなかいい装備を授かったようだな。")
            .voice(ZevevVoiceSheet, 29)
            .zevev()
            .mood("normal");
    case 44: return line.play(TalkAnimation::FadeToBlack);
    case 45: return line.background(TalkBackground::Hall).play(TalkAnimation::FadeFromBlack).silence();
    case 46: return line.say(Zevev, "では、まずはタイニー村へ向かえ。そこから世界を巡り、闇龍の軍勢と戦うんだ。");
    case 47: return line.say("餞別に装備品をいくつか渡しておいた。\n村に着いたら確認してみろ。");
    case 48: return line.say("死にたくなければ強くなれ。").zevev().mood("grass");
    case 49: return line.play(TalkAnimation::FadeToBlack);
    default: return line;
    }
}

} // namespace

void TutorialTalkingViewModel::_enter(TutorialState::Enum state)
{
    _state = state;
    Line line(_line);
    // The two functions share out the numbers at 23: a new state has to go into the one that
    // covers its number, or the line keeps only the constructor's defaults.
    if (state < TutorialState::BackFromBattle)
        beforeBattle(line, state);
    else
        afterBattle(line, state);
}

bool TutorialTalkingViewModel::moveToNextState()
{
    if (_state == TutorialState::Last)
        return false;
    _enter(TutorialState::Enum(_state + 1));
    return true;
}

void TutorialTalkingViewModel::setState(TutorialState::Enum target)
{
    // A state cannot be undone, so an earlier target is reached by starting over from First. A
    // target equal to the current state changes nothing.
    if (_state > target)
        setInitState();
    // moveToNextState stays put in Last, so without the cap a larger target would never end the
    // loop. Going from 0 to 23 takes 23 steps.
    while (_state < std::min(target, TutorialState::Last))
        moveToNextState();
}

void TutorialTalkingViewModel::setInitState()
{
    _enter(TutorialState::First);
}

} // namespace QVN::ViewModel
