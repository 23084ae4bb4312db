/*
 * Wraps a connection and its prepared statements in owners that release them. A statement is
 * prepared, bound, then run or walked row by row; both ways end in a reset, so it can be bound and
 * used again. Without a handle, binding does nothing and stepping returns SQLITE_MISUSE.
 */
#include "game/model/storage/Sqlite.h"

#include <sqlite3.h>

namespace QVN::Model::Sqlite {
namespace {

constexpr int MaxSteps = 1002;

static_assert(Ok == SQLITE_OK && Done == SQLITE_DONE);

} // namespace

void Database::Closer::operator()(sqlite3* handle) const
{
    // Unlike sqlite3_close, this accepts a connection that still has statements, and frees it once
    // the last of them is finalized.
    sqlite3_close_v2(handle);
}

int Database::open(const std::string& path)
{
    close();
    // Before start-up has chosen the folders a path is a bare name, which would litter the working directory.
    if (path.find('/') == std::string::npos)
        return SQLITE_CANTOPEN;

    sqlite3* handle = nullptr;
    const int result = sqlite3_open(path.c_str(), &handle);
    // SQLite usually hands out a handle even when opening fails, and that one must be closed too.
    _handle.reset(handle);
    if (result != SQLITE_OK)
        close();
    return result;
}

bool Database::execute(const char* sql) const
{
    return isOpen() && sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

const char* Database::errorMessage() const
{
    return isOpen() ? sqlite3_errmsg(handle()) : "the database is closed";
}

bool Database::isDamaged() const
{
    // The code belongs to the latest call on this connection, so ask before making another.
    const int result = isOpen() ? sqlite3_errcode(handle()) : SQLITE_OK;
    return result == SQLITE_CORRUPT || result == SQLITE_NOTADB;
}

void Statement::Finalizer::operator()(sqlite3_stmt* handle) const
{
    sqlite3_finalize(handle);
}

bool Statement::prepare(const Database& database, std::string_view sql)
{
    sqlite3_stmt* handle = nullptr;
    if (database.isOpen())
        sqlite3_prepare_v2(database.handle(), sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    _handle.reset(handle);
    return handle != nullptr;
}

void Statement::bindAt(int index, int64_t value)
{
    if (_handle)
        sqlite3_bind_int64(_handle.get(), index, value);
}

void Statement::bindAt(int index, std::string_view value)
{
    // SQLite copies the text, so the caller's view may end before the statement runs. A null
    // pointer would bind NULL, hence the substitute for an empty view.
    if (_handle)
        sqlite3_bind_text(_handle.get(), index, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
}

int Statement::run()
{
    if (!_handle)
        return SQLITE_MISUSE;
    int result = SQLITE_BUSY;
    // Whatever the code, anything but SQLITE_DONE is stepped again, up to 1002 steps in all, so a
    // busy file gets more tries without an endless loop.
    for (int step = 0; step < MaxSteps && result != SQLITE_DONE; ++step)
        result = sqlite3_step(_handle.get());
    sqlite3_reset(_handle.get());
    return result;
}

int Statement::forEachRow(const std::function<void(const Statement&)>& onRow)
{
    if (!_handle)
        return SQLITE_MISUSE;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(_handle.get())) == SQLITE_ROW)
        onRow(*this);
    sqlite3_reset(_handle.get());
    return result;
}

int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(_handle.get(), column);
}

std::string Statement::text(int column) const
{
    // The text is fetched before its size: this call may convert the value, and the byte count
    // must be that of the converted text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_handle.get(), column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(_handle.get(), column)) : std::string();
}

bool Statement::hasColumn(std::string_view name) const
{
    for (int column = 0; column < sqlite3_column_count(_handle.get()); ++column) {
        if (name == sqlite3_column_name(_handle.get(), column))
            return true;
    }
    return false;
}

} // namespace QVN::Model::Sqlite
