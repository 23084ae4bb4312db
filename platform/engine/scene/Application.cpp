/*
 * Runs the game's main loop on one thread: it sleeps in SDL until an event comes or the next frame
 * is due, turns events into touches, typed text or a request to end, and otherwise steps the
 * director and presents what it painted. The pacer decides when a frame is due and whether it is
 * painted. onLaunch has to open the window, since the loop uses it unchecked.
 */
#include "platform/engine/scene/Application.h"

#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/FramePacer.h"
#include "platform/engine/scene/Keyboard.h"

#include <SDL.h>

#include <chrono>
#include <optional>

namespace engine {
namespace {

using Clock = FramePacer::Clock;

// The mouse acts as a single finger, so its events share one id.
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
        // SDL hands over a copy that the caller must release with SDL_free. It lives only until
        // this block ends, so the receiver cannot keep the pointer.
        const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
        receiver.onTextTyped(text.get());
    }
}

void handleInput(const SDL_Event& event)
{
    TextReceiver* receiver = getTextFocus();
    switch (event.type) {
    case SDL_QUIT: director().end(); break;
    // Motion is passed on whether or not a button is down.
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
        // The release of a button may go to another window, which would leave a touch that never
        // ends.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            events().endAllTouches();
        break;
    }
}

/// Whether a window event hides the window or shows it again; empty when it does neither.
std::optional<bool> hidesWindow(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT)
        return {};
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: return false;
    default: return {};
    }
}

} // namespace

int Application::run()
{
    if (!onLaunch())
        return 1;

    // Read once, after the launch: a frame interval set later does not change the pace of this
    // loop.
    const std::chrono::duration<float> interval(director().getFrameInterval());
    FramePacer pacer(Clock::now(), std::chrono::duration_cast<Clock::duration>(interval));
    while (!director().isEnding()) {
        // Rounded up, because 0.4 ms cut to 0 would end the wait before the frame is due.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pacer.untilNextFrame(Clock::now())).count();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(wait))) {
            handleInput(event);
            if (const auto hides = hidesWindow(event); hides && pacer.setHidden(*hides))
                *hides ? onEnterBackground() : onEnterForeground();
            // The wait is worked out anew after each event, so events already queued go before the
            // frame, and a quit ends the loop without another step.
            continue;
        }

        const FramePacer::Step step = pacer.beginFrame(Clock::now());
        director().step(step.seconds, step.frame);
        if (step.frame == Frame::Painted)
            director().getWindow()->present();
    }
    // The director itself is never destroyed, so the scenes have to leave the stage here.
    director().clear();
    return 0;
}

} // namespace engine
