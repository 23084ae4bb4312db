/*
 * Registers the two avatar lists, parts and voices, as views for layouts to use.
 */
#include "game/features/title/TitleViews.h"

#include "game/features/title/avatar/AvatarLists.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerTitleViews()
{
    registerView<View::AvatarPartsListView>();
    registerView<View::AvatarVoiceListView>();
}

} // namespace QVN
