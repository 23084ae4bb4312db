/*
 * Keeps the single text focus and switches SDL's text input on and off along with it.
 */
#include "platform/engine/scene/Keyboard.h"

#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"

#include <SDL.h>

#include <utility>

namespace engine {
namespace {

TextReceiver* focus = nullptr;

} // namespace

TextReceiver::~TextReceiver()
{
    if (focus != this)
        return;
    // Cleared first, so that setTextFocus finds no previous receiver and does not call onFocusLost
    // on an object that is being destroyed.
    focus = nullptr;
    setTextFocus(nullptr);
}

void setTextFocus(TextReceiver* receiver, const Rect& area)
{
    TextReceiver* previous = std::exchange(focus, receiver);
    if (const Window* window = director().getWindow()) {
        if (receiver) {
            // The area's y points upwards, so its top left corner has the largest y.
            const Vec2 topLeft = window->toDesktop({area.minX(), area.maxY()});
            const Vec2 extent = window->toDesktop({area.maxX(), area.minY()}) - topLeft;
            SDL_Rect rect{int(topLeft.x), int(topLeft.y), int(extent.x), int(extent.y)};
            SDL_SetTextInputRect(&rect);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    // Told last, when the new focus already stands. Setting the same receiver again only moves the
    // area.
    if (previous && previous != receiver)
        previous->onFocusLost();
}

TextReceiver* getTextFocus()
{
    return focus;
}

} // namespace engine
