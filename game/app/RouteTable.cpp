#include "game/app/RouteTable.h"

#include "game/ui/Routes.h"

namespace QVN {

// A null answer is a screen that the game does not have: the route logs, and the player stays where they are.
void answerRoutes()
{
    using namespace Routes;

    // Start-up
    splash = nullptr;

    // The footer's menus
    home = nullptr;
}

} // namespace QVN
