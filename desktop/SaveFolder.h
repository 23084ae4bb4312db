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
    /// `given` is the folder that the player named, or empty. Without one, a server that the game joins gets a folder
    /// of its own below the user's, named for its address, since its account is not the local server's.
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
