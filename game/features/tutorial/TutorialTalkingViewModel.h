// The script of the tutorial's conversation. A state changes only part of the line and inherits the rest, so a state
// is always reached by replaying those before it.
#pragma once

#include "game/features/tutorial/talk/TutorialTalkingData.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

namespace TutorialState {
/// Every number up to `Last` is a state; these are where the conversation is saved or resumed.
enum Enum : unsigned {
    First = 0,
    CrystalFades = 9,
    SpiritCalls = 10,
    OffToBattle = 22,
    BackFromBattle = 23,
    CrystalsReceived = 37,
    BeforeDraw = 39,
    Draw = 41,
    AfterDraw = 42,
    Last = 49,
};
} // namespace TutorialState

class TutorialTalkingViewModel : public BaseViewModel {
public:
    TutorialTalkingViewModel() { setInitState(); }

    TutorialState::Enum getState() const { return _state; }
    const View::TutorialTalkingUpdateData& getCurrentStateData() const { return _line; }

    /// False, with nothing changed, in the last state.
    bool moveToNextState();
    void setState(TutorialState::Enum target);
    void setInitState();
    bool moveToNextScene() { return true; }

private:
    void _enter(TutorialState::Enum state);

    TutorialState::Enum _state = TutorialState::First;
    View::TutorialTalkingUpdateData _line;
};

} // namespace QVN::ViewModel
