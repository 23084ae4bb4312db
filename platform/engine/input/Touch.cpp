/*
 * Flips a touch's y against the window height, turning y-up window coordinates into y-down screen
 * ones.
 */
#include "platform/engine/input/Touch.h"

#include "platform/engine/scene/Director.h"

namespace engine {

Vec2 Touch::getLocationOnScreen() const
{
    return {_location.x, director().getWinSize().height - _location.y};
}

Vec2 Touch::getStartLocationOnScreen() const
{
    return {_start.x, director().getWinSize().height - _start.y};
}

} // namespace engine
