/*
 * Turns the master rows of area and event quests into one Quest value, and decides when an event
 * quest is open. Quest::find picks the table by kind, and areaQuest or eventQuest copies the row
 * and lets wavesOf gather the monsters that name that quest. For event quests, experience and gold
 * come from a second reading of the same table, and drops from a column added to the monster rows.
 * isHeld is separate from find, so a caller that cares about opening times must ask it too.
 */
#include "server/api/quests/Quest.h"

#include "game/records/RoomProtocol.h"
#include "server/api/Calendar.h"

namespace server::api {

namespace {

/// The event tables hold what they pay and drop in columns that the client does not read.
struct EventPay {
    uint32_t id = 0;
    uint32_t exp = 0;
    uint32_t gold = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("exp", exp);
        field("gold", gold);
    }
};

struct EventMonster : EventQuestMonsterDto {
    std::vector<AreaQuestMonsterDropDto> monster_drops;

    void fields(auto& field)
    {
        EventQuestMonsterDto::fields(field);
        field("monster_drops", monster_drops);
    }
};

constexpr Master<AreaQuestMonsterDto> AreaMonsters{"area_quest_monsters"};
constexpr Master<EventMonster> EventMonsters{"event_quest_monsters"};
// The same table as master::EventQuests, read through a different row type.
constexpr Master<EventPay> EventPays{master::EventQuests.name};
constexpr Master<EventDto> Events{"events"};

enum Cycle : uint32_t { Always = 0, Weekly = 1, Monthly = 11, WeeklyGuerrilla = 21 };

std::string backgroundName(uint32_t number)
{
    return "a_" + std::to_string(number) + "_1";
}

/// Where a wave has several rows the first is fought, so that the room and every member see the same.
template <class Row>
std::vector<Quest::Wave> wavesOf(const std::map<uint32_t, Row>& rows, auto belongs)
{
    // Rows come in id order and emplace leaves an existing key alone, so the lowest id wins its
    // wave; the map then yields the waves in ascending order.
    std::map<uint32_t, const Row*> byWave;
    for (const auto& [id, row] : rows) {
        if (belongs(row))
            byWave.emplace(row.wave, &row);
    }
    std::vector<Quest::Wave> waves;
    for (const auto& [wave, row] : byWave) {
        // Waves are renumbered by position, so rows for waves 1, 3 and 4 become 1, 2 and 3.
        const AdventMonsterDto monster{.id = row->monster_id,
                                       .level = row->monster_level,
                                       .wave = static_cast<uint32_t>(waves.size() + 1),
                                       .is_boss = row->is_boss,
                                       .bg = backgroundName(row->bg),
                                       .bgm = row->bgm,
                                       .time_limit = QVN::Photon::kQuestTimeLimitSeconds};
        waves.push_back({monster, row->monster_drops});
    }
    return waves;
}

Quest areaQuest(World& world, const AreaQuestDto& row)
{
    const auto belongs = [&](const AreaQuestMonsterDto& monster) { return monster.area_quest_id == row.id; };
    return {QuestKind::Area,
            row.id,
            row.name,
            row.max_member_count,
            row.exp,
            row.gold,
            wavesOf(world.masters.rows(AreaMonsters), belongs)};
}

Quest eventQuest(World& world, const EventQuestDto& row)
{
    const auto belongs = [&](const EventMonster& monster) { return monster.event_quest_id == row.id; };
    const EventPay& pay = world.masters.get(EventPays, row.id);
    return {QuestKind::Event,
            row.id,
            row.name,
            row.max_member_count,
            pay.exp,
            pay.gold,
            wavesOf(world.masters.rows(EventMonsters), belongs)};
}

// cycles is matched against weekdays counted from Sunday as 0, or against days of the month from 1
// to 31, as tm_wday and tm_mday give them. A cycle type not named here counts as never on.
bool isOnCycle(const EventDto& event, uint32_t now)
{
    const std::tm today = localTime(now);
    switch (event.cycle_type) {
    case Always: return true;
    case Weekly:
    case WeeklyGuerrilla: return std::ranges::count(event.cycles, today.tm_wday) != 0;
    case Monthly: return std::ranges::count(event.cycles, today.tm_mday) != 0;
    default: return false;
    }
}

} // namespace

std::optional<Quest> Quest::find(World& world, uint32_t type, uint32_t id)
{
    // Stays without waves when the kind or the id is unknown, so the one test at the end covers
    // those cases as well as a quest without monsters.
    Quest quest;
    if (type == static_cast<uint32_t>(QuestKind::Area)) {
        if (const AreaQuestDto* row = world.masters.find(master::AreaQuests, id))
            quest = areaQuest(world, *row);
    } else if (type == static_cast<uint32_t>(QuestKind::Event)) {
        if (const EventQuestDto* row = world.masters.find(master::EventQuests, id))
            quest = eventQuest(world, *row);
    }
    return quest.waves.empty() ? std::nullopt : std::optional(quest);
}

std::vector<AdventMonsterDto> Quest::monsters() const
{
    std::vector<AdventMonsterDto> list;
    for (const Wave& wave : waves)
        list.push_back(wave.monster);
    return list;
}

bool isHeld(World& world, const EventQuestDto& quest)
{
    const EventDto* event = world.masters.find(Events, quest.event_id);
    if (!event || !isInTerm(*event, world.now) || !isInTerm(quest, world.now) || !isOnCycle(*event, world.now))
        return false;
    const uint32_t timeOfDay = world.now - startOfDay(world.now);
    // No windows means open all day. A window includes its start and excludes its end: one from
    // 36000 to 39600 opens at 10:00:00 and is shut at 11:00:00.
    return quest.guerrilla_times.empty() || std::ranges::any_of(quest.guerrilla_times, [&](const auto& window) {
               return window.start <= timeOfDay && timeOfDay < window.end;
           });
}

} // namespace server::api
