#include "desktop/SaveFolder.h"

#include "game/records/Deployment.h"
#include "platform/engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace desktop {

namespace {

/// Long enough for any address and port, short enough for any file system.
constexpr size_t LongestName = 96;

/// One plain component of a path, whatever the file holds: no separator, never "." or "..", nothing hidden.
std::string folderNameOf(const std::string& address)
{
    std::string name;
    for (const char letter : address.substr(0, LongestName)) {
        const auto byte = static_cast<unsigned char>(letter);
        name += std::isalnum(byte) || letter == '.' || letter == '-' ? static_cast<char>(std::tolower(byte)) : '_';
    }
    if (name.empty() || name.front() == '.')
        name.insert(name.begin(), '_');
    return name;
}

} // namespace

std::string SaveFolder::choose(const std::string& given, const QVN::Deployment* joined)
{
    if (!given.empty()) {
        std::string folder = std::filesystem::absolute(given).string();
        return folder.ends_with('/') ? folder : folder + '/';
    }
    const std::string folder = engine::FileSystem::defaultWritablePath();
    return joined ? folder + "servers/" + folderNameOf(joined->api_host) + '/' : folder;
}

SaveFolder::SaveFolder(std::string path) : _path(std::move(path))
{
    std::error_code ignored;
    std::filesystem::create_directories(_path, ignored);
    if (access(_path.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("cannot write to the save folder " + _path);
    // A lock goes with its process, so that a game that was killed leaves the folder free.
    _hold = ::open((_path + "game.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (_hold < 0)
        throw std::runtime_error("cannot write to the save folder " + _path);
    if (flock(_hold, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(_hold);
        throw std::runtime_error(_path + (error == EWOULDBLOCK
                                              ? ": another game is using it"
                                              : std::string(": cannot be locked: ") + strerror(error)));
    }
}

SaveFolder::~SaveFolder()
{
    ::close(_hold);
}

} // namespace desktop
