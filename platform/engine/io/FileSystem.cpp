/*
 * Finds files by probing the disk at each lookup, and reads, maps, writes and removes them. The
 * search paths, the root and the writable folder share one reader-writer lock: lookups hold it
 * shared, changes hold it alone, and the static operations on full paths do without it. A write
 * fills a draft beside its target and renames it over the target, so a reader meets either the old
 * file or the new one, whole. The draft's name carries its process number, by which a later run
 * recognises what a dead process left. Disk errors travel as codes to `succeeded`, which logs them
 * and makes them a bool.
 */
#include "platform/engine/io/FileSystem.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/ProcessReset.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view PackagedPrefix = "assets/";
constexpr std::string_view DraftEnd = ".tmp";

/// The process that wrote a draft, whose name is "FILE.PROCESS-SERIAL.tmp".
std::optional<pid_t> writerOfDraft(std::string_view name)
{
    // "save.dat.4711-3.tmp" loses its ending; the last dash and the last dot before it then frame
    // the process, 4711, and the serial, 3. A name of another shape gives nothing, so its file is
    // not taken for a draft.
    if (!name.ends_with(DraftEnd))
        return std::nullopt;
    name.remove_suffix(DraftEnd.size());
    const size_t dash = name.rfind('-'), dot = name.rfind('.', dash);
    // The last two tests refuse an empty serial and an empty process number, which `isNumber`
    // would let through, since `all_of` is true of nothing.
    if (dash == name.npos || dot == name.npos || dash + 1 == name.size() || dot + 1 == dash)
        return std::nullopt;
    const auto isNumber = [](std::string_view digits) { return std::ranges::all_of(digits, ::isdigit); };
    const std::string_view process = name.substr(dot + 1, dash - dot - 1);
    if (!isNumber(process) || !isNumber(name.substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::strtol(std::string(process).c_str(), nullptr, 10));
}

bool hasEnded(pid_t process)
{
    // Signal 0 only asks whether the process exists. A refusal for lack of permission means that
    // it does, so ESRCH alone counts as ended. If the number has since gone to a new process, the
    // draft is merely kept longer.
    return process != ::getpid() && ::kill(process, 0) != 0 && errno == ESRCH;
}

class Descriptor {
public:
    explicit Descriptor(int number) : _number(number) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() { close(); }

    int number() const { return _number; }
    bool isOpen() const { return _number >= 0; }
    // The number is given up before the call, so the destructor does not close it a second time
    // after an explicit close.
    bool close() { return isOpen() && ::close(std::exchange(_number, -1)) == 0; }

private:
    int _number;
};

// An empty path stays empty rather than becoming "/", which would turn a relative search path into
// the disk's root.
std::string asFolder(std::string_view path)
{
    std::string folder(path);
    if (!folder.empty() && !folder.ends_with('/'))
        folder += '/';
    return folder;
}

std::string absoluteFolder(std::string_view path)
{
    std::error_code error;
    return asFolder(fs::absolute(path, error).string());
}

bool isFile(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

bool succeeded(std::error_code error, const char* action, const std::string& path)
{
    if (error)
        logError(format("cannot %s %s: %s", action, path.c_str(), error.message().c_str()));
    return !error;
}

std::error_code readAll(const std::string& path, std::string& bytes)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status;
    if (!file.isOpen() || ::fstat(file.number(), &status) != 0)
        return lastError();
    // The size is only a first guess. A read may bring fewer bytes than asked, so the loop goes
    // on; a count of 0 means that the file has shrunk, and cutting the buffer to `done` also ends
    // the loop.
    bytes.resize(status.st_size);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(file.number(), bytes.data() + done, bytes.size() - done);
        if (count > 0)
            done += count;
        else if (count == 0)
            bytes.resize(done);
        else if (errno != EINTR)
            return lastError();
    }
    return {};
}

/// Writes the pieces that `fill` gives to a new file. The first failure, of the disk or of `fill`, ends it.
std::error_code writeAll(const std::string& path, const std::function<bool(const FileSystem::Sink&)>& fill,
                         FileSystem::Durability durability)
{
    const bool isPrivate = durability == FileSystem::Durability::Private;
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, isPrivate ? 0600 : 0666));
    if (!file.isOpen())
        return lastError();
    std::error_code error;
    const FileSystem::Sink put = [&](std::string_view bytes) {
        while (!error && !bytes.empty()) {
            const ssize_t count = ::write(file.number(), bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(count);
            else if (errno != EINTR)
                error = lastError();
        }
        return !error;
    };
    // A `fill` that gives up without a disk error still needs a code of its own, or the unfinished
    // draft would replace the file.
    if (!fill(put) && !error)
        error = std::make_error_code(std::errc::operation_canceled);
    // Private bytes are forced to the disk here, before the caller's rename can put them in the
    // old file's place. The close is checked too, because some file systems report a failed write
    // only then.
    if (!error && ((isPrivate && ::fdatasync(file.number()) != 0) || !file.close()))
        error = lastError();
    return error;
}

} // namespace

FileSystem::FileSystem() : _writablePath(defaultWritablePath()), _root(packageFolder()) {}

void FileSystem::forgetTheGame()
{
    const std::unique_lock lock(_mutex);
    _writablePath = defaultWritablePath();
    _root = packageFolder();
    _searchPaths.clear();
}

std::string FileSystem::executableFolder()
{
    std::error_code error;
    return asFolder(fs::read_symlink("/proc/self/exe", error).parent_path().string());
}

std::string FileSystem::contentFolder()
{
    return (fs::path(executableFolder()) / "../content/").lexically_normal();
}

std::string FileSystem::packageFolder()
{
    // Never destroyed: a worker may still look a file up while the process exits.
    static const auto* folder = new std::string(contentFolder() + "package/");
    return *folder;
}

std::string FileSystem::defaultWritablePath()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return absoluteFolder(data) + "vezu/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return absoluteFolder(home) + ".local/share/vezu/";
    return executableFolder() + "data/";
}

std::string FileSystem::writablePath() const
{
    const std::shared_lock lock(_mutex);
    return _writablePath;
}

void FileSystem::setWritablePath(std::string_view folder)
{
    const std::unique_lock lock(_mutex);
    _writablePath = absoluteFolder(folder);
}

void FileSystem::setRoot(std::string_view folder)
{
    const std::unique_lock lock(_mutex);
    _root = absoluteFolder(folder);
}

void FileSystem::addSearchPath(std::string_view folder)
{
    const std::unique_lock lock(_mutex);
    std::string path = asFolder(folder);
    // Compared after the slash is added, so "dlc" and "dlc/" are one folder. A repeated folder
    // keeps its first place in the order.
    if (std::ranges::find(_searchPaths, path) == _searchPaths.end())
        _searchPaths.push_back(std::move(path));
}

// Reads `_root`, so the caller holds the lock. With the root "/data/", "ui/" becomes "/data/ui/",
// while "assets/ui/" is put behind the package folder whatever the root is.
std::string FileSystem::folderOf(const std::string& searchPath) const
{
    if (searchPath.starts_with('/'))
        return searchPath;
    return (searchPath.starts_with(PackagedPrefix) ? packageFolder() : _root) + searchPath;
}

// The first search path that holds the file wins, and the package comes last. The root is searched
// only where a search path leads there. The lock is held through the probes, so the list cannot
// change under the loop.
std::string FileSystem::resolve(std::string_view name) const
{
    const std::string file(name);
    if (file.starts_with('/'))
        return isFile(file) ? file : "";
    const std::shared_lock lock(_mutex);
    for (const std::string& searchPath : _searchPaths) {
        if (std::string path = folderOf(searchPath) + file; isFile(path))
            return path;
    }
    const std::string packaged = packageFolder() + file;
    return isFile(packaged) ? packaged : "";
}

std::optional<std::string> FileSystem::read(std::string_view name) const
{
    const std::string path = resolve(name);
    std::string bytes;
    // A name that is not found returns without a log line; only a file that was found and then
    // could not be read is logged.
    if (path.empty() || !succeeded(readAll(path, bytes), "read", path))
        return std::nullopt;
    return bytes;
}

MappedFile::~MappedFile()
{
    if (_size > 0)
        ::munmap(const_cast<void*>(_start), _size);
}

std::shared_ptr<const MappedFile> FileSystem::map(std::string_view name) const
{
    const std::string path = resolve(name);
    if (path.empty())
        return nullptr;
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status;
    if (!file.isOpen() || ::fstat(file.number(), &status) != 0) {
        // Called for its log line alone. The error is taken before `file` closes, which could
        // overwrite errno.
        succeeded(lastError(), "read", path);
        return nullptr;
    }
    const size_t size = status.st_size;
    // mmap refuses a length of 0, so an empty file gets no mapping, and the destructor then has
    // none to undo.
    if (size == 0)
        return std::make_shared<MappedFile>(nullptr, 0);
    // The mapping outlasts the descriptor, which closes on return. As `writeFrom` replaces a file
    // by renaming, an existing mapping goes on showing the old bytes.
    void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.number(), 0);
    if (start == MAP_FAILED) {
        succeeded(lastError(), "read", path);
        return nullptr;
    }
    return std::make_shared<MappedFile>(start, size);
}

bool FileSystem::write(const std::string& path, std::string_view bytes, Durability durability)
{
    return writeFrom(
        path, [bytes](const Sink& put) { return put(bytes); }, durability);
}

bool FileSystem::writeFrom(const std::string& path, const std::function<bool(const Sink&)>& fill, Durability durability)
{
    // The folders that this write makes, deepest first, go again if it fails, unless something else has filled them.
    std::vector<fs::path> made;
    std::error_code error;
    // For "/d/a/b/file" with only "/d" present, this collects "/d/a/b" and then "/d/a". Creating
    // the first of them creates its parents as well.
    for (fs::path folder = fs::path(path).parent_path(); !folder.empty() && !fs::exists(folder, error);
         folder = folder.parent_path())
        made.push_back(folder);
    if (!made.empty() && !createFolder(made.front()))
        return false;
    // The serial keeps apart the drafts that several threads write for one file, as the process
    // number does for several processes.
    static std::atomic<unsigned> serial = 0;
    const std::string draft = format("%s.%d-%u.tmp", path.c_str(), ::getpid(), ++serial);
    error = writeAll(draft, fill, durability);
    if (!error)
        fs::rename(draft, path, error);
    if (error) {
        ::unlink(draft.c_str());
        // `fs::remove` deletes a folder only if it is empty, and its own failure must not replace
        // the error that is reported below.
        std::error_code ignored;
        for (const fs::path& folder : made)
            fs::remove(folder, ignored);
    }
    return succeeded(error, "write", path);
}

uint64_t FileSystem::roomFor(const std::string& path)
{
    // The file's folder may be made only when it is written.
    fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    // Climbs to the nearest folder that exists, since a missing one has no disk to ask about. "/"
    // is its own parent, so `has_relative_path` stops the climb there; a relative path may climb
    // to nothing, which stands for the current folder.
    while (!folder.empty() && !fs::is_directory(folder, error) && folder.has_relative_path())
        folder = folder.parent_path();
    const fs::space_info space = fs::space(folder.empty() ? fs::path(".") : folder, error);
    uint64_t room = error ? 0 : space.available;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        room = std::min<uint64_t>(room, limit.rlim_cur);
    return room;
}

int FileSystem::removeStaleDrafts(const std::string& folder)
{
    if (!isFolder(folder))
        return 0;
    std::error_code error;
    // Drafts are collected first and removed after the walk, so the iterator never crosses a
    // folder that is being changed. If the walk breaks off, those found so far are still removed.
    std::vector<fs::path> stale;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && entry != end; entry.increment(error)) {
        const auto writer = writerOfDraft(entry->path().filename().string());
        if (writer && hasEnded(*writer) && entry->is_regular_file(error))
            stale.push_back(entry->path());
    }
    succeeded(error, "list", folder);
    return static_cast<int>(std::ranges::count_if(stale, [](const fs::path& draft) { return remove(draft); }));
}

bool FileSystem::createFolder(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    return succeeded(error, "create", path);
}

bool FileSystem::remove(const std::string& path)
{
    std::error_code error;
    fs::remove_all(path, error);
    return succeeded(error, "remove", path);
}

bool FileSystem::emptyFolder(const std::string& path)
{
    if (!isFolder(path))
        return true;
    std::error_code error;
    std::vector<std::string> entries;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(entry->path());
    bool emptied = succeeded(error, "list", path);
    // `&=` rather than `&&`, so the remaining entries are still removed after one has failed.
    for (const std::string& entry : entries)
        emptied &= remove(entry);
    return emptied;
}

bool FileSystem::isFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

FileSystem& files()
{
    static auto& instance = ProcessReset::add(*new FileSystem);
    return instance;
}

} // namespace engine
