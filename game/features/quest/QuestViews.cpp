/*
 * Hands the quest screens' view types to registerView, one template call per type, in two groups:
 * the map with what opens over it, then rooms and results. The function keeps no state and returns
 * nothing. The deck and helper selection views are not listed; they are plain nodes, built through
 * their own static create functions.
 */
#include "game/features/quest/QuestViews.h"

#include "game/features/quest/deck/InductionDialogView.h"
#include "game/features/quest/detail/QuestDetailView2.h"
#include "game/features/quest/events/EventQuestViews.h"
#include "game/features/quest/events/MaterialQuestViews.h"
#include "game/features/quest/map/QuestMapMarkers.h"
#include "game/features/quest/result/QuestResultExperienceView.h"
#include "game/features/quest/result/QuestResultFriendViews.h"
#include "game/features/quest/result/QuestResultStatsView.h"
#include "game/features/quest/room/PartySelectViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerQuestViews()
{
    // The map and what opens over it
    registerView<View::QuestMapModeButtonView>();
    registerView<View::QuestMapMultiView>();
    registerView<View::EventQuestLevelSelectView>();
    registerView<View::MaterialQuestListItemView>();
    registerView<View::MaterialQuestListView>();
    registerView<View::QuestDetailView2>();
    // The grid's cell type, AppearanceMonstersIconView, has no entry here; the grid names it
    // itself when it sets up its cells.
    registerView<View::AppearanceMonstersGridView>();
    registerView<View::InductionDialogView>();

    // Rooms and the result
    registerView<View::PartySelectLayer>();
    registerView<View::PartySelectListView>();
    registerView<View::PartySelectItemView>();
    registerView<View::QuestResultExperienceView>();
    registerView<View::QuestResultFriendListItemView>();
    registerView<View::QuestResultStatsView>();
}

} // namespace QVN
