// A thin owner of SQLite's handles. Everything fails cleanly on a closed database or an unprepared statement.
// Neither class locks: whoever shares one between threads does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace QVN::Model::Sqlite {

/// Result codes, for those who do not include SQLite's header.
inline constexpr int Ok = 0;
inline constexpr int Done = 101;

class Database {
public:
    int open(const std::string& path);
    void close() { _handle.reset(); }
    bool isOpen() const { return _handle != nullptr; }
    sqlite3* handle() const { return _handle.get(); }

    bool execute(const char* sql) const;
    const char* errorMessage() const;
    /// The last call failed because the file is not a sound database.
    bool isDamaged() const;

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };
    std::unique_ptr<sqlite3, Closer> _handle;
};

class Statement {
public:
    bool prepare(const Database& database, std::string_view sql);
    void finalize() { _handle.reset(); }

    /// Binds the parameters in order.
    template <class... Values>
    Statement& bind(const Values&... values)
    {
        int index = 0;
        (bindAt(++index, values), ...);
        return *this;
    }

    /// Steps a writing statement until it is done, a bounded number of times. Returns the last result code.
    int run();
    /// Calls `onRow` for each row. Returns the code that ended the walk: `Done` if all went well.
    int forEachRow(const std::function<void(const Statement& row)>& onRow);

    int64_t integer(int column) const;
    /// Empty for NULL.
    std::string text(int column) const;
    bool hasColumn(std::string_view name) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* handle) const;
    };

    void bindAt(int index, int64_t value);
    void bindAt(int index, std::string_view value);

    std::unique_ptr<sqlite3_stmt, Finalizer> _handle;
};

} // namespace QVN::Model::Sqlite
