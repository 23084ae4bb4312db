/*
 * Registers the material list layer and the material sell dialog layer through registerView, one
 * call each.
 */
#include "game/features/equipment/material/MaterialViews.h"

#include "game/features/equipment/material/MaterialListViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerMaterialViews()
{
    registerView<View::MaterialListLayer>();
    registerView<View::MaterialSellDialogLayer>();
}

} // namespace QVN
