// One life of the game without a display, and a player to play it. A process can hold only one.
#pragma once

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

private:
    void showLayout(const std::string& argument);

    QVN::GameApplication _game;
    Player _player;
};

} // namespace drive
