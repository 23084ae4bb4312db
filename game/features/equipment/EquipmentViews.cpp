/*
 * Registers the views of the equipment screens by type, through a single call without arguments.
 */
#include "game/features/equipment/EquipmentViews.h"

#include "game/features/equipment/EquipChangeViews.h"
#include "game/features/equipment/EquipViews.h"
#include "game/features/equipment/evolution/EvolutionViews.h"
#include "game/features/equipment/list/EquipListViews.h"
#include "game/features/equipment/sets/EquipSetViews.h"
#include "game/features/equipment/strengthen/StrengthenResultContentLayer.h"
#include "game/features/equipment/strengthen/StrengthenViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerEquipmentViews()
{
    // The class is the only input of each call, so a new view needs its header included above and
    // a line of its own here.
    registerView<View::EquipMenuLayer>();
    registerView<View::EquipLayer>();
    registerView<View::EquipChangeLayer>();
    registerView<View::EquipChangeDialogLayer>();
    registerView<View::ChangeSortFilterButtonView>();
    registerView<View::EquipListLayer>();
    registerView<View::EquipSellDialogLayer>();
    registerView<View::EquipListFooterView>();
    registerView<View::EquipSubLayer>();
    registerView<View::EquipMysetLayer>();
    registerView<View::EquipMysetItemView>();
    registerView<View::StrengthenStatusView>();
    registerView<View::StrengthenResourceView>();
    registerView<View::StrengthenTopContentLayer>();
    registerView<View::StrengthenSelectContentLayer>();
    registerView<View::StrengthenSelectResourceContentLayer>();
    registerView<View::StrengthenConfirmDialogLayer>();
    registerView<View::StrengthenResultContentLayer>();
    // The evolution views have a registering function of their own; a view added to that group
    // belongs there and not in this list.
    registerEvolutionViews();
}

} // namespace QVN
