/*
 * Keeps one revision per table in a small SQLite file, with a map in front so that a repeated read
 * does not touch the file. The file mutex guards the database and both statements, the other mutex
 * guards the map. Where one is taken while the other is held, the file mutex comes first.
 */
#include "game/model/storage/RevisionStore.h"

#include "platform/engine/io/FileSystem.h"

namespace QVN::Model {

bool RevisionStore::open(const std::string& path)
{
    constexpr const char* CreateQuery =
        "CREATE TABLE IF NOT EXISTS local_versions (path TEXT PRIMARY KEY, version INTEGER DEFAULT 0);";

    // Has to come before the lock, since close() takes the same non-recursive mutex.
    close();
    const std::lock_guard lock(_fileMutex);
    if (_database.open(path) != Sqlite::Ok)
        return false;
    if (!_database.execute(CreateQuery) && _database.isDamaged()) {
        _database.close();
        engine::FileSystem::remove(path);
        _database.open(path);
        _database.execute(CreateQuery);
    }
    _insert.prepare(_database, "INSERT OR REPLACE INTO local_versions VALUES (:1, :2)");
    _select.prepare(_database, "SELECT version FROM local_versions WHERE path = :1");
    return _database.isOpen();
}

void RevisionStore::close()
{
    const std::scoped_lock lock(_fileMutex, _knownMutex);
    _insert.finalize();
    _select.finalize();
    _database.close();
    _known.clear();
}

uint64_t RevisionStore::get(const std::string& table)
{
    {
        const std::lock_guard lock(_knownMutex);
        if (const auto found = _known.find(table); found != _known.end())
            return found->second;
    }
    const std::lock_guard fileLock(_fileMutex);
    uint64_t revision = 0;
    if (_select.bind(table).forEachRow([&](const Sqlite::Statement& row) { revision = row.integer(0); }) !=
        Sqlite::Done)
        return 0;
    // A table without a row is remembered as 0 too; a failed read is not, so the next call tries
    // the file again.
    const std::lock_guard lock(_knownMutex);
    return _known[table] = revision;
}

bool RevisionStore::set(const std::string& table, uint64_t revision)
{
    // Called before the file mutex is taken, because get() may lock it itself.
    if (get(table) == revision)
        return true;
    const std::lock_guard fileLock(_fileMutex);
    if (_insert.bind(table, static_cast<int64_t>(revision)).run() != Sqlite::Done)
        return false;
    const std::lock_guard lock(_knownMutex);
    _known[table] = revision;
    return true;
}

} // namespace QVN::Model
