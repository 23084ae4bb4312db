#pragma once

namespace engine {

/// What a game gives the engine: its start-up and what it does when its window is hidden and shown again.
class Application {
public:
    virtual ~Application() = default;

    /// Opens the window and starts the first scene. False ends the program.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}

    /// Launches, then runs frames in real time until the window is closed. While it is minimised or hidden, frames
    /// come a few times a second and are not painted. Returns the exit code.
    int run();
};

} // namespace engine
