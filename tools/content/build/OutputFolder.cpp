/*
 * Keeps made files in step with a ledger, so that a job runs only if its recipe, the builder or a
 * file's presence has changed. The constructor takes the folder's lock and loads the ledger;
 * update claims a job's paths, makes the files if need be, and stores them. Jobs do this on
 * several threads, with _mutex guarding the shared maps and sets but not the making or writing.
 * finish and abandon save the ledger without that mutex, so all jobs must have ended by then.
 */
#include "tools/content/build/OutputFolder.h"

#include "tools/content/build/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace content {
namespace fs = std::filesystem;
namespace {

constexpr const char* LedgerName = ".ledger";
/// Exists while files and ledger may disagree, so that a killed build is not trusted.
constexpr const char* UnsavedName = ".unsaved";

// SOURCE_DATE_EPOCH is the common convention for giving repeatable builds a fixed time.
int64_t now()
{
    const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
    return fixed ? std::atoll(fixed) : std::time(nullptr);
}

} // namespace

OutputFolder::OutputFolder(fs::path folder, std::string builder)
    : _folder(std::move(folder)), _builder(std::move(builder))
{
    fs::create_directories(_folder);
    // The lock is on the folder itself and goes when the process ends, however it ends. The ledger
    // may be read only once it is held.
    _lock = open(_folder.c_str(), O_RDONLY | O_CLOEXEC);
    flock(_lock, LOCK_EX);

    std::ifstream ledger(_folder / LedgerName);
    ledger >> _stamp;
    const bool isTrusted = !fs::exists(_folder / UnsavedName);
    Entry entry;
    // The path comes last and is read to the line's end, so it may contain spaces.
    for (std::string path; std::getline(ledger >> entry.recipe >> entry.md5 >> entry.changedAt >> std::ws, path);)
        _entries[path] = isTrusted ? entry : Entry{"-", "-", entry.changedAt};
    if (!isTrusted)
        _stamp.clear();
}

OutputFolder::~OutputFolder()
{
    close(_lock);
}

bool OutputFolder::isFinished(const std::string& stamp) const
{
    return stamp == _stamp &&
           std::ranges::all_of(_entries, [&](auto& entry) { return fs::exists(_folder / entry.first); });
}

void OutputFolder::update(const std::vector<std::string>& paths, const std::string& recipe,
                          const std::function<std::vector<std::string>()>& make)
{
    // With the builder in the hash, a new builder outdates every entry without touching the
    // ledger.
    const std::string hash = md5(_builder + md5(recipe));
    if (claim(paths, hash))
        return;
    const std::vector<std::string> files = make();
    if (files.size() != paths.size())
        throw std::logic_error("the job made another number of files than it announced");
    for (size_t index = 0; index < paths.size(); ++index)
        store(paths[index], hash, files[index]);
}

void OutputFolder::put(const std::string& path, const std::string& bytes)
{
    // The bytes serve as their own recipe.
    update({path}, bytes, [&] { return std::vector{bytes}; });
}

/// Marks the paths as wanted, and tells whether they are up to date.
bool OutputFolder::claim(const std::vector<std::string>& paths, const std::string& recipe)
{
    const std::lock_guard lock(_mutex);
    // Files that are up to date must be marked too, or finish would remove them.
    _wanted.insert(paths.begin(), paths.end());
    return std::ranges::all_of(paths, [&](const std::string& path) {
        const auto entry = _entries.find(path);
        return entry != _entries.end() && entry->second.recipe == recipe && fs::exists(_folder / path);
    });
}

void OutputFolder::store(const std::string& path, const std::string& recipe, const std::string& bytes)
{
    // entry locks _mutex itself, so it must not be called while the lock is held.
    const Entry before = entry(path);
    const std::string sum = md5(bytes);
    const bool isChanged = sum != before.md5;
    if (isChanged || !fs::exists(_folder / path)) {
        {
            const std::lock_guard lock(_mutex);
            // Done under the lock, so that no thread changes a file before the mark exists.
            if (_written.empty())
                writeFile(_folder / UnsavedName, "");
            _written.insert(path);
        }
        writeFile(_folder / path, bytes);
    }
    const std::lock_guard lock(_mutex);
    // Same bytes keep their time, even from a new recipe. Changed bytes always get a later one:
    // after 1700000000, a clock fixed at 1600000000 gives 1700000001.
    _entries[path] = {recipe, sum, isChanged ? std::max(now(), before.changedAt + 1) : before.changedAt};
}

OutputFolder::Entry OutputFolder::entry(const std::string& path) const
{
    const std::lock_guard lock(_mutex);
    const auto found = _entries.find(path);
    return found == _entries.end() ? Entry() : found->second;
}

std::string OutputFolder::read(const std::string& path) const
{
    return readFile(_folder / path);
}

void OutputFolder::finish(const std::string& stamp)
{
    std::erase_if(_entries, [&](const auto& entry) {
        if (_wanted.contains(entry.first))
            return false;
        fs::remove(_folder / entry.first);
        return true;
    });
    save(stamp);
}

void OutputFolder::save(const std::string& stamp) const
{
    std::ostringstream ledger;
    ledger << stamp << '\n';
    for (const auto& [path, entry] : _entries)
        ledger << entry.recipe << ' ' << entry.md5 << ' ' << entry.changedAt << ' ' << path << '\n';
    // The ledger goes first. A build killed between the two steps leaves the mark, which costs
    // only a rebuild.
    writeFile(_folder / LedgerName, ledger.str());
    fs::remove(_folder / UnsavedName);
}

} // namespace content
