#pragma once

#include <cstdint>
#include <optional>

namespace QVN::Model::Dto {

/// The body of a request for one page of a list.
struct PageRequestDto {
    std::optional<uint32_t> limit;
    std::optional<uint32_t> offset;

    void fields(auto& field)
    {
        field("limit", limit);
        field("offset", offset);
    }
};

} // namespace QVN::Model::Dto
