#include "game/features/battle/hud/BattleMenuDialogs.h"

#include "game/model/contexts/QuestViewParams.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

auto once(std::function<void()>& callback)
{
    return [&callback] { Maybe::call(std::exchange(callback, nullptr)); };
}

} // namespace

void BattleMenuDialogView::bind()
{
    onPress("dialog/button_resign", this, once(_onResign));
    onPress("dialog/button_back", this, once(_onBack));
    if (auto* debug = child<engine::Widget>("dialog/button_debug")) {
        debug->setVisible(false);
        debug->setEnabled(false);
        debug->setClickListener(weakly(this, once(_onDebug)));
    }
}

void BattleMenuDialogView::updateView(const Model::QuestDetailParam& quest)
{
    const auto setText = [this](const std::string& name, const std::string& value) {
        if (auto* text = child<engine::Text>("dialog/" + name))
            text->setString(value);
    };
    const auto setMission = [&](const std::string& number, const std::string& text, bool isAchieved) {
        setText("mission_text_" + number, text);
        if (auto* star = child("dialog/star_" + number))
            star->setVisible(isAchieved);
    };
    setText("quest_name", quest.title);
    setText("area_name", quest.category);
    setMission("1", quest.missionLeft, quest.missionLeftAchieved);
    setMission("2", quest.missionCenter, quest.missionCenterAchieved);
    setMission("3", quest.missionRight, quest.missionRightAchieved);
}

void RetireDialogView::bind()
{
    onPress("dialog/button_resign", this, once(_onResign));
    onPress("dialog/button_back", this, once(_onBack));
}

} // namespace QVN::View
