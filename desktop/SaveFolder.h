// The folder that a game keeps its account, token, settings and downloads in, and the hold that keeps a second game
// out of it: two games on one folder would play one account and overwrite each other's save.
#pragma once

#include <string>

namespace QVN {
struct Deployment;
}

namespace desktop {

class SaveFolder {
public:
    /// `given` is the folder that the player named, or empty for the user's. A server that the game joins gets a
    /// folder of its own below that one, since its account is not the local server's: named for its address, and for
    /// its exact protocol, address and certificate, so that no two servers share one. The save that an earlier
    /// version kept for a joined server (in a folder named for its address alone, or in the given folder itself while
    /// that has not played alone) is taken over while the new folder does not exist yet. Throws std::runtime_error
    /// with a one-line reason when that save is held by a game or cannot be moved.
    static std::string choose(const std::string& given, const QVN::Deployment* joined);

    /// Creates the folder when missing and holds it until destroyed or the process ends, however it ends. Throws
    /// std::runtime_error with a one-line reason when it cannot be written or another game holds it.
    explicit SaveFolder(std::string path);
    SaveFolder(const SaveFolder&) = delete;
    ~SaveFolder();

    /// Ends in "/".
    const std::string& path() const { return _path; }

private:
    std::string _path;
    int _hold = -1;
};

} // namespace desktop
