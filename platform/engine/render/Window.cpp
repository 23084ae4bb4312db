/*
 * Opens the SDL window with its GL ES 2 context and converts between three spaces: the game's
 * design units with y up, desktop units with y down, and the pixels of the drawable, which can
 * outnumber desktop units on a dense display. One fitting rule, gameArea, serves them all: the
 * viewport feeds it pixels, while toGame and toDesktop feed it desktop units. Sizes are asked of
 * SDL at each call, so a resize needs no handling here.
 */
#include "platform/engine/render/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Call it straight after the SDL call that it checks, because a later call can replace the message
// that SDL_GetError returns.
void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(std::string("cannot ") + what + ": " + SDL_GetError());
}

/// How much the design must shrink to fit the screen, leaving room for the title bar.
float screenFit(Size design)
{
    SDL_Rect screen;
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" || SDL_GetDisplayUsableBounds(0, &screen) != 0)
        return 1;
    // The 1 keeps a design that fits at its own size. A 640 x 1136 design on a usable 1920 x 1040
    // gets 0.92 * 1040 / 1136 = 0.842, a window of about 539 x 956.
    return std::min({1.f, screen.w / design.width, 0.92f * screen.h / design.height});
}

} // namespace

Window::Window(const std::string& title, Size designSize) : _designSize(designSize)
{
    // Without this, X11 asks GLX for an ES context, which many servers cannot give.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // The click that brings the window to the front also reaches the game; by default SDL keeps it
    // back.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "start the video system");
    // SDL falls back to drawing nowhere, which nobody wants unless they asked for it.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        throw std::runtime_error("cannot open a window: there is no display");

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel :
         {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_ALPHA_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Size size = designSize * screenFit(designSize);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    require(_window, "open a window");
    _context = SDL_GL_CreateContext(_window);
    require(_context, "create a GL ES 2 context");
    // The application's loop keeps the pace, whatever the display does.
    SDL_GL_SetSwapInterval(0);
    // SDL 2 can start with text input on; it stays off until something asks for typing.
    SDL_StopTextInput();
}

Window::~Window()
{
    // Reverse order of creation: the context goes before its window, and the video system last.
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The smaller ratio wins, so the whole design fits and the spare room is split evenly. A 640 x
// 1136 design in 1280 x 1136 gets min(2, 1) = 1 and starts at x = 640 - 320 = 320.
Rect Window::gameArea(Size whole) const
{
    const Size size = _designSize * std::min(whole.width / _designSize.width, whole.height / _designSize.height);
    return {whole.center() - size.center(), size};
}

Renderer::Viewport Window::getViewport() const
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    const Rect area = gameArea(Size(width, height));
    // Adding a half rounds the size, so a float result such as 1135.9999 still gives 1136 and not
    // a bar one pixel high.
    return {int(area.minX()), int(area.minY()), int(area.size.width + 0.5f), int(area.size.height + 0.5f)};
}

bool Window::viewportIsWhole() const
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    const Renderer::Viewport viewport = getViewport();
    return viewport.x == 0 && viewport.y == 0 && viewport.width == width && viewport.height == height;
}

Size Window::getDesktopSize() const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return Size(width, height);
}

Vec2 Window::toGame(Vec2 desktop) const
{
    const Rect area = gameArea(getDesktopSize());
    // Measuring down from the area's top edge turns y over. With a 640 x 1136 design in a 320 x
    // 568 window, desktop (80, 568) becomes (160, 0). A point on a bar gives coordinates outside
    // the design.
    return Vec2(desktop.x - area.minX(), area.maxY() - desktop.y) * _designSize.vec() / area.size.vec();
}

Vec2 Window::toDesktop(Vec2 game) const
{
    const Rect area = gameArea(getDesktopSize());
    const Vec2 offset = game * area.size.vec() / _designSize.vec();
    return {area.minX() + offset.x, area.maxY() - offset.y};
}

void Window::present()
{
    SDL_GL_SwapWindow(_window);
}

Image Window::readPixels() const
{
    const auto viewport = getViewport();
    Image image(viewport.width, viewport.height);
    // Four bytes a pixel make each row a multiple of GL's default pack alignment, so no padding
    // appears between rows.
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    // The window's alpha is whatever blending left there; on the screen every pixel is solid.
    for (size_t pixel = 0; pixel < size_t(viewport.width) * viewport.height; ++pixel)
        image.getData()[pixel * 4 + 3] = 255;
    // GL delivers the bottom row first.
    image.flipVertically();
    return image;
}

void Window::setKeepScreenOn(bool enabled)
{
    enabled ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

} // namespace engine
