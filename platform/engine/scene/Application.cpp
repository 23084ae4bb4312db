#include "platform/engine/scene/Application.h"

#include "platform/engine/input/EventDispatcher.h"
#include "platform/engine/input/Keyboard.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// After a stall the game goes on from where it was instead of leaping ahead.
constexpr float LongestStep = 0.1f;
constexpr int MouseFinger = 0;

void handleMouse(TouchPhase phase, int x, int y)
{
    events().dispatchTouch(phase, MouseFinger, director().getWindow()->toGame(Vec2(x, y)));
}

void handleKey(const SDL_Keysym& key, TextReceiver& receiver)
{
    if (key.sym == SDLK_BACKSPACE) {
        receiver.onBackspace();
    } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
        receiver.onReturn();
    } else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
        receiver.onTextTyped(text.get());
    }
}

void handleInput(const SDL_Event& event)
{
    TextReceiver* receiver = getTextFocus();
    switch (event.type) {
    case SDL_QUIT: director().end(); break;
    case SDL_MOUSEMOTION: handleMouse(TouchPhase::Moved, event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            handleMouse(event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended, event.button.x,
                        event.button.y);
        break;
    case SDL_TEXTINPUT:
        if (receiver)
            receiver->onTextTyped(event.text.text);
        break;
    case SDL_TEXTEDITING:
        if (receiver)
            receiver->onTextComposing(event.edit.text);
        break;
    case SDL_KEYDOWN:
        if (receiver)
            handleKey(event.key.keysym, *receiver);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            events().endAllTouches();
        break;
    }
}

bool isWindowEvent(const SDL_Event& event, SDL_WindowEventID id)
{
    return event.type == SDL_WINDOWEVENT && event.window.event == id;
}

} // namespace

int Application::run()
{
    if (!onLaunch())
        return 1;

    bool minimised = false;
    auto lastFrame = Clock::now(), nextFrame = lastFrame;
    while (!director().isEnding()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrame - Clock::now()).count();
        SDL_Event event;
        if (minimised ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, std::max<int>(wait, 0))) {
            handleInput(event);
            if (!minimised && isWindowEvent(event, SDL_WINDOWEVENT_MINIMIZED)) {
                minimised = true;
                onEnterBackground();
            } else if (minimised && (isWindowEvent(event, SDL_WINDOWEVENT_RESTORED) ||
                                     isWindowEvent(event, SDL_WINDOWEVENT_MAXIMIZED))) {
                minimised = false;
                onEnterForeground();
            }
            continue;
        }

        const auto now = Clock::now();
        director().step(std::min(std::chrono::duration<float>(now - lastFrame).count(), LongestStep));
        director().getWindow()->present();
        lastFrame = now;
        const std::chrono::duration<float> interval(director().getFrameInterval());
        nextFrame = std::max(nextFrame + duration_cast<Clock::duration>(interval), now);
    }
    director().clear();
    return 0;
}

} // namespace engine
