/*
 * Opens and maintains the SQLite file behind one table of server data, and runs the row, version
 * and transaction statements on it. `DBOpen` has to come first: it creates what the file lacks,
 * settles the schema version and prepares the statements that the later calls bind. Derived
 * classes step in while it runs, through `onFileCreated` and `DBUpgrade`. Nothing here takes the
 * file's mutex, so callers that share a model between threads must hold `GetLock` themselves.
 */
#include "game/model/storage/BaseDifferenceModel.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/log/PersistLog.h"
#include "game/model/storage/SchemaVersion.h"
#include "platform/engine/io/FileSystem.h"

#include <filesystem>

namespace QVN::Model {
namespace {

constexpr LogTags Tag = LogTags::MasterModel;

const char* orDefault(const char* sql, const char* fallback)
{
    return sql ? sql : fallback;
}

} // namespace

BaseDifferenceModel::BaseDifferenceModel(std::string sqlTable) : _sqlTable(std::move(sqlTable)) {}

BaseDifferenceModel::~BaseDifferenceModel() = default;

void BaseDifferenceModel::DBOpen(const std::string& path, const char* createSql, const char* insertSql,
                                 const char* selectSql, const char* selectAllSql, const char* deleteSql)
{
    DBClose();
    _path = path;
    if (!openDatabase())
        return;

    // One transaction, so that a new file costs one trip to the disk.
    _database.execute("BEGIN;");
    if (!_database.execute(SchemaVersion::CreateQuery))
        logFatal(Tag, "Failed TableCreate2 %s : %s", _path.c_str(), _database.errorMessage());
    // SQLite refuses to prepare a statement on a missing table, so the version table is created
    // first.
    prepare(_selectVersion, SchemaVersion::SelectQuery, "select where");
    prepare(_insertVersion, SchemaVersion::InsertQuery, "insert");

    const unsigned current = GetDBVersion();
    // Has to be asked before the table is created below, after which the answer would be yes for a
    // new file too.
    const bool existed = TableExists();
    if (!_database.execute(
            orDefault(createSql, "CREATE TABLE IF NOT EXISTS datas (id INTEGER PRIMARY KEY, json TEXT);")))
        logFatal(Tag, "Failed TableCreate1 %s : %s", _path.c_str(), _database.errorMessage());
    if (!existed) {
        SetLocalDBVersion(current);
        onFileCreated();
    }
    // A file at version 3 with 5 as the current one is upgraded from 3 to 5, and 5 is stored on
    // success. A new file passes 5 twice, which the default `DBUpgrade` answers with false.
    if (DBUpgrade(_database.handle(), existed ? GetLocalDBVersion() : current, current))
        SetLocalDBVersion(current);
    // A failed commit can leave the transaction open, and a later `BEGIN` would then fail.
    if (!_database.execute("COMMIT;"))
        _database.execute("ROLLBACK;");

    // Prepared last, against the table as its creation and a possible upgrade have left it.
    prepare(_insertRow, orDefault(insertSql, "INSERT OR REPLACE INTO datas VALUES (:1, :2)"), "insert");
    prepare(_selectRow, orDefault(selectSql, "SELECT json FROM datas WHERE id = :1"), "select");
    prepare(_selectAll, orDefault(selectAllSql, "SELECT id, json FROM datas"), "select where");
    prepare(_deleteRow, orDefault(deleteSql, "DELETE FROM datas WHERE id = :1"), "delete");
}

bool BaseDifferenceModel::openDatabase()
{
    int result = _database.open(_path);
    // Compacting reads every page, which makes it a test of the whole file too.
    std::error_code error;
    // A new file is empty and needs no test. When compacting fails for another reason than damage,
    // such as a full disk, the file is kept.
    if (result == Sqlite::Ok && std::filesystem::file_size(_path, error) > 0 && !_database.execute("vacuum;") &&
        _database.isDamaged()) {
        // Logged before the file is removed, because that closes the connection which holds the
        // error message.
        logFatal(Tag, "db damaged %s : %s", _path.c_str(), _database.errorMessage());
        removeFile();
        result = _database.open(_path);
    }
    if (result != Sqlite::Ok)
        logFatal(Tag, "db open failed [%d] %s", result, _path.c_str());
    return result == Sqlite::Ok;
}

// A failure is logged but does not stop `DBOpen`, which goes on to the next statement.
void BaseDifferenceModel::prepare(Sqlite::Statement& statement, const char* sql, const char* name)
{
    if (!statement.prepare(_database, sql))
        logFatal(Tag, "%s %s prepare error", _path.c_str(), name);
}

void BaseDifferenceModel::DBClose()
{
    // Covers the version statements as well as the row statements; one left out would keep the
    // connection from closing. `DBOpen` starts with this call, so a model can be opened again on
    // another path.
    for (auto* statement : {&_insertRow, &_selectRow, &_selectAll, &_deleteRow, &_selectVersion, &_insertVersion})
        statement->finalize();
    _database.close();
}

void BaseDifferenceModel::removeFile()
{
    // Without an open database nothing is deleted, even if a path is still remembered from before.
    if (!_database.isOpen())
        return;
    DBClose();
    engine::FileSystem::remove(_path);
    // A journal left behind could be taken by SQLite for unfinished work of the new file with the
    // same name and be rolled back into it.
    engine::FileSystem::remove(_path + "-journal");
}

// Changes no table and only reports that the versions differ, in either direction. A derived class
// that has rows to convert overrides it.
bool BaseDifferenceModel::DBUpgrade(sqlite3*, unsigned localVersion, unsigned currentVersion)
{
    return localVersion != currentVersion;
}

bool BaseDifferenceModel::ExecQuery(const char* sql)
{
    const bool done = _database.execute(sql);
    if (!done)
        logFatal(Tag, "Failed ExecQuery %s : %s", _path.c_str(), _database.errorMessage());
    return done;
}

bool BaseDifferenceModel::Insert(unsigned id, std::string_view json)
{
    // The default statement replaces a row with the same id, so the last JSON wins.
    const bool done = _insertRow.bind(id, json).run() == Sqlite::Done;
    if (!done)
        logFatal(Tag, "Fatal Insert(%d), %s", id, _path.c_str());
    return done;
}

bool BaseDifferenceModel::Delete(unsigned id)
{
    // Deleting an id that has no row also ends in `Done`, so true does not mean that there was
    // one.
    const bool done = _deleteRow.bind(id).run() == Sqlite::Done;
    if (!done)
        logFatal(Tag, "Fatal Delete(%d), %s", id, _path.c_str());
    return done;
}

bool BaseDifferenceModel::executeOrLog(const char* sql, const char* name)
{
    const bool done = _database.execute(sql);
    if (!done)
        logError(Tag, "%s失敗: %s : %s", name, _path.c_str(), _database.errorMessage());
    return done;
}

// SQLite does not nest transactions: a second call before `Commit` or `Rollbacck` fails and
// returns false.
bool BaseDifferenceModel::Begin()
{
    return executeOrLog("BEGIN;", "BEGIN");
}

bool BaseDifferenceModel::Commit()
{
    return executeOrLog("COMMIT;", "COMMIT");
}

bool BaseDifferenceModel::Rollbacck()
{
    return executeOrLog("ROLLBACK;", "ROLLBACK");
}

// The table itself and the stored schema version stay.
bool BaseDifferenceModel::TruncateTable()
{
    return executeOrLog("DELETE FROM datas;", "TruncateTable");
}

unsigned BaseDifferenceModel::GetLocalDBVersion()
{
    // Stays 0 when no version is stored, so 0 can also mean that the query failed; only the latter
    // is logged.
    unsigned version = 0;
    if (_selectVersion.forEachRow([&](const Sqlite::Statement& row) { version = row.integer(0); }) != Sqlite::Done)
        logError(Tag, "Error GetLocalDBVersion: %s", _path.c_str());
    return version;
}

bool BaseDifferenceModel::SetLocalDBVersion(unsigned version)
{
    const bool done = _insertVersion.bind(version).run() == Sqlite::Done;
    if (!done)
        logError(Tag, "Error SetLocalDBVersion: %s", _path.c_str());
    return done;
}

// False means either that there is no such table or that the question could not be answered.
bool BaseDifferenceModel::TableExists()
{
    if (!_database.isOpen())
        return false;
    const std::string sql = "SELECT name FROM sqlite_master WHERE type='table' AND name='" + _sqlTable + "';";
    Sqlite::Statement query;
    if (!query.prepare(_database, sql)) {
        logFatal(Tag, "%s .BaseDifferenceModel::TableExists. select prepare error", sql.c_str());
        return false;
    }
    bool exists = false;
    if (query.forEachRow([&](const Sqlite::Statement& row) { exists = !row.text(0).empty(); }) != Sqlite::Done) {
        logError(Tag, "Error TableExists: %s", _path.c_str());
        return false;
    }
    return exists;
}

bool BaseDifferenceModel::ColumnExists(const std::string& table, const std::string& column)
{
    if (!_database.isOpen()) {
        logFatal(Tag, "Error DBOpen ColumnExists: %s", _path.c_str());
        return false;
    }
    Sqlite::Statement query;
    if (!query.prepare(_database, "SELECT * FROM " + table + " limit 1;")) {
        logFatal(Tag, "Error Prepare ColumnExists: %s", _path.c_str());
        return false;
    }
    bool exists = false;
    // The column is looked up on a fetched row, which is why one row is selected; without any, the
    // callback does not run.
    query.forEachRow([&](const Sqlite::Statement& row) { exists = row.hasColumn(column); });
    return exists;
}

void BaseDifferenceModel::WriteErrorLog(const std::string& text)
{
    Helper::PersistLog::getInstance()->Error(Tag, text);
}

void BaseDifferenceModel::WriteFatalLog(const std::string& text)
{
    Helper::PersistLog::getInstance()->Fatal(Tag, text);
}

} // namespace QVN::Model
