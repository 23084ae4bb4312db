/*
 * Answers from a map in memory and writes each change through to an SQLite table, from which
 * `open` fills the map. The steps of `open` depend on their order: tables must exist before
 * statements on them can be prepared, and `close` must undo it all before a second `open`. Most
 * failures are only logged, and the map goes on serving the running game.
 */
#include "game/model/assets/DownloadedFileAssetRepository.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/log/PersistLog.h"
#include "game/model/storage/SchemaVersion.h"
#include "platform/engine/io/FileSystem.h"

namespace QVN::Model::Repository {
namespace {

constexpr LogTags Tag = LogTags::MasterModel;

} // namespace

DownloadedFileAssetRepository::DownloadedFileAssetRepository()
{
    open();
}

void DownloadedFileAssetRepository::Clear()
{
    close();
    open();
}

void DownloadedFileAssetRepository::close()
{
    _versions.clear();
    // Statements go before the database, since SQLite does not fully close a connection that still
    // has some. The map is emptied as well, or rows of the former file would mix with those of the
    // next.
    for (auto* statement : {&_selectVersion, &_insertVersion, &_insert})
        statement->finalize();
    _database.close();
}

void DownloadedFileAssetRepository::open()
{
    // Built at each opening, so `Clear` follows a data folder that has changed in the meantime.
    const std::string path = context().system.dataFolder + "downloaded_assets.data";
    if (_database.open(path) != Sqlite::Ok)
        return logFatal(Tag, "downloaded_assets.data failed open");
    // A download writes its row on the main thread. With a write-ahead log that needs no wait for the disk, which a
    // busy disk would make a stall of the frame, and a killed game still keeps every row; only a crash of the whole
    // system may lose the last few, which are then downloaded again.
    _database.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");

    if (!_database.execute(SchemaVersion::CreateQuery)) {
        logFatal(Tag, "Failed TableCreate2 %s : %s", path.c_str(), _database.errorMessage());
        // A damaged index would make every start download everything.
        if (_database.isDamaged() && engine::FileSystem::remove(path)) {
            close();
            return open();
        }
    }
    if (!_selectVersion.prepare(_database, SchemaVersion::SelectQuery))
        logFatal(Tag, "%s select where prepare error", path.c_str());
    if (!_insertVersion.prepare(_database, SchemaVersion::InsertQuery))
        logFatal(Tag, "%s insert prepare error", path.c_str());

    // Must be asked before `createTable`, after which the answer would always be yes.
    const bool existed = tableExists();
    createTable();
    if (existed)
        updateSchemaVersion();
    // Comes last, since on a new file the query could not be prepared before the table exists.
    readRows();
}

void DownloadedFileAssetRepository::readRows()
{
    Sqlite::Statement rows;
    if (!rows.prepare(_database, "SELECT path, download_at FROM assets")) {
        logFatal(Tag, "DownloadFileAssetRepository rows prepare error");
        return;
    }
    // If reading breaks off, the rows read so far stay, and the assets of the rest count as not
    // downloaded.
    const int result = rows.forEachRow(
        [this](const Sqlite::Statement& row) { _versions[row.text(0)] = static_cast<uint32_t>(row.integer(1)); });
    if (result != Sqlite::Done)
        logError(Tag, "DownloadedFileAssetRepository::readRows. %d", result);
}

bool DownloadedFileAssetRepository::tableExists()
{
    constexpr const char* Query = "SELECT name FROM sqlite_master WHERE type='table' AND name='assets';";
    Sqlite::Statement query;
    if (!query.prepare(_database, Query)) {
        logFatal(Tag, "%s select prepare error", Query);
        return false;
    }
    bool exists = false;
    const int result = query.forEachRow([&](const Sqlite::Statement&) { exists = true; });
    if (result != Sqlite::Done)
        logError(Tag, "DownloadedFileAssetRepository::TableExists. %d", result);
    // A query that broke off is no proof, so it counts as no table; `createTable` does no harm to
    // one that exists.
    return exists && result == Sqlite::Done;
}

void DownloadedFileAssetRepository::createTable()
{
    if (!_database.execute("CREATE TABLE IF NOT EXISTS assets (path TEXT PRIMARY KEY, download_at INTEGER DEFAULT 0);"))
        logFatal(Tag, "%s", _database.errorMessage());
    if (!_database.execute("CREATE INDEX IF NOT EXISTS index_path ON assets(path);"))
        logFatal(Tag, "Failed ExecQuery %s", _database.errorMessage());
    // `path` is the primary key, so a new version replaces the old row. `installAsset` relies on
    // this when it writes 0 and later the real version: one row remains.
    if (!_insert.prepare(_database, "INSERT OR REPLACE INTO assets (path, download_at) VALUES (:1, :2)"))
        logFatal(Tag, "DownloadFileAssetRepository insert prepare error");
}

void DownloadedFileAssetRepository::updateSchemaVersion()
{
    int64_t version = 0;
    // Without a row `version` stays 0; with several, the last one read counts.
    const int result = _selectVersion.forEachRow([&](const Sqlite::Statement& row) { version = row.integer(0); });
    if (result != Sqlite::Done)
        logError(Tag, "DownloadedFileAssetRepository::GetCurrentDBVersion. %d", result);
    // The insert runs only when the versions differ, and the log line only when that insert fails.
    if (version != GetDBVersion() && _insertVersion.bind(GetDBVersion()).run() != Sqlite::Done)
        logError(Tag, "DownloadedFileAssetRepository::SetCurrentDBVersion. Wait Loop Timeout");
}

uint32_t DownloadedFileAssetRepository::GetAssetTime(const std::string& path)
{
    const auto found = _versions.find(path);
    // A path stored with version 0 reads the same as an unknown one, which is how `installAsset`
    // marks a file that is not ready yet.
    return found == _versions.end() ? 0 : found->second;
}

void DownloadedFileAssetRepository::AddAssetData(const std::string& path, uint32_t version)
{
    // Memory first: if the write fails, this run still knows the version, and only the next start
    // falls back to what the file has.
    _versions[path] = version;
    if (_insert.bind(path, version).run() != Sqlite::Done)
        logError(Tag, "DownloadedFileAssetRepository::AddAssetData. Wait Loop Timeout");
}

} // namespace QVN::Model::Repository
