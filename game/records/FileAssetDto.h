#pragma once

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

/// One downloadable file.
struct FileAssetDto {
    static constexpr uint8_t Active = 1;

    uint32_t id = 0;
    std::string path; ///< Below the asset root.
    uint8_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0; ///< The file's version.
    std::string hash;
    std::string md5sum; ///< Empty if the file is not to be checked.

    void fields(auto& field)
    {
        field("id", id);
        field("path", path);
        field.cut("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
        field("hash", hash);
        field("md5sum", md5sum);
    }
};

} // namespace QVN::Model::Dto
