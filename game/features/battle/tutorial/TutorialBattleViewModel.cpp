/*
 * Plays the tutorial's script as a counter, and turns the current count into changes for the
 * overlay. Moving on raises the counter and tells the listener, which can then ask for the data of
 * the new state. Each state gives only what differs from the one before, so the states build on
 * one another and have to be applied in order, with none left out.
 */
#include "game/features/battle/tutorial/TutorialBattleViewModel.h"

#include "game/base/Maybe.h"

namespace QVN::ViewModel {
namespace {

using Balloon = View::TutorialBattleBalloon;
using Touch = View::TutorialBattleTouch;
using Face = View::TutorialBattleCharaTexture;
using Arrow = View::TutorialBattleArrowPosition;
using Icon = View::TutorialBattleArrowType;
using Background = View::TutorialBattleBackground;

constexpr const char* Zevev = "zuvu";
constexpr const char* Zozazu = "ruz";
constexpr const char* ZevevVoice = "Voice_Character_Sheet_2";
constexpr const char* ZozazuVoice = "Voice_Character_Sheet_3";

/// Brings up the balloon, and waits for a tap.
TutorialBattleData interrupt(TutorialBattleData data)
{
    data.balloon = Balloon::Shown;
    data.touch = Touch::Shown;
    return data;
}

/// Gives the screen back, with the arrow on a button.
TutorialBattleData pointAt(Arrow button, Icon gesture)
{
    // No words are given, so the hidden balloon keeps its old name and text until a later state
    // replaces them.
    return {.balloon = Balloon::Hidden,
            .touch = Touch::Hidden,
            .arrowPosition = button,
            .arrowType = gesture,
            .background = Background::Clear};
}

} // namespace

bool TutorialBattleViewModel::moveToNextState()
{
    // The counter is raised before the call, so a listener that asks for the current data gets the
    // new state's. It receives a copy, which stays the same even if it moves the script on again.
    // The counter has no upper end: past Closing, which is 21, the states change nothing.
    Maybe::call(_onStateChanged, unsigned{++_state});
    return true;
}

std::string TutorialBattleViewModel::getCurrentStateString() const
{
    return "TutorialBattleViewModel::getCurrentStateString : " + std::to_string(_state);
}

TutorialBattleData TutorialBattleViewModel::getCurrentStateData() const
{
    using namespace TutorialBattleState;
    switch (_state) {
    case Opening: return {.balloon = Balloon::Hidden, .background = Background::Clear};
    case MeetMonster:
        return interrupt({.charaTexture = Face::ZevevNormal,
                          .background = Background::Dark,
                          .name = Zevev,
                          .content = "こいつはコルヴァレが捕獲した「vizazu」というモンスターだ。",
                          .voiceSheet = ZevevVoice,
                          .voiceCueId = 26});
    // Only the words change. Balloon, face, name and dark background are still those of
    // MeetMonster.
    case BeWary: return {.content = "野生のモンスターよりは大人しいが気を抜けば怪我をするぞ。"};
    case TakeCare:
        return {.charaTexture = Face::ZozazuTrouble,
                .name = Zozazu,
                .content = "ハンターさま〜……お怪我に気をつけてくださいね……",
                .voiceSheet = ZozazuVoice,
                .voiceCueId = 10};
    // Face and name have to be given again, because TakeCare handed the balloon to the other
    // speaker.
    case ExplainAttack:
        return {.charaTexture = Face::ZevevNormal,
                .name = Zevev,
                .content = "まずは攻撃だ。赤いアタックボタンを連続でタッチしてみろ。",
                .voiceSheet = ZevevVoice,
                .voiceCueId = 20};
    case AwaitAttack: return pointAt(Arrow::Attack, Icon::Tap);
    // The balloon must be brought back, since AwaitAttack hid it. The name can be left out:
    // ExplainAttack set it last, and no state in between touches it.
    case ExplainGuard:
        return interrupt(
            {.charaTexture = Face::ZevevAnger,
             .arrowPosition = Arrow::Target,
             .arrowType = Icon::Hidden,
             .background = Background::Spotlight,
             .content = "攻撃が来るぞ！青いガードボタンでガードだ！タッチし続けている間はガードし続けるぞ！",
             .voiceSheet = ZevevVoice,
             .voiceCueId = 19});
    case AwaitGuard: return pointAt(Arrow::Guard, Icon::Hold);
    case GettingUsedToIt:
        return interrupt({.charaTexture = Face::ZevevNormal,
                          .background = Background::Dark,
                          .content = "戦いの空気には慣れてきたか？"});
    case ExplainSkill:
        return {
            .touch = Touch::Shown,
            .content =
                "次は黄色いスキルボタンをタッチしてスキルをチャージするんだ！長く押せば押すほどスキルは強力になるぞ！"};
    case AwaitSkill: return pointAt(Arrow::Skill, Icon::Hold);
    // Interrupts again because AwaitSkill gave the screen back. ExplainBurst then needs no
    // interrupt, as the balloon is still up.
    case PowerAwakens:
        return interrupt(
            {.charaTexture = Face::ZevevNormal,
             .background = Background::Dark,
             .content = "よし。そろそろ光龍の力が体に馴染んできたようだな。\nでは最後の仕上げと行こうか。"});
    case ExplainBurst:
        return {.charaTexture = Face::ZevevAnger,
                .content = "光龍から与えられた力を解放するぞ！バーストアタックだ！",
                .voiceSheet = ZevevVoice,
                .voiceCueId = 20};
    case AwaitBurst: return pointAt(Arrow::Burst, Icon::Tap);
    case Bursting: return {.arrowPosition = Arrow::Hidden, .arrowType = Icon::Hidden};
    // The player has found the button, so the arrow goes. Its type is left alone, since the next
    // pointAt sets both.
    case PractiseAttack:
    case PractiseGuard:
    case PractiseSkill:
    case MonsterHitsAll: return {.arrowPosition = Arrow::Hidden};
    // MonsterWindsUp, Victory and Closing end up here: the overlay stays as the state before left
    // it.
    default: return {};
    }
}

} // namespace QVN::ViewModel
