#include "game/ui/Routes.h"

#include "platform/engine/core/Log.h"

namespace QVN::Routes {

void logUnanswered(std::string_view route)
{
    engine::logWarning("no screen answers the route to " + std::string(route));
}

} // namespace QVN::Routes
