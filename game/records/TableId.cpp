/*
 * Turns a table id into its name by using the id as an index into a fixed list. Entry 0 is "users"
 * and entry 46, the last, is "daily_missions", so the strings must stand in the order of TableId.
 */
#include "game/records/TableId.h"

#include <iterator>

namespace QVN::Model {

const char* tableName(TableId table)
{
    static constexpr const char* Names[] = {
        "users",
        "hunters",
        "hunter_decks",
        "hunter_equips",
        "hunter_materials",
        "hunter_items",
        "hunter_stocks",
        "hunter_missions",
        "hunter_commends",
        "hunter_daily_missions",
        "hunter_quest_mission_logs",
        "hunter_friends",
        "hunter_new_arrivals",
        "area_quests",
        "areas",
        "area_quest_monsters",
        "avatar_parts",
        "burst_attacks",
        "equips",
        "events",
        "event_quests",
        "event_quest_monsters",
        "items",
        "materials",
        "missions",
        "monster_skills",
        "monster_bones",
        "monster_effects",
        "monsters",
        "skills",
        "status_effects",
        "style_match_bonuses",
        "weapon_types",
        "equip_evolution_lines",
        "rarities",
        "file_assets",
        "commends",
        "quest_missions",
        "explanatory_texts",
        "error_codes",
        "monster_relatives",
        "voices",
        "guild_effects",
        "login_bonuses",
        "login_bonus_incentives",
        "crystals",
        "daily_missions",
    };
    // Checks the number of names and not their order. A missing or extra string stops the build,
    // but two swapped strings compile and give both tables the wrong name.
    static_assert(std::size(Names) == TableCount);
    return Names[static_cast<int>(table)];
}

} // namespace QVN::Model
