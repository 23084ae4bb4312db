/*
 * Fills a page with the figures of one battle and reports a press on its back button. The view
 * does not close itself; it passes itself to backCallback, and the owner removes it.
 */
#include "game/features/quest/result/QuestResultStatsView.h"

#include "game/base/NumberText.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void QuestResultStatsView::bind()
{
    // The press must not travel on to the rewards page underneath, where a touch means skip or
    // finish.
    if (ButtonView* back = onPress("Button_Back", this, [this] { Maybe::call(backCallback, this); }))
        back->setSwallowsTouch(true);
}

void QuestResultStatsView::updateView(const Param& param)
{
    // The texts are looked up by name below, so the layout has to be set up first.
    lazyInit();
    const auto show = [this](const char* name, const std::string& text) {
        Maybe::setString(child<engine::Text>(name), text);
    };
    const auto times = [](int count) { return std::to_string(count) + "回"; };
    // The rate is not multiplied by 100 here, so a half has to arrive as 50, not 0.5.
    const auto percent = [](float rate) { return Utils::decimalsToString(rate, 2) + "％"; };

    show("Text_BattleTime", std::to_string(param.battleTime) + "秒");
    show("Text_MaxDamage", std::to_string(param.maxDamage));
    show("Text_SumDamage", std::to_string(param.sumDamage));
    show("Text_MaxCombo", std::to_string(param.maxCombo));
    show("Text_ContinueCount", times(param.continueCount));
    show("Text_PotionCount", times(param.potionCount));
    show("Text_GuardSuccess", percent(param.guardSuccessRate));
    show("Text_JustGuardSuccess", percent(param.justGuardSuccessRate));
    show("Text_SkillCount", times(param.skillCount));
    show("Text_BurstCount", times(param.burstCount));
}

} // namespace QVN::View
