// One line of a talk: everything that the talk layer shows, and when it is to ask for the next line.
#pragma once

#include "game/base/sound/SoundController.h"
#include "platform/engine/core/Geometry.h"

#include <string>

namespace QVN::View {

/// The back panel lies behind the characters, the middle one between them and the balloon, the front one over both.
enum class TalkBackground : int32_t {
    None,
    BackBlack,
    BackWhite,
    Hall,
    DragonCrystal,
    GachaWithoutCrystals,
    GachaWithCrystals,
    MiddleBlack,
    MiddleWhite,
    FrontBlack,
    FrontWhite,
};

enum class TalkAnimation : int32_t {
    CrystalFlash,
    SceneIn,
    SceneOut,
    FadeToBlack,
    FadeToWhite,
    FadeFromBlack,
    FadeFromWhite,
    WakeUp,
    Shake,
    GachaButton, ///< Waits for the draw button.
    GachaDraw,   ///< A real draw on the server.
    Wait,
    None,
};

enum class TalkNext : int32_t { AtOnce, OnTap, AfterTransition, AfterAnimation, Never };
enum class TalkUpdate : int32_t { Transition, Direct };

inline constexpr const char* ZevevVoiceSheet = "Voice_Character_Sheet_2";
inline constexpr const char* ZozazuVoiceSheet = "Voice_Character_Sheet_3";

struct TutorialTalkingCharaData {
    std::string animation = "normal"; ///< Empty keeps the one that plays.
    engine::Color color = engine::Color::White;
    bool visible = false;
    float positionX = 0;
    bool glide = true;     ///< Else placed at once.
    float moveRate = 0.1f; ///< Only carried: the layer slides at a fixed rate.
    float minStep = 0;
    float maxStep = 10000;
    bool autoFlip = true; ///< Faces the middle of the screen, whatever `flipped` says.
    bool flipped = false;
};

struct TutorialTalkingData {
    TalkBackground backgroundType = TalkBackground::None;
    TalkAnimation backAnimationType = TalkAnimation::None;
    float duration = 0; ///< Of the fades and the wait, in seconds.
    TalkNext advanceType = TalkNext::Never;
    std::string speakerName;         ///< Empty hides the name plate.
    std::string text;                ///< Empty hides the balloon.
    TutorialTalkingCharaData chara1; ///< Zevev, the instructor.
    TutorialTalkingCharaData chara2; ///< Zozazu, the spirit.
    SoundController::VoicePlayerNo voicePlayer = SoundController::OtherVoice1;
    std::string voiceSheet;
    int32_t voiceCueId = 0; ///< 0 is silence.
    bool skipButtonVisible = true;
};

struct TutorialTalkingUpdateData {
    TalkUpdate updateType = TalkUpdate::Direct;
    TutorialTalkingData data;
};

} // namespace QVN::View
