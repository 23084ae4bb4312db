/*
 * Holds the index of files in memory by path and in SQLite by id. Lookups read the map and start a
 * fetch when it is stale, while SelectWhereId reads the file. A difference is written to SQLite
 * under the table's lock, in one transaction for updates and another for deletions, and is then
 * handed to conclude(), whose queued change brings the map up to date. Opening comes before
 * loading, since DBOpen is given the query that the load walks.
 */
#include "game/model/tables/FileAssetModel.h"

#include "game/model/GlobalContext.h"
#include "game/model/assets/SafePath.h"
#include "game/model/log/PersistLog.h"
#include "game/records/Json.h"
#include "platform/engine/io/FileSystem.h"

namespace QVN::Model {
namespace {

using Dto::FileAssetDto;

constexpr LogTags Tag = LogTags::MasterModel;

constexpr const char* CreateQuery = "CREATE TABLE IF NOT EXISTS file_assets (id INTEGER PRIMARY KEY, path TEXT, state "
                                    "INTEGER, created_at INTEGER, updated_at INTEGER, hash TEXT, md5sum TEXT);";
// Insert binds its arguments by position, so this column list and its parameters must stay in step
// with it.
constexpr const char* InsertOrReplaceQuery = "INSERT OR REPLACE INTO file_assets (id, path, state, created_at, "
                                             "updated_at, hash, md5sum) VALUES (:1, :2, :3, :4, :5, :6, :7);";
constexpr const char* SelectWhereIdQuery =
    "SELECT id, path, state, created_at, updated_at, hash, md5sum FROM file_assets WHERE id = :1;";
constexpr const char* SelectAllQuery = "SELECT id, path, state, created_at, updated_at, hash, md5sum FROM file_assets;";
constexpr const char* DeleteQuery = "DELETE FROM file_assets WHERE id = :1;";
constexpr const char* CreateIndexQuery = "CREATE INDEX IF NOT EXISTS path_index ON file_assets(path);";

// Reads the columns by position, so both SELECT queries must keep this order: column 6, for
// instance, is md5sum.
FileAssetDto assetOf(const Sqlite::Statement& row)
{
    return {.id = static_cast<uint32_t>(row.integer(0)),
            .path = row.text(1),
            .state = static_cast<uint8_t>(row.integer(2)),
            .created_at = static_cast<uint32_t>(row.integer(3)),
            .updated_at = static_cast<uint32_t>(row.integer(4)),
            .hash = row.text(5),
            .md5sum = row.text(6)};
}

void removeLocalCopy(const std::string& path)
{
    const std::string file = context().system.dataFolder + path;
    // The path comes from a stored row, so one that staysInsideFolder refuses is ignored before
    // the disk is asked about it. A folder is left in place.
    if (Assets::staysInsideFolder(path) && !engine::FileSystem::isFolder(file))
        engine::FileSystem::remove(file);
}

} // namespace

FileAssetModel::FileAssetModel() : TableModel(TableId::FileAssets, "file_assets")
{
    // The base constructor used here opens nothing, since it could not reach this class's open()
    // while the base is being built.
    FileAssetModel::open();
    FileAssetModel::LoadFromLocalStorage();
}

void FileAssetModel::open()
{
    DBOpen(filePath(), CreateQuery, InsertOrReplaceQuery, SelectWhereIdQuery, SelectAllQuery, DeleteQuery);
    ExecQuery(CreateIndexQuery);
}

const FileAssetModel::Rows& FileAssetModel::GetFileAssets(bool& isNewest)
{
    isNewest = refresh();
    return _rows;
}

bool FileAssetModel::GetFileAssetDto(const std::string& path, FileAssetDto& out)
{
    // The answer may come from the old rows, as a fetch started here is not waited for.
    refresh();
    const auto found = _rows.find(path);
    if (found == _rows.end())
        return false;
    out = found->second;
    return true;
}

void FileAssetModel::GetForwardMatchAssetDtos(const std::string& prefix, std::vector<FileAssetDto>& out)
{
    out.clear();
    AppendForwardMatchAssetDtos(prefix, out);
}

void FileAssetModel::AppendForwardMatchAssetDtos(const std::string& prefix, std::vector<FileAssetDto>& out)
{
    refresh();
    for (const auto& [path, asset] : _rows) {
        // The map is unordered, so matches are appended in no particular order. An empty prefix
        // matches every active file.
        if (asset.state == FileAssetDto::Active && path.starts_with(prefix))
            out.push_back(asset);
    }
}

bool FileAssetModel::SelectWhereId(unsigned id, FileAssetDto& out)
{
    bool found = false;
    const int result = _selectRow.bind(id).forEachRow([&](const Sqlite::Statement& row) {
        out = assetOf(row);
        found = true;
    });
    if (result != Sqlite::Done)
        logFatal(Tag, "FileAssetModel SelectWhereId ID=%d : %d", id, result);
    return found;
}

int FileAssetModel::Insert(unsigned id, const std::string& path, unsigned char state, unsigned createdAt,
                           unsigned updatedAt, const std::string& hash, const std::string& md5sum)
{
    return _insertRow.bind(id, path, state, createdAt, updatedAt, hash, md5sum).run();
}

bool FileAssetModel::DBUpgrade(sqlite3*, unsigned localVersion, unsigned currentVersion)
{
    // Local 3 against current 5 returns true without touching the table, while local 0 adds hash
    // and then md5sum, stopping if the first fails.
    if (localVersion == currentVersion)
        return false;
    // Only files from before the version table lack the digests.
    return localVersion != 0 || (addColumn("hash") && addColumn("md5sum"));
}

bool FileAssetModel::addColumn(const std::string& name)
{
    // By the declared columns, which an empty table has too: ColumnExists sees none there, and adding a column that
    // is there fails, which would leave the file short of its digests at every start.
    if (Sqlite::Statement columns;
        columns.prepare(_database, "SELECT * FROM file_assets limit 1;") && columns.hasColumn(name))
        return true;
    const std::string sql = "ALTER TABLE file_assets ADD COLUMN " + name + " TEXT";
    if (!_database.execute(sql.c_str())) {
        logFatal(Tag, "Failed Alter table %s : %s", sql.c_str(), _database.errorMessage());
        return false;
    }
    // Stored rows have no value in the new column. At revision 0 the rows are fetched again, which
    // fills it.
    forgetRevision();
    return true;
}

void FileAssetModel::LoadFromLocalStorage()
{
    auto lock = GetLock();
    // Rows are gathered aside and swapped in as one change, so readers do not see a half-filled
    // map. If two ids share a path, the row read last wins.
    const auto rows = std::make_shared<Rows>();
    const int result =
        _selectAll.forEachRow([&](const Sqlite::Statement& row) { (*rows)[row.text(1)] = assetOf(row); });
    // What was read before the failure is still published; forgetting the revision makes the table
    // fetch the rest.
    if (result != Sqlite::Done) {
        logFatal(Tag, "FileAssetModel LoadFromLocalStorage : %d", result);
        forgetRevision();
    }
    publishLoaded(std::move(lock), [this, rows] { _rows.swap(*rows); });
}

void FileAssetModel::ReceiveDiffData(const rapidjson::Value& tables)
{
    const std::optional<Difference> difference = findDifference(tables);
    if (!difference)
        return;

    // Taken out of the JSON as copies, because publishing may run after the parsed answer is gone.
    // A row without a path is dropped, having no key for the map.
    std::vector<FileAssetDto> assets;
    for (const rapidjson::Value* row : difference->updated) {
        FileAssetDto asset;
        Dto::LoadValue(asset, *row);
        if (!asset.path.empty())
            assets.push_back(std::move(asset));
    }

    auto lock = GetLock();
    // Updates are written before deletions, so an id that is in both lists ends up deleted.
    std::vector<std::string> withdrawn;
    const bool upserted = assets.empty() || upsert(assets);
    const bool removed = difference->deleted.empty() || withdraw(difference->deleted, withdrawn);
    conclude(std::move(lock), *difference, upserted && removed,
             [this, assets = std::move(assets), withdrawn = std::move(withdrawn)] {
                 for (const FileAssetDto& asset : assets)
                     _rows[asset.path] = asset;
                 for (const std::string& path : withdrawn)
                     _rows.erase(path);
             });
}

bool FileAssetModel::upsert(const std::vector<FileAssetDto>& assets)
{
    return inTransaction([&](bool begun) {
        if (!begun)
            logFatal(Tag, "FileAssetModel::ReceiveDiffData Begin Error 1.");
        return begun && std::ranges::all_of(assets, [this](const FileAssetDto& asset) {
                   return Insert(asset.id, asset.path, asset.state, asset.created_at, asset.updated_at, asset.hash,
                                 asset.md5sum) == Sqlite::Done;
               });
    });
}

bool FileAssetModel::withdraw(const std::vector<uint32_t>& ids, std::vector<std::string>& paths)
{
    return inTransaction([&](bool begun) {
        if (!begun) {
            logFatal(Tag, "FileAssetModel::ReceiveDiffData Begin Error 2.");
            return false;
        }
        bool written = true;
        for (const uint32_t id : ids) {
            // The deletion list has only ids, but the map is keyed by path, so the path must be
            // read from the stored row before Delete removes it.
            if (FileAssetDto asset; SelectWhereId(id, asset)) {
                removeLocalCopy(asset.path);
                paths.push_back(asset.path);
            }
            written = written && Delete(id);
        }
        return written;
    });
}

} // namespace QVN::Model
