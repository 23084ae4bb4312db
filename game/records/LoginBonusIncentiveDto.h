/*
 * Maps one row to and from named keys: fields() hands a visitor the name of each column with a
 * reference to its member, so one list serves both loading and writing.
 */
#pragma once

#include <cstdint>

namespace QVN::Model::Dto {

/// A row of "login_bonus_incentives": the gift of one day of a login bonus.
struct LoginBonusIncentiveDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t login_bonus_id = 0;
    uint32_t count = 0;
    uint32_t inventory_type = 0;
    uint32_t incentive_id = 0;
    uint32_t incentive_quantity = 0;
    uint32_t incentive_level = 0;
    uint32_t incentive_skill_level = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    // Keys are written in this order. A key that is absent on loading leaves its member at 0, so
    // the result alone doesn't tell a missing figure from a 0.
    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("login_bonus_id", login_bonus_id);
        field("count", count);
        field("inventory_type", inventory_type);
        field("incentive_id", incentive_id);
        field("incentive_quantity", incentive_quantity);
        field("incentive_level", incentive_level);
        field("incentive_skill_level", incentive_skill_level);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
