// The archive operations of AssetDownloadManager.

#include "game/model/DeploymentSettings.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/SafePath.h"
#include "game/model/assets/ZipArchive.h"
#include "game/model/log/PersistLog.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/io/TaskPool.h"

#include <strings.h>

namespace QVN::Model::Assets {
namespace {

using Entries = std::vector<ZipArchive::Entry>;

// Returning `nullopt` lets a function with an optional result log and leave in one statement; the
// callers that return a bool ignore it.
std::nullopt_t logFailure(const char* step, const std::string& subject)
{
    logFatal(LogTags::AssetDownload, "%s:%s", step, subject.c_str());
    return std::nullopt;
}

std::optional<Entries> entriesOf(const ZipArchive& archive, const std::string& zipPath, const std::string& nameForLog)
{
    if (!archive.isOpen())
        return logFailure("unzOpen", zipPath);
    const auto count = archive.entryCount();
    // Tests whether there is a count, not whether it is above zero: an empty archive gives an
    // empty list, which `UnZip` counts as success.
    if (!count)
        return logFailure("unzGetGlobalInfo", nameForLog);
    Entries entries;
    for (size_t index = 0; index < *count; ++index) {
        const auto entry = archive.entry(index);
        if (!entry)
            return logFailure("unzGetCurrentFileInfo", nameForLog);
        entries.push_back(*entry);
    }
    return entries;
}

std::optional<ZipArchive::Entry> findEntry(const ZipArchive& archive, const std::string& zipPath,
                                           const std::string& name)
{
    // `value_or` returns a list of its own, which the loop keeps alive; a reference into the
    // temporary optional would dangle. An archive that cannot be listed looks like one without the
    // name, and of duplicate names the first wins.
    for (const ZipArchive::Entry& entry : entriesOf(archive, zipPath, zipPath).value_or(Entries())) {
        if (entry.name == name)
            return entry;
    }
    return std::nullopt;
}

bool readEntry(const ZipArchive& archive, const ZipArchive::Entry& entry, std::vector<char>& bytes)
{
    const bool read = archive.read(entry, bytes);
    if (!read)
        logFailure("unzReadCurrentFile", entry.name);
    return read;
}

/// Streams the entry to a draft that becomes the file only once the whole entry has been read and checked.
bool extract(const ZipArchive& archive, const ZipArchive::Entry& entry, const std::string& output)
{
    // A name that ends in a slash stands for a folder and has no bytes to read.
    if (output.ends_with('/'))
        return engine::FileSystem::createFolder(output);
    // The declared size is enough for this test, because `ZipArchive::read` stops with a failure
    // as soon as an entry yields more than it declared.
    if (entry.size > engine::FileSystem::roomFor(output)) {
        logFailure("unzNoRoom", entry.name + " (" + std::to_string(entry.size) + " bytes)");
        return false;
    }
    bool read = false;
    // `read` keeps the archive's result apart from the writer's. If it is true and the write still
    // failed, the entry came out whole and the trouble lies with the output, so the log names that
    // file instead of the entry.
    const bool written = engine::FileSystem::writeFrom(
        output, [&](const engine::FileSystem::Sink& put) { return read = archive.read(entry, put); });
    if (!written)
        logFailure(read ? "unzWrite" : "unzReadCurrentFile", read ? output : entry.name);
    return written;
}

} // namespace

std::string AssetDownloadManager::getFileName(const std::string& path)
{
    // "a/b.png" gives "b.png". Without a slash `rfind` returns `npos`, which plus 1 wraps to 0, so
    // the whole name is kept. A folder path comes back unchanged.
    return path.ends_with('/') ? path : path.substr(path.rfind('/') + 1);
}

bool AssetDownloadManager::IsZipExtension(const std::string& path)
{
    constexpr std::string_view Extension = ".zip";
    // The size test comes first, since a shorter path would make the index wrap below zero. Case
    // does not matter, so "A.ZIP" passes, but a bare ".zip" does not.
    return path.size() > Extension.size() && strcasecmp(&path[path.size() - Extension.size()], Extension.data()) == 0;
}

bool AssetDownloadManager::UnZip(const std::string& zipPath, const std::string& folder)
{
    // Not logged, since `installAsset` sends plain files through here too and reads false for them
    // as "left as it is".
    if (!IsZipExtension(zipPath))
        return false;
    const ZipArchive archive(zipPath, GetAssetZipPassword());
    const auto entries = entriesOf(archive, zipPath, getFileName(zipPath));
    if (!entries)
        return false;
    // A pass of its own over the whole list, before the first write: were it merged with the
    // extraction, a bad last entry would be found only after the others had been written.
    for (const ZipArchive::Entry& entry : *entries) {
        if (!staysInsideFolder(entry.name)) {
            logFailure("unzUnsafeName", entry.name);
            return false;
        }
        if (!entry.readable) {
            logFailure("unzUnsupportedMethod", entry.name);
            return false;
        }
    }
    const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
    // Goes in archive order and stops at the first entry that fails.
    return std::ranges::all_of(*entries,
                               [&](const auto& entry) { return extract(archive, entry, prefix + entry.name); });
}

void AssetDownloadManager::AsyncUnZip(const std::string& zipPath, const std::string& folder,
                                      std::function<void(bool)> finished)
{
    // Shared by the two closures: the task on the Io queue sets the result, and the closing step
    // reads it after this function has long returned. The paths are captured by value for the same
    // reason.
    const auto ok = std::make_shared<bool>(false);
    engine::tasks().enqueue(
        engine::TaskPool::Queue::Io, [=] { *ok = UnZip(zipPath, folder); },
        [ok, finished = std::move(finished)] {
            if (finished)
                finished(*ok);
        });
}

bool AssetDownloadManager::ExistsInZip(const std::string& zipPath, const std::string& name)
{
    return findEntry(ZipArchive(zipPath, GetAssetZipPassword()), zipPath, name).has_value();
}

bool AssetDownloadManager::ExtractionZipAtFilePath(const std::string& zipPath, const std::string& name,
                                                   std::vector<char>& bytes)
{
    const ZipArchive archive(zipPath, GetAssetZipPassword());
    const auto entry = findEntry(archive, zipPath, name);
    // A name that is not found leaves `bytes` untouched, while a failed read leaves it empty.
    return entry && readEntry(archive, *entry, bytes);
}

} // namespace QVN::Model::Assets
