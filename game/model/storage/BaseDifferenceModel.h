// The local file of one table of server data: a SQLite database that holds each row's JSON as the server sent it.
// Failures go to the persistent log and come back as `false`; nothing throws.
#pragma once

#include "game/base/Event.h"
#include "game/model/storage/Sqlite.h"

#include <mutex>

#include <rapidjson/fwd.h>

namespace QVN::Model {

class BaseDifferenceModel {
public:
    /// Raised when a difference has changed a table. The payload is its `VersionDataManager::ChangeDataTypes`.
    static constexpr auto DataChangeEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1008);

    virtual ~BaseDifferenceModel();

    /// A null text selects the default statement. A file that is not a sound database is replaced by an empty one.
    virtual void DBOpen(const std::string& path, const char* createSql = nullptr, const char* insertSql = nullptr,
                        const char* selectSql = nullptr, const char* selectAllSql = nullptr,
                        const char* deleteSql = nullptr);
    virtual void DBClose();
    /// Returns whether `currentVersion` is to be stored.
    virtual bool DBUpgrade(sqlite3* db, unsigned localVersion, unsigned currentVersion);

    /// Empties the memory, not the file.
    virtual void Clear() = 0;
    /// Asks the server for the table's difference if the table is stale and has not asked yet.
    virtual void Fetch() = 0;
    /// Applies this table's element, if any, of an array of differences.
    virtual void ReceiveDiffData(const rapidjson::Value& tables) = 0;
    virtual void LoadFromLocalStorage() = 0;

    /// Guards the file.
    std::unique_lock<std::mutex> GetLock() const { return std::unique_lock(_mutex); }

    bool ExecQuery(const char* sql);
    bool Insert(unsigned id, std::string_view json);
    bool Delete(unsigned id);
    bool Begin();
    bool Commit();
    bool Rollbacck();
    bool TruncateTable();

    unsigned GetLocalDBVersion();
    bool SetLocalDBVersion(unsigned version);
    bool TableExists();
    /// False for every column of an empty table.
    bool ColumnExists(const std::string& table, const std::string& column);

    static void WriteErrorLog(const std::string& text);
    static void WriteFatalLog(const std::string& text);

protected:
    explicit BaseDifferenceModel(std::string sqlTable = "datas");

    /// Called by `DBOpen` when the file had no rows to offer: it is new, or replaces one that was lost.
    virtual void onFileCreated() {}

    const std::string& path() const { return _path; }
    void removeFile();

    Sqlite::Database _database;
    Sqlite::Statement _insertRow, _selectRow, _selectAll, _deleteRow;

private:
    bool openDatabase();
    void prepare(Sqlite::Statement& statement, const char* sql, const char* name);
    bool executeOrLog(const char* sql, const char* name);

    std::string _sqlTable;
    std::string _path;
    Sqlite::Statement _selectVersion, _insertVersion;
    mutable std::mutex _mutex;
};

} // namespace QVN::Model
