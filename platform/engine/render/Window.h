#pragma once

#include "platform/engine/render/Image.h"
#include "platform/engine/render/Renderer.h"

#include <string>

struct SDL_Window;

namespace engine {

/// The desktop window with its GL ES 2 context. The game keeps its proportions inside it, between black bars.
class Window {
public:
    /// Throws std::runtime_error when there is no display or no GL.
    Window(const std::string& title, Size designSize);
    Window(const Window&) = delete;
    ~Window();

    Renderer::Viewport getViewport() const;
    /// False when the window's shape leaves bars beside the game's area.
    bool viewportIsWhole() const;
    /// Between the game's coordinates and the desktop's for this window (y down).
    Vec2 toGame(Vec2 desktop) const;
    Vec2 toDesktop(Vec2 game) const;
    Size getDesktopSize() const;

    void present();
    /// What the last painted frame drew.
    Image readPixels() const;
    void setKeepScreenOn(bool enabled);

private:
    Rect gameArea(Size whole) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    Size _designSize;
};

} // namespace engine
