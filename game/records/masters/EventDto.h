// Master rows of the time-limited events, their quests and the monsters of each wave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct EventDto {
    uint32_t id = 0;
    std::string name;
    std::string story;
    uint32_t state = 0;
    uint32_t type = 0;
    uint32_t cycle_type = 0;
    // Means nothing without cycle_type: the same number stands for a weekday under one type and
    // for a day of the month under another.
    std::vector<uint32_t> cycles; ///< Weekdays or days of the month, by `cycle_type`.
    uint32_t term_from = 0;
    uint32_t term_to = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("name", name);
        field("story", story);
        field("state", state);
        field("type", type);
        // This row uses three forms of the visitor: the plain call, plain and positional. A
        // visitor must have all three to compile with it. cycle_type is visited before cycles, so
        // a visitor that works in order already has the type when the numbers arrive.
        field.plain("cycle_type", cycle_type);
        field.positional("cycles", cycles);
        field("term_from", term_from);
        field("term_to", term_to);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

/// A daily window, in seconds after local midnight. `end` is outside it.
struct GuerrillaTimeContentDto {
    uint32_t start = 0;
    // A time t is inside when start <= t < end. With start 43200 and end 46800 the window opens at
    // 12:00:00 and its last second is 12:59:59. The default 0 to 0 contains no time at all.
    uint32_t end = 0;

    void fields(auto& field)
    {
        field("start", start);
        field("end", end);
    }
};

struct EventQuestDto {
    uint32_t id = 0;
    uint32_t event_id = 0;
    std::string name;
    uint32_t state = 0;
    uint32_t prev_event_quest_id = 0;
    uint32_t difficulty = 0;
    uint32_t consume_ap = 0;
    // Holds any number of daily windows by value. They are separate from term_from and term_to,
    // which belong to the quest as a whole.
    std::vector<GuerrillaTimeContentDto> guerrilla_times;
    uint32_t max_member_count = 0;
    uint32_t term_from = 0;
    uint32_t term_to = 0;
    uint32_t min_level = 0;
    uint32_t max_level = 0;
    uint32_t join_type = 0;
    uint32_t repeatable = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("event_id", event_id);
        field("name", name);
        field("state", state);
        field("prev_event_quest_id", prev_event_quest_id);
        field("difficulty", difficulty);
        field("consume_ap", consume_ap);
        field("guerrilla_times", guerrilla_times);
        field("max_member_count", max_member_count);
        field("term_from", term_from);
        field("term_to", term_to);
        field("min_level", min_level);
        field("max_level", max_level);
        field("join_type", join_type);
        field("repeatable", repeatable);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// Linked to its quest by event_quest_id. Unlike AreaQuestMonsterDto it carries group_no, rate and
// state, and it has no drop list or timestamps, so code written for one row does not fit the other
// unchanged.
struct EventQuestMonsterDto {
    uint32_t id = 0;
    uint32_t event_quest_id = 0;
    uint32_t group_no = 0;
    uint32_t rate = 0;
    uint32_t wave = 0;
    uint32_t bg = 0;
    uint32_t is_boss = 0;
    uint32_t monster_id = 0;
    uint32_t monster_level = 0;
    uint32_t bgm = 0;
    uint32_t state = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("event_quest_id", event_quest_id);
        field("group_no", group_no);
        field("rate", rate);
        field("wave", wave);
        field("bg", bg);
        field("is_boss", is_boss);
        field("monster_id", monster_id);
        field("monster_level", monster_level);
        field("bgm", bgm);
        field("state", state);
    }
};

} // namespace QVN::Model::Dto
