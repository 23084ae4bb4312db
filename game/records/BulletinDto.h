#pragma once

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

/// One line of news about a hunter's luck.
struct BulletinDto {
    uint32_t hunter_id = 0;
    std::string message;
    uint32_t created_at = 0;

    void fields(auto& field)
    {
        field("hunter_id", hunter_id);
        field("message", message);
        field("created_at", created_at);
    }
};

} // namespace QVN::Model::Dto
