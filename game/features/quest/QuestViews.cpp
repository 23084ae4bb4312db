#include "game/features/quest/QuestViews.h"

#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerQuestViews()
{
    // The map and what opens over it

    // Rooms and the result
}

} // namespace QVN
