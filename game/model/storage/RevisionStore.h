// The revisions of the tables as they are stored on this device. Thread-safe.
#pragma once

#include "game/model/storage/Sqlite.h"

#include <map>
#include <mutex>

namespace QVN::Model {

class RevisionStore {
public:
    /// A damaged file is replaced by an empty one. While the store is closed, it reads 0 and drops every write.
    bool open(const std::string& path);
    void close();

    uint64_t get(const std::string& table);
    bool set(const std::string& table, uint64_t revision);

private:
    std::mutex _fileMutex;
    Sqlite::Database _database;
    Sqlite::Statement _insert, _select;

    /// Every lookup in a table asks for its revision, and must not wait for a worker's write.
    std::mutex _knownMutex;
    std::map<std::string, uint64_t> _known;
};

} // namespace QVN::Model
