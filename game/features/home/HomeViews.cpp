/*
 * Registers the views of the login bonuses, missions, present box and my page by their types, so
 * that layouts can name them. This belongs before the first of those layouts is loaded.
 */
#include "game/features/home/HomeViews.h"

#include "game/features/home/LoginBonusViews.h"
#include "game/features/home/MypageBGView.h"
#include "game/features/home/missions/MissionViews.h"
#include "game/features/home/presents/PresentBoxViews.h"

namespace QVN {

void registerHomeViews()
{
    using namespace View;
    registerView<LimitedTimeLoginBonusView>();
    registerView<LoginBonusGridItemView>();
    registerView<LoginBonusView>();
    registerView<MissionAcceptedDialogView>();
    registerView<MissionListItemView>();
    registerView<MissionListView>();
    registerView<MissionReceivedDialogView>();
    // The one view here that names its own reader; dropping the second type would register it
    // without that reader.
    registerView<MypageBGView, MypageBGViewReader>();
    registerView<PresentBoxItemView>();
    registerView<PresentBoxLayer>();
    registerView<PresentBoxListView>();
    registerView<PresentBoxReceiveAllDialog>();
    registerView<PresentBoxReceiveResultDialog>();
    registerView<PresentBoxReceivedHistoryListView>();
    registerView<PresentBoxReceivedHistoryView>();
    registerView<TotalBonusItemView>();
    registerView<TotalLoginBonusView>();
}

} // namespace QVN
