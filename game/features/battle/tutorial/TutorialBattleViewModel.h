// The script of the tutorial battle: a counter, and for each of its states what the overlay has to change. The tutorial
// battle logic decides when it moves on.
#pragma once

#include "game/ui/viewmodel/BaseViewModel.h"

#include <string>

namespace QVN::View {

enum class TutorialBattleBalloon { Shown, Hidden, Unchanged };
enum class TutorialBattleTouch { Shown, Hidden, Unchanged };
enum class TutorialBattleCharaTexture { ZevevNormal, ZevevAnger, ZozazuTrouble, Unchanged };
enum class TutorialBattleArrowPosition { Hidden, Attack, Guard, Skill, Burst, Target, Unchanged };
enum class TutorialBattleArrowType { Hidden, Tap, Hold, Unchanged };
enum class TutorialBattleBackground { Clear, Dark, Spotlight, Unchanged };

} // namespace QVN::View

namespace QVN::ViewModel {

/// An empty text changes nothing either.
struct TutorialBattleData {
    View::TutorialBattleBalloon balloon = View::TutorialBattleBalloon::Unchanged;
    View::TutorialBattleTouch touch = View::TutorialBattleTouch::Unchanged;
    View::TutorialBattleCharaTexture charaTexture = View::TutorialBattleCharaTexture::Unchanged;
    View::TutorialBattleArrowPosition arrowPosition = View::TutorialBattleArrowPosition::Unchanged;
    View::TutorialBattleArrowType arrowType = View::TutorialBattleArrowType::Unchanged;
    View::TutorialBattleBackground background = View::TutorialBattleBackground::Unchanged;
    std::string name;
    std::string content;
    int32_t voicePlayerNo = 0;
    std::string voiceSheet;
    int32_t voiceCueId = 0;
};

namespace TutorialBattleState {
enum : unsigned {
    Opening,
    MeetMonster,
    BeWary,
    TakeCare,
    ExplainAttack,
    AwaitAttack,
    PractiseAttack,
    MonsterWindsUp,
    ExplainGuard,
    AwaitGuard,
    PractiseGuard,
    GettingUsedToIt,
    ExplainSkill,
    AwaitSkill,
    PractiseSkill,
    MonsterHitsAll,
    PowerAwakens,
    ExplainBurst,
    AwaitBurst,
    Bursting,
    Victory,
    Closing,
};
}

class TutorialBattleViewModel : public BaseViewModel {
public:
    void setOnStateChanged(std::function<void(unsigned state)> callback) { _onStateChanged = std::move(callback); }
    bool moveToNextState();
    unsigned getCurrentState() const { return _state; }
    /// The changes of this state alone.
    TutorialBattleData getCurrentStateData() const;
    std::string getCurrentStateString() const;

    // These two report nothing.
    void setState(unsigned state) { _state = state; }
    void setInitState() { _state = TutorialBattleState::Opening; }

    // This script has one scene, and cannot jump.
    bool moveToNextScene() { return true; }
    bool moveToState(unsigned) { return true; }
    bool moveToScene(unsigned) { return true; }

private:
    unsigned _state = TutorialBattleState::Opening;
    std::function<void(unsigned)> _onStateChanged;
};

} // namespace QVN::ViewModel
