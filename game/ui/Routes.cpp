/*
 * Replaces the whole stack of scenes, logs unanswered routes and keeps the list of route names.
 */
#include "game/ui/Routes.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"

namespace QVN::Routes {

void leaveFor(engine::Scene* scene)
{
    if (!scene)
        return;
    engine::director().popToRootScene();
    engine::director().replaceScene(scene);
}

void logUnanswered(std::string_view route)
{
    engine::logWarning("no screen answers the route to " + std::string(route));
}

namespace {

std::vector<std::string_view>& declared()
{
    // Built on first use, because the routes are global objects that declare themselves while they
    // are constructed, possibly before a global of this file would exist.
    static std::vector<std::string_view> names;
    return names;
}

} // namespace

const std::vector<std::string_view>& names()
{
    return declared();
}

void declare(std::string_view route)
{
    declared().push_back(route);
}

} // namespace QVN::Routes
