// Which version of each asset has been downloaded. If its file cannot be used, nothing counts as downloaded.
// Main thread only.
#pragma once

#include "game/base/Singleton.h"
#include "game/model/storage/Sqlite.h"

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

private:
    void open();
    void close();
    bool tableExists();
    void createTable();
    void updateSchemaVersion();

    Sqlite::Database _database;
    Sqlite::Statement _selectVersion, _insertVersion, _insert, _select;
};

} // namespace QVN::Model::Repository
