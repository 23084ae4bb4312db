// The master row of a text that scrolls through the info bar.
#pragma once

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

struct ExplanatoryTextDto {
    uint32_t id = 0;
    uint32_t priority = 0; ///< Lower comes first.
    uint32_t page_id = 0;
    uint8_t state = 0;
    std::string description;
    uint32_t term_from = 0;
    uint32_t term_to = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("priority", priority);
        field("page_id", page_id);
        field.cut("state", state);
        field("description", description);
        field("term_from", term_from);
        field("term_to", term_to);
    }
};

} // namespace QVN::Model::Dto
