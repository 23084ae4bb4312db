/*
 * Registers the tutorial's view classes in one place, among them the balloon that the talk layer
 * looks up in its layout and the views it creates itself.
 */
#include "game/features/tutorial/TutorialViews.h"

#include "game/features/tutorial/TutorialModalLayer.h"
#include "game/features/tutorial/talk/TalkViews.h"
#include "game/features/tutorial/talk/TutorialTalkingLayer.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerTutorialViews()
{
    registerView<View::TutorialModalLayer>();
    registerView<View::TutorialTalkingLayer>();
    registerView<View::TutorialBalloonView>();
    registerView<View::DragonCrystalBackView>();
    registerView<View::WakeUpBackView>();
}

} // namespace QVN
