#include "desktop/SaveFolder.h"

#include "game/base/crypto/CryptoHelper.h"
#include "game/records/Deployment.h"
#include "platform/engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace desktop {

namespace {

namespace fs = std::filesystem;

/// Of the address, in a folder's name: enough to tell a player which server it is.
constexpr size_t ReadablePart = 48;
/// Hex digits of the digest that tells servers apart where the readable part does not.
constexpr size_t DigestPart = 16;
/// What an earlier version kept of the address.
constexpr size_t EarlierLongestName = 96;

/// What a game keeps in its folder: its settings with the account's token, its tables and downloads, and the host's
/// files. Nothing else of a folder that the player named is the game's to move.
constexpr const char* SettingsFile = "settings.dat";
constexpr const char* SaveEntries[] = {"qvn_data", "host", SettingsFile};
/// Where the local server keeps its store, in a folder that has played alone.
constexpr const char* LocalServerFolder = "server";

/// The address in plain letters: no separator, never "." or "..", nothing hidden. It loses letters, so it never
/// names a folder alone.
std::string plainLettersOf(const std::string& address, size_t longest)
{
    std::string name;
    for (const char letter : address.substr(0, longest)) {
        const auto byte = static_cast<unsigned char>(letter);
        name += std::isalnum(byte) || letter == '.' || letter == '-' ? static_cast<char>(std::tolower(byte)) : '_';
    }
    if (name.empty() || name.front() == '.')
        name.insert(name.begin(), '_');
    return name;
}

/// What the game trusts of the server: the certificate's own bytes, so that the folder follows the file wherever the
/// two are copied together; its path where it cannot be read, as the game then reaches no server.
std::string certificateOf(const QVN::Deployment& joined)
{
    if (joined.ca_file.empty())
        return "";
    std::ifstream file(joined.ca_file, std::ios::binary);
    std::ostringstream bytes;
    if (file && bytes << file.rdbuf())
        return "certificate " + bytes.str();
    return "path " + joined.ca_file;
}

std::string folderNameOf(const QVN::Deployment& joined)
{
    // Each part is its length and its bytes, so that no two sets of parts read as one.
    std::string identity;
    for (const std::string& part : {joined.api_protocol, joined.api_host, certificateOf(joined)})
        identity += std::to_string(part.size()) + ':' + part;
    const std::string digest = QVN::Helper::CryptoHelper::SHA256(identity).substr(0, DigestPart);
    return plainLettersOf(joined.api_host, ReadablePart) + '_' + digest;
}

/// Whether an earlier version's name of the server's folder stood for its address alone: one that plain letters give
/// unchanged, but for the port's colon. Another address that gave the same name might be a stranger's.
bool earlierNameWasWhole(const std::string& address)
{
    const size_t colon = address.rfind(':');
    if (address.empty() || address.size() > EarlierLongestName || address.front() == '.' || address.find(':') != colon)
        return false;
    const std::string host = address.substr(0, colon);
    const auto plain = [](unsigned char byte) {
        return std::islower(byte) || std::isdigit(byte) || byte == '.' || byte == '-';
    };
    const auto digits = [](unsigned char byte) { return std::isdigit(byte) != 0; };
    return !host.empty() && std::ranges::all_of(host, plain) &&
           (colon == std::string::npos ||
            (colon + 1 < address.size() && std::all_of(address.begin() + colon + 1, address.end(), digits)));
}

/// Holds the folder's lock, which goes with its process, so that a game that was killed leaves the folder free.
int hold(const std::string& folder)
{
    const int lock = ::open((folder + "game.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        throw std::runtime_error("cannot write to the save folder " + folder);
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lock);
        throw std::runtime_error(folder + (error == EWOULDBLOCK
                                               ? ": another game is using it"
                                               : std::string(": cannot be locked: ") + strerror(error)));
    }
    return lock;
}

/// Holds `folder` while `move` runs, so that nothing is moved from under a game that plays in it.
void whileHeld(const std::string& folder, const std::function<std::error_code()>& move)
{
    const int lock = hold(folder);
    const std::error_code error = move();
    ::close(lock);
    if (error)
        throw std::runtime_error("cannot move the save in " + folder + ": " + error.message());
}

/// A player who joined this server before its folder had the new name keeps the hunter made there: an earlier
/// version kept a joined server's save in a folder named for its address alone, or, with --data, in the given folder
/// itself. Either is taken over while the new folder does not exist yet.
void takeOverTheEarlierSave(const std::string& base, const QVN::Deployment& joined, const std::string& folder)
{
    std::error_code ignored;
    if (fs::exists(folder, ignored))
        return;
    const std::string earlier = base + "servers/" + plainLettersOf(joined.api_host, EarlierLongestName) + '/';
    if (earlierNameWasWhole(joined.api_host) && fs::is_directory(earlier, ignored)) {
        return whileHeld(earlier, [&] {
            std::error_code error;
            fs::rename(fs::path(earlier).parent_path(), fs::path(folder).parent_path(), error);
            return error;
        });
    }
    // A folder that has played alone holds its server's store beside the save, which is the local account's then.
    // The entries are moved into a draft first, so that a move cut short is taken up again rather than lost.
    const std::string draft = fs::path(folder).parent_path().string() + ".draft/";
    const bool begun = fs::is_directory(draft, ignored);
    if (!begun && (!fs::exists(base + SettingsFile, ignored) || fs::exists(base + LocalServerFolder, ignored)))
        return;
    whileHeld(base, [&] {
        std::error_code error;
        fs::create_directories(draft, error);
        for (const char* entry : SaveEntries) {
            if (!error && fs::exists(base + entry, ignored))
                fs::rename(base + entry, draft + entry, error);
        }
        if (!error)
            fs::rename(fs::path(draft).parent_path(), fs::path(folder).parent_path(), error);
        return error;
    });
}

} // namespace

std::string SaveFolder::choose(const std::string& given, const QVN::Deployment* joined)
{
    std::string base = given.empty() ? engine::FileSystem::defaultWritablePath() : fs::absolute(given).string();
    if (!base.ends_with('/'))
        base += '/';
    if (!joined)
        return base;
    const std::string folder = base + "servers/" + folderNameOf(*joined) + '/';
    takeOverTheEarlierSave(base, *joined, folder);
    return folder;
}

SaveFolder::SaveFolder(std::string path) : _path(std::move(path))
{
    std::error_code ignored;
    fs::create_directories(_path, ignored);
    if (access(_path.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("cannot write to the save folder " + _path);
    _hold = hold(_path);
}

SaveFolder::~SaveFolder()
{
    ::close(_hold);
}

} // namespace desktop
