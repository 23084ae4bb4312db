#include "server/api/LogWrites.h"

#include <cstring>
#include <new>
#include <sqlite3.h>
#include <vector>

namespace server::api {

namespace {

// The form of the log's frames: a head of 24 bytes, of which the 4 from the fifth are the size of the store after a
// commit and 0 in any frame but a commit's last, and then the page.
constexpr int FrameHead = 24;
// SQLite's own file system writes less than 128 KB in one call.
constexpr size_t MostGathered = 64 << 10;

/// A file of the store as SQLite opens it, the system's own file following it.
struct alignas(8) File {
    sqlite3_file base;
    sqlite3_file* real;
    /// Of the log alone: the writes gathered since the last that the file was handed, from `at`.
    std::vector<char>* gathered;
    sqlite3_int64 at;
    /// The last gathered was a frame's head, whose page comes next; and that head's frame ends a commit.
    bool headLast;
    bool headCommits;
};

// The system's own that holds the store for this process alone, as a file lock already keeps a second server out of
// the folder: the log's index lies in this process's memory and its locks are taken within it, where every read and
// change took and let go of one with two calls to the system. Any other process is kept out of the store meanwhile.
sqlite3_vfs* os()
{
    static sqlite3_vfs* const found = [] {
        sqlite3_vfs* alone = sqlite3_vfs_find("unix-excl");
        return alone ? alone : sqlite3_vfs_find(nullptr);
    }();
    return found;
}

File& own(sqlite3_file* file)
{
    return *reinterpret_cast<File*>(file);
}

const sqlite3_io_methods& real(sqlite3_file* file)
{
    return *own(file).real->pMethods;
}

int handOver(File& file)
{
    if (!file.gathered || file.gathered->empty())
        return SQLITE_OK;
    const int written =
        file.real->pMethods->xWrite(file.real, file.gathered->data(), int(file.gathered->size()), file.at);
    file.gathered->clear();
    file.headLast = false;
    return written;
}

int closeFile(sqlite3_file* file)
{
    File& self = own(file);
    const int handed = handOver(self);
    const int closed = real(file).xClose(self.real);
    delete self.gathered;
    self.gathered = nullptr;
    return handed != SQLITE_OK ? handed : closed;
}

int readFile(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset)
{
    if (const int handed = handOver(own(file)); handed != SQLITE_OK)
        return handed;
    return real(file).xRead(own(file).real, into, amount, offset);
}

// A frame comes as two writes, its head and then its page: both are gathered, and handed to the file with the rest of
// their commit once its last page comes, before SQLite tells any reader of the commit. Any other writeFile, such as the
// log's own head or a page written again in its place, goes to the file at once, after what was gathered.
int writeFile(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset)
{
    File& self = own(file);
    if (!self.gathered)
        return real(file).xWrite(self.real, bytes, amount, offset);
    const bool follows = !self.gathered->empty() && offset == self.at + sqlite3_int64(self.gathered->size());
    const bool head = amount == FrameHead && !self.headLast;
    if (head || (self.headLast && follows)) {
        if (!follows || self.gathered->size() + size_t(amount) > MostGathered) {
            if (const int handed = handOver(self); handed != SQLITE_OK)
                return handed;
            self.at = offset;
        }
        const auto* from = static_cast<const char*>(bytes);
        self.gathered->insert(self.gathered->end(), from, from + amount);
        if (head) {
            self.headLast = true;
            self.headCommits = std::memcmp(from + 4, "\0\0\0\0", 4) != 0;
            return SQLITE_OK;
        }
        self.headLast = false;
        return self.headCommits ? handOver(self) : SQLITE_OK;
    }
    if (const int handed = handOver(self); handed != SQLITE_OK)
        return handed;
    return real(file).xWrite(self.real, bytes, amount, offset);
}

int truncateFile(sqlite3_file* file, sqlite3_int64 size)
{
    if (const int handed = handOver(own(file)); handed != SQLITE_OK)
        return handed;
    return real(file).xTruncate(own(file).real, size);
}

int syncFile(sqlite3_file* file, int flags)
{
    if (const int handed = handOver(own(file)); handed != SQLITE_OK)
        return handed;
    return real(file).xSync(own(file).real, flags);
}

int sizeOfFile(sqlite3_file* file, sqlite3_int64* size)
{
    if (const int handed = handOver(own(file)); handed != SQLITE_OK)
        return handed;
    return real(file).xFileSize(own(file).real, size);
}

int lockFile(sqlite3_file* file, int level)
{
    return real(file).xLock(own(file).real, level);
}

int unlockFile(sqlite3_file* file, int level)
{
    return real(file).xUnlock(own(file).real, level);
}

int checkReserved(sqlite3_file* file, int* out)
{
    return real(file).xCheckReservedLock(own(file).real, out);
}

int controlFile(sqlite3_file* file, int operation, void* argument)
{
    if (const int handed = handOver(own(file)); handed != SQLITE_OK)
        return handed;
    return real(file).xFileControl(own(file).real, operation, argument);
}

int sectorSizeOf(sqlite3_file* file)
{
    return real(file).xSectorSize(own(file).real);
}

int characteristicsOf(sqlite3_file* file)
{
    return real(file).xDeviceCharacteristics(own(file).real);
}

int mapShared(sqlite3_file* file, int region, int size, int extend, void volatile** at)
{
    return real(file).xShmMap(own(file).real, region, size, extend, at);
}

int lockShared(sqlite3_file* file, int offset, int n, int flags)
{
    return real(file).xShmLock(own(file).real, offset, n, flags);
}

void barrierShared(sqlite3_file* file)
{
    real(file).xShmBarrier(own(file).real);
}

int unmapShared(sqlite3_file* file, int deleting)
{
    return real(file).xShmUnmap(own(file).real, deleting);
}

int fetchPage(sqlite3_file* file, sqlite3_int64 offset, int amount, void** at)
{
    return real(file).xFetch(own(file).real, offset, amount, at);
}

int unfetchPage(sqlite3_file* file, sqlite3_int64 offset, void* at)
{
    return real(file).xUnfetch(own(file).real, offset, at);
}

constexpr sqlite3_io_methods Methods{
    3,          closeFile,     readFile,      writeFile,   truncateFile, syncFile,          sizeOfFile,
    lockFile,   unlockFile,    checkReserved, controlFile, sectorSizeOf, characteristicsOf, mapShared,
    lockShared, barrierShared, unmapShared,   fetchPage,   unfetchPage,
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    File& self = own(file);
    self = File{};
    self.real = reinterpret_cast<sqlite3_file*>(&self + 1);
    const int opened = os()->xOpen(os(), name, self.real, flags, outFlags);
    if (!self.real->pMethods)
        return opened != SQLITE_OK ? opened : SQLITE_CANTOPEN;
    // Only a file of the system's own methods, of every version that the store uses, is wrapped.
    self.base.pMethods = &Methods;
    if (opened != SQLITE_OK)
        return opened;
    if (self.real->pMethods->iVersion < 3) {
        closeFile(file);
        self.base.pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    if (flags & SQLITE_OPEN_WAL) {
        self.gathered = new (std::nothrow) std::vector<char>();
        if (!self.gathered) {
            closeFile(file);
            self.base.pMethods = nullptr;
            return SQLITE_NOMEM;
        }
    }
    return SQLITE_OK;
}

int eraseFile(sqlite3_vfs*, const char* name, int syncDirectory)
{
    return os()->xDelete(os(), name, syncDirectory);
}

int accessFile(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return os()->xAccess(os(), name, flags, out);
}

int fullPathOf(sqlite3_vfs*, const char* name, int size, char* out)
{
    return os()->xFullPathname(os(), name, size, out);
}

void* openLibrary(sqlite3_vfs*, const char* name)
{
    return os()->xDlOpen(os(), name);
}

void libraryError(sqlite3_vfs*, int size, char* out)
{
    os()->xDlError(os(), size, out);
}

void (*symbolOf(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return os()->xDlSym(os(), library, symbol);
}

void closeLibrary(sqlite3_vfs*, void* library)
{
    os()->xDlClose(os(), library);
}

int randomBytes(sqlite3_vfs*, int size, char* out)
{
    return os()->xRandomness(os(), size, out);
}

int sleepFor(sqlite3_vfs*, int microseconds)
{
    return os()->xSleep(os(), microseconds);
}

int timeNow(sqlite3_vfs*, double* now)
{
    return os()->xCurrentTime(os(), now);
}

int lastErrorOf(sqlite3_vfs*, int size, char* out)
{
    return os()->xGetLastError(os(), size, out);
}

int timeNowInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return os()->xCurrentTimeInt64(os(), now);
}

} // namespace

const char* gatheringLog()
{
    static sqlite3_vfs vfs{
        .iVersion = 2,
        .szOsFile = int(sizeof(File)) + os()->szOsFile,
        .mxPathname = os()->mxPathname,
        .zName = "vezu-gathering-log",
        .xOpen = openFile,
        .xDelete = eraseFile,
        .xAccess = accessFile,
        .xFullPathname = fullPathOf,
        .xDlOpen = openLibrary,
        .xDlError = libraryError,
        .xDlSym = symbolOf,
        .xDlClose = closeLibrary,
        .xRandomness = randomBytes,
        .xSleep = sleepFor,
        .xCurrentTime = timeNow,
        .xGetLastError = lastErrorOf,
        .xCurrentTimeInt64 = timeNowInt64,
    };
    static const int registered = sqlite3_vfs_register(&vfs, 0);
    return registered == SQLITE_OK ? vfs.zName : nullptr;
}

} // namespace server::api
