// Which version of each asset has been downloaded. If its file cannot be used, nothing counts as downloaded.
// Main thread only. The rows are read into memory once; each is written through at once, so that no row is lost when
// the game is killed.
#pragma once

#include "game/base/Singleton.h"
#include "game/model/storage/Sqlite.h"

#include <unordered_map>

namespace QVN::Model::Repository {

class DownloadedFileAssetRepository : public QVN::Helper::Singleton<DownloadedFileAssetRepository> {
public:
    DownloadedFileAssetRepository();
    virtual ~DownloadedFileAssetRepository() = default;

    /// The "updated_at" of the copy that was downloaded; 0 for none.
    uint32_t GetAssetTime(const std::string& path);
    void AddAssetData(const std::string& path, uint32_t version);
    /// Opens the file anew. The rows stay.
    void Clear();

    // For tests alone: what a process that plays several games in a row does between them.

    /// The file stays until the next game's folder opens it.
    void forgetTheGame() {}
    void openTheFolder() { Clear(); }

private:
    void open();
    void close();
    void readRows();
    bool tableExists();
    void createTable();
    void updateSchemaVersion();

    Sqlite::Database _database;
    Sqlite::Statement _selectVersion, _insertVersion, _insert;
    std::unordered_map<std::string, uint32_t> _versions;
};

} // namespace QVN::Model::Repository
