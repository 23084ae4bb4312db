// The master row of a login bonus; its rewards are LoginBonusIncentiveDto rows.
#pragma once

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

// Holds the settings of a bonus but no list of rewards, so loading this row alone does not tell
// what a player receives. A default-made row has type 0, which is none of the four listed kinds.
struct LoginBonusDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t type = 0; ///< 1 weekly, 2 continuity, 3 total, 4 campaign.
    uint32_t round_display = 0;
    uint32_t days_display = 0;
    uint32_t term_display = 0;
    std::string name;
    uint32_t term_from = 0;
    uint32_t term_to = 0;
    uint32_t limit_days = 0;
    uint32_t round_count = 0;
    uint32_t loop_type = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    // Passes just numbers and one string through the ordinary call, so the visitor needs no extra
    // members for this row.
    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("type", type);
        field("round_display", round_display);
        field("days_display", days_display);
        field("term_display", term_display);
        field("name", name);
        field("term_from", term_from);
        field("term_to", term_to);
        field("limit_days", limit_days);
        field("round_count", round_count);
        field("loop_type", loop_type);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
