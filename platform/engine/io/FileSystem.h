// Finds, reads and writes files. Nothing else in the engine touches the disk, and everything here is thread-safe.
//
// A name is looked up in the search paths in order, then in the package. Lookups are never cached, so a file that has
// just been downloaded shadows its packaged version at once. Folder paths that this class returns end in "/".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A file's bytes mapped rather than read, for a large file that is read here and there for long: its pages come
/// from the system's cache as they are touched, and they count as the file's rather than the program's.
class MappedFile {
public:
    MappedFile(const void* start, size_t size) : _start(start), _size(size) {}
    MappedFile(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view bytes() const { return {static_cast<const char*>(_start), _size}; }

private:
    const void* _start;
    size_t _size;
};

class FileSystem {
public:
    FileSystem();

    /// The folder of the running program.
    static std::string executableFolder();
    /// The built content beside the program's folder, and the read-only part of it that ships with the game.
    static std::string contentFolder();
    static std::string packageFolder();
    /// "$XDG_DATA_HOME/vezu/", as the environment names it now.
    static std::string defaultWritablePath();

    /// Where saves go; the default unless set. It is created when something is written there.
    std::string writablePath() const;
    void setWritablePath(std::string_view folder);

    /// The folder that relative search paths are taken from; the package unless set.
    void setRoot(std::string_view folder);
    /// Appends a folder: absolute, packaged (it begins with "assets/") or relative to the root ("" is the root itself).
    void addSearchPath(std::string_view folder);

    /// The full path of the regular file `name`, or empty. An absolute name is not searched for.
    std::string resolve(std::string_view name) const;
    bool exists(std::string_view name) const { return !resolve(name).empty(); }
    std::optional<std::string> read(std::string_view name) const;
    /// Null, as `read` fails.
    std::shared_ptr<const MappedFile> map(std::string_view name) const;

    // These take full paths, log what went wrong and return whether they succeeded.

    enum class Durability {
        Cache,  ///< Can be fetched again, so it need not survive a power cut.
        Private ///< On the disk before `write` returns, and readable by its owner only.
    };
    /// Creates missing folders and replaces the file atomically: after a failure the old content is still there.
    static bool write(const std::string& path, std::string_view bytes, Durability durability = Durability::Cache);
    /// Takes one piece of the bytes; false when it could not be written.
    using Sink = std::function<bool(std::string_view piece)>;
    /// As `write`, with bytes that `fill` hands to its sink piece by piece; they replace the file only if `fill`
    /// returns true. A sink that failed once takes nothing more.
    static bool writeFrom(const std::string& path, const std::function<bool(const Sink&)>& fill,
                          Durability durability = Durability::Cache);
    /// The most bytes that one file at `path` can take: what its disk has free, and what this process may write.
    static uint64_t roomFor(const std::string& path);
    static bool createFolder(const std::string& path);
    /// Removes a file, or a folder with all it holds. A missing one is no error.
    static bool remove(const std::string& path);
    /// Removes what a folder holds and keeps the folder.
    static bool emptyFolder(const std::string& path);
    static bool isFolder(const std::string& path);
    /// Removes the drafts that `write` left below `folder` in a process that has ended, as a kill in mid-write does.
    /// Those of a process that is still running are kept. Returns how many were removed.
    static int removeStaleDrafts(const std::string& folder);

    // For tests alone: what a process that plays several games in a row does between them.

    /// The writable folder, the root and the search paths that a new process starts with.
    void forgetTheGame();

private:
    std::string folderOf(const std::string& searchPath) const;

    mutable std::shared_mutex _mutex;
    std::string _writablePath;
    std::string _root;
    std::vector<std::string> _searchPaths;
};

FileSystem& files();

} // namespace engine
