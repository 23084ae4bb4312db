/*
 * Carries the answer of the bulletin request as two lists of one shared line record, gacha and
 * evolution, which `fields` hands member by member to whatever visitor reads or writes them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

struct AllBulletinGetRequestResultDto {
    std::vector<BulletinDto> gacha;
    std::vector<BulletinDto> evolution;

    void fields(auto& field)
    {
        field("gacha", gacha);
        field("evolution", evolution);
    }
};

} // namespace QVN::Model::Dto
