// Which version of each asset has been downloaded. If its file cannot be used, nothing counts as downloaded.
// Main thread only. The rows are read into memory once and written behind on a worker, because a commit waits for the
// disk and would stall the frame of each download.
#pragma once

#include "game/base/Singleton.h"
#include "game/model/storage/Sqlite.h"

#include <mutex>
#include <unordered_map>

namespace QVN::Model::Repository {

class DownloadedFileAssetRepository : public QVN::Helper::Singleton<DownloadedFileAssetRepository> {
public:
    DownloadedFileAssetRepository();
    virtual ~DownloadedFileAssetRepository() = default;

    /// The "updated_at" of the copy that was downloaded; 0 for none.
    uint32_t GetAssetTime(const std::string& path);
    void AddAssetData(const std::string& path, uint32_t version);
    /// Opens the file anew. The rows stay, but writes that are still on their way are dropped.
    void Clear();

private:
    void open();
    void close();
    void readRows();
    bool tableExists();
    void createTable();
    void updateSchemaVersion();

    std::mutex _lock; ///< Around the database and `_opening`, which the writer uses.
    Sqlite::Database _database;
    Sqlite::Statement _selectVersion, _insertVersion, _insert;
    unsigned _opening = 0; ///< Counts the openings, so that a write meant for an earlier file is dropped.
    std::unordered_map<std::string, uint32_t> _versions;
};

} // namespace QVN::Model::Repository
