/*
 * Hands the training feature's four views to registerView in one call: the list, its row, the
 * shortcut dialog and the equipment selection.
 */
#include "game/features/equipment/training/TrainingViews.h"

#include "game/features/equipment/training/RepairEquipSelection.h"
#include "game/features/equipment/training/RepairViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerTrainingViews()
{
    registerView<View::RepairListView>();
    registerView<View::RepairListItemView>();
    registerView<View::RepairShortcutDialogView>();
    registerView<View::RepairEquipSelectionView>();
}

} // namespace QVN
