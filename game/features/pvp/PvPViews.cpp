/*
 * Hands the duel's five custom view types to the view reader in one call; another such view needs
 * a line of its own in registerPvPViews.
 */
#include "game/features/pvp/PvPViews.h"

#include "game/features/pvp/PvPHunterViews.h"
#include "game/features/pvp/PvPLogScene.h"
#include "game/features/pvp/PvPResultScene.h"
#include "game/features/pvp/PvPShopScene.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerPvPViews()
{
    registerView<View::HunterMatchingSlotView>();
    registerView<View::PvPShopListView>();
    registerView<View::PvPLogListView>();
    registerView<View::PvPLogListItemView>();
    registerView<View::PvPHunterResultView>();
}

} // namespace QVN
