/*
 * Connects the buttons of two battle dialogs to callbacks set from outside, and fills the menu
 * with the quest's title, category and missions. bind() links each button to a handler, and the
 * handler hands its own callback to callOnce, which empties it. A press on one button leaves the
 * callbacks of the others set. updateView() can be repeated, as it writes the texts and stars
 * afresh.
 */
#include "game/features/battle/hud/BattleMenuDialogs.h"

#include "game/model/contexts/QuestViewParams.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

/// A press calls its callback and forgets it, so that a second press does nothing until a new one is set.
void callOnce(std::function<void()>& callback)
{
    // The member is emptied before the call, not after, so a callback that sets its own successor
    // does not find it wiped on return.
    Maybe::call(std::exchange(callback, nullptr));
}

} // namespace

void BattleMenuDialogView::bind()
{
    onPress("dialog/button_resign", this, &BattleMenuDialogView::_onPressResignButton);
    onPress("dialog/button_back", this, &BattleMenuDialogView::_onPressBackButton);
    // The layout may lack the debug button. If present it starts hidden and disabled, but with its
    // listener set, so showing and enabling it is enough for a press to reach the handler.
    if (auto* debug = child<engine::Widget>("dialog/button_debug")) {
        debug->setVisible(false);
        debug->setEnabled(false);
        debug->setClickListener(weakly(this, &BattleMenuDialogView::_onPressDebugButton));
    }
}

void BattleMenuDialogView::updateView(const Model::QuestDetailParam& quest)
{
    lazyInit();
    const auto setText = [this](const std::string& name, const std::string& value) {
        if (auto* text = child<engine::Text>("dialog/" + name))
            text->setString(value);
    };
    const auto setMission = [&](const std::string& number, const std::string& text, bool isAchieved) {
        setText("mission_text_" + number, text);
        // Set both ways, so a star left from an earlier quest disappears when the new mission is
        // not achieved.
        if (auto* star = child("dialog/star_" + number))
            star->setVisible(isAchieved);
    };
    setText("quest_name", quest.title);
    setText("area_name", quest.category);
    setMission("1", quest.missionLeft, quest.missionLeftAchieved);
    setMission("2", quest.missionCenter, quest.missionCenterAchieved);
    setMission("3", quest.missionRight, quest.missionRightAchieved);
}

void BattleMenuDialogView::_onPressResignButton()
{
    callOnce(_onResign);
}

void BattleMenuDialogView::_onPressBackButton()
{
    callOnce(_onBack);
}

void BattleMenuDialogView::_onPressDebugButton()
{
    callOnce(_onDebug);
}

void RetireDialogView::bind()
{
    onPress("dialog/button_resign", this, &RetireDialogView::_onPressResignButton);
    onPress("dialog/button_back", this, &RetireDialogView::_onPressBackButton);
}

void RetireDialogView::_onPressResignButton()
{
    callOnce(_onResign);
}

void RetireDialogView::_onPressBackButton()
{
    callOnce(_onBack);
}

} // namespace QVN::View
