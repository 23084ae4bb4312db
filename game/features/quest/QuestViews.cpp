#include "game/features/quest/QuestViews.h"

#include "game/features/quest/room/PartySelectViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerQuestViews()
{
    // The map and what opens over it

    // Rooms and the result
    registerView<View::PartySelectLayer>();
    registerView<View::PartySelectListView>();
    registerView<View::PartySelectItemView>();
}

} // namespace QVN
