// The server's index of downloadable files. Unlike the other tables it has a column for each field, is keyed by path,
// loads when it is created, and deletes the local copy of a file that the server withdraws.
#pragma once

#include "game/base/Singleton.h"
#include "game/model/tables/TableModel.h"
#include "game/records/FileAssetDto.h"

#include <unordered_map>

namespace QVN::Model {

class FileAssetModel : public QVN::Helper::Singleton<FileAssetModel>, public TableModel {
public:
    using Rows = std::unordered_map<std::string, Dto::FileAssetDto>;

    FileAssetModel();

    // A stale table starts its fetch in each of these.
    const Rows& GetFileAssets(bool& isNewest);
    bool GetFileAssetDto(const std::string& path, Dto::FileAssetDto& out);
    /// The active files whose path begins with `prefix`.
    void GetForwardMatchAssetDtos(const std::string& prefix, std::vector<Dto::FileAssetDto>& out);
    void AppendForwardMatchAssetDtos(const std::string& prefix, std::vector<Dto::FileAssetDto>& out);

    bool SelectWhereId(unsigned id, Dto::FileAssetDto& out);
    /// Returns SQLite's result code.
    int Insert(unsigned id, const std::string& path, unsigned char state, unsigned createdAt, unsigned updatedAt,
               const std::string& hash, const std::string& md5sum);

    bool DBUpgrade(sqlite3* db, unsigned localVersion, unsigned currentVersion) override;
    void ReceiveDiffData(const rapidjson::Value& tables) override;
    void LoadFromLocalStorage() override;

private:
    void open() override;
    void onCleared() override { LoadFromLocalStorage(); }

    bool addColumn(const std::string& name);
    bool upsert(const std::vector<Dto::FileAssetDto>& assets);
    bool withdraw(const std::vector<uint32_t>& ids, std::vector<std::string>& paths);

    Rows _rows;
};

} // namespace QVN::Model
