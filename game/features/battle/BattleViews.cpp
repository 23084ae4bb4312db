/*
 * Registers the battle's dialogs, its tutorial views and, through `registerBurstViews`, the
 * burst's views, so `registerBattleViews` must run before any of them is read from a layout.
 */
#include "game/features/battle/BattleViews.h"

#include "game/features/battle/hud/BattleMenuDialogs.h"
#include "game/features/battle/tutorial/TutorialBattleLayer.h"
#include "game/features/battle/view/BurstLayer.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerBattleViews()
{
    registerView<View::BattleMenuDialogView>();
    registerView<View::RetireDialogView>();
    registerView<View::TutorialBattleLayer>();
    registerView<View::TutorialBattleBalloonView>();
    View::registerBurstViews();
}

} // namespace QVN
