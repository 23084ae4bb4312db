// One life of the game without a display, and a player to play it. A process can hold only one.
#pragma once

#include "desktop/Installation.h"
#include "game/app/GameApplication.h"
#include "tools/drive/Player.h"

#include <string>

namespace drive {

class Session {
public:
    struct Options {
        std::string dataFolder;
        std::string joinFile; ///< The deployment of a server that runs elsewhere.
        std::string account;  ///< A seeded hunter to log in as.
    };

    /// Throws std::runtime_error with a one-line reason.
    explicit Session(const Options& options);
    ~Session();

    Player& player() { return _player; }
    engine::Application& application() { return _game; }
    /// Throws Failure when the game has joined another's server.
    server::LocalServer& server();
    /// Stores what a device that belongs to this seeded hunter would have.
    void logInAs(const std::string& account);
    /// Makes every file findable without a download, for showing a screen without walking to it.
    static void useUnpackedContent();

private:
    void stepOthers();
    void controlServer(const std::string& argument);
    void showLayout(const std::string& argument);

    desktop::Installation _installation;
    QVN::GameApplication _game;
    Player _player;
    std::chrono::steady_clock::time_point _nextFrame;
};

} // namespace drive
