/*
 * Fills the master tables from one JSON file each and answers lookups on them. Loading stops at
 * the first bad file, so a caller gets the whole set or an exception. The lookups scan rows in
 * table order and fall back to a default.
 */
#include "server/rooms/battle/BattleMasters.h"

#include "game/records/Json.h"
#include "server/http/Files.h"

namespace server::rooms {

BattleMasters BattleMasters::load(const std::filesystem::path& folder)
{
    const auto read = [&](const std::string& table, auto& rows) {
        const std::filesystem::path path = folder / (table + ".json");
        if (!exists(path))
            return;
        // Read whole: a character at a time, the tables took the server's start a few milliseconds.
        const auto bytes = http::readBelow(folder, table + ".json");
        // A file that exists but cannot be read throws too; only a missing one counts as an empty
        // table.
        if (!bytes || !Dto::LoadJson(rows, *bytes))
            throw std::runtime_error(path.string() + " is not a list of master rows");
    };
    BattleMasters masters;
    read("monsters", masters.monsters);
    read("monster_skills", masters.monsterSkills);
    read("monster_relatives", masters.monsterRelatives);
    read("weapon_types", masters.weaponTypes);
    read("skills", masters.skills);
    read("status_effects", masters.statusEffects);
    read("burst_attacks", masters.burstAttacks);
    return masters;
}

float BattleMasters::damageCoefficient(uint32_t monsterId, uint32_t weaponType) const
{
    for (const Dto::MonsterRelativeDto& row : monsterRelatives) {
        if (row.monster_id == monsterId && uint32_t(row.weapon_type) == weaponType)
            return row.damage_coef;
    }
    return 1;
}

uint32_t BattleMasters::burstAttackId(uint32_t type, uint32_t element) const
{
    uint32_t id = 0;
    for (const Dto::BurstAttackDto& row : burstAttacks) {
        // The first row of the type stands in until one of the element replaces it: with ids 3
        // (element 1) and 9 (element 2), element 2 gives 9 and element 5 gives 3.
        if (row.type == type && (id == 0 || row.element_id == element))
            id = row.id;
    }
    return id;
}

} // namespace server::rooms
