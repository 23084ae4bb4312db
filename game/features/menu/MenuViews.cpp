/*
 * Registers the menu's views by type for the layout loader, so it has to run before a layout that
 * uses one is loaded; rows are registered along with the lists around them.
 */
#include "game/features/menu/MenuViews.h"

#include "game/features/menu/blocks/BlockListViews.h"
#include "game/features/menu/messages/MessageViews.h"
#include "game/features/menu/other/MenuListView.h"
#include "game/features/menu/records/PlayInfoView.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerMenuViews()
{
    using namespace View;
    registerView<BlockListView>();
    registerView<MenuListView>();
    registerView<MessageLayer>();
    registerView<MessageLayerListItemView>();
    registerView<MessageLayerListView>();
    registerView<PlayInfoView>();
}

} // namespace QVN
