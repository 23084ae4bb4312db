// The game as it stands on a desktop: its save folder, its host, and the server that it plays on.
#pragma once

#include "desktop/SaveFolder.h"
#include "server/local/LocalServer.h"

#include <optional>
#include <string>

namespace desktop {

class Installation {
public:
    struct Options {
        std::string dataFolder; ///< Empty: the user's data folder, or the joined server's below it.
        std::string joinFile;   ///< The deployment of a server that runs elsewhere. Empty: start one.
        /// For the server that is started. Its data folder is "server" inside the save folder.
        server::LocalServer::Options server;
    };

    /// Leaves the game ready to launch. Throws std::runtime_error with a one-line reason.
    explicit Installation(Options options);
    ~Installation();

    /// Null when the game has joined another's server.
    server::LocalServer* server() { return _server ? &*_server : nullptr; }
    /// Stops the server, which keeps only what it has committed, and starts it again on the same folder and ports, as
    /// after a kill; the game is not told. For the journeys. Throws std::runtime_error when it cannot start.
    void restartServer();

private:
    /// Before the server, which keeps its store in it, and after it.
    std::optional<SaveFolder> _folder;
    server::LocalServer::Options _serverOptions;
    std::optional<server::LocalServer> _server;
};

} // namespace desktop
