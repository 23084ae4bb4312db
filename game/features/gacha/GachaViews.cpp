/*
 * Passes the gacha's view types to registerView, so that one call covers the draw's panel, the
 * selector and the list.
 */
#include "game/features/gacha/GachaViews.h"

#include "game/features/gacha/GachaCategorySelector.h"
#include "game/features/gacha/GachaDetailViews.h"
#include "game/features/gacha/draw/GachaAnimationDetailLayer.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerGachaViews()
{
    registerView<View::GachaAnimationDetailLayer>();
    registerView<View::GachaCategorySelector>();
    registerView<View::GachaDetailListView>();
}

} // namespace QVN
