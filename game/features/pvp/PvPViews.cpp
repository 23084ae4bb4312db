#include "game/features/pvp/PvPViews.h"

#include "game/features/pvp/PvPHunterViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerPvPViews()
{
    registerView<View::HunterMatchingSlotView>();
}

} // namespace QVN
