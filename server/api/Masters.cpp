/*
 * Builds the master tables that clients copy and gives each a revision that moves only when its
 * text does. Construction serves all but the daily missions, which first appear with `turnTo`.
 * Both go through `serve`, which compares a digest with the edition stored at the last change. A
 * finished set of tables is never altered: a new day publishes a new one under `_serving`, and
 * readers keep the one they hold.
 */
#include "server/api/Masters.h"

#include "game/records/TableId.h"
#include "server/api/Calendar.h"
#include "server/api/Tables.h"
#include "server/http/Crypto.h"
#include "server/http/Files.h"

#include <algorithm>
#include <set>

namespace server::api {

namespace {

/// What is remembered of a served table from one start to the next.
struct Edition {
    uint64_t revision = 0;
    std::string digest;
    std::vector<uint32_t> everyId;
    std::vector<uint32_t> deleted;

    void fields(auto& field)
    {
        field("revision", revision);
        field("digest", digest);
        field("every_id", everyId);
        field("deleted", deleted);
    }
};

struct RowId {
    uint32_t id = 0;

    void fields(auto& field) { field("id", id); }
};

// With known ids 1, 2, 3 and rows 1, 3, 4, id 2 is left as deleted and 4 joins `everyId`. Since
// `everyId` never shrinks, a later table without 2 still reports it, and one that has it again
// takes it off the list.
void revise(Edition& edition, std::string_view name, const std::string& rows)
{
    std::vector<RowId> present;
    if (!LoadJson(present, rows))
        throw std::runtime_error("the master table " + std::string(name) + " is damaged");

    std::set<uint32_t> gone(edition.everyId.begin(), edition.everyId.end());
    for (const RowId row : present) {
        if (!gone.erase(row.id))
            edition.everyId.push_back(row.id);
    }
    edition.deleted.assign(gone.begin(), gone.end());
    // From the real clock, so that a client's copy is also outdated by a server whose store was emptied.
    edition.revision = std::max<uint64_t>(edition.revision + 1, std::time(nullptr));
}

} // namespace

Masters::Masters(std::filesystem::path folder, Database& database) : _folder(std::move(folder)), _database(database)
{
    Database::Transaction transaction(database);
    // Every master table that the client keeps, but the daily missions, which `turnTo` dates.
    using namespace QVN::Model;
    ServedTables tables;
    for (int id = 0; id < TableCount; ++id) {
        const auto table = static_cast<TableId>(id);
        if (!isUserTable(table) && table != TableId::DailyMissions)
            serve(tables, tableName(table), read(tableName(table)));
    }
    // The editions are committed before the tables are published, so no client gets a revision
    // that the store has not recorded.
    transaction.commit();
    _served = std::make_shared<const ServedTables>(std::move(tables));
}

std::shared_ptr<const Masters::ServedTables> Masters::served() const
{
    const std::lock_guard lock(_serving);
    return _served;
}

bool Masters::isDatedTo(uint32_t now) const
{
    return _day == startOfDay(now);
}

void Masters::turnTo(uint32_t now)
{
    const uint32_t day = startOfDay(now);
    if (day == _day)
        return;
    std::vector<DailyMissionDto> missions;
    // `rows` gives the parsed content, which stays undated; only the copies take the day.
    for (const auto& [id, row] : rows(master::DailyMissions)) {
        missions.push_back(row);
        missions.back().mission_date = day;
    }
    auto tables = *served();
    // The date is part of the text, so each new day changes the digest and raises the revision,
    // while a restart on the same day with the same content keeps it.
    serve(tables, master::DailyMissions.name, ToJson(missions));
    {
        const std::lock_guard lock(_serving);
        _served = std::make_shared<const ServedTables>(std::move(tables));
    }
    // Set last: `isDatedTo` turns true only once the dated tables are out, and if serving throws,
    // the next call tries again.
    _day = day;
}

std::string Masters::read(std::string_view name) const
{
    // A file that can't be read counts as an empty table, so `serve` lists its former ids as
    // deleted.
    return http::readBelow(_folder, std::string(name) + ".json").value_or("[]");
}

void Masters::serve(ServedTables& tables, std::string_view name, std::string rows)
{
    const std::string tableName = "edition:" + std::string(name);
    const Table<Edition> editions{tableName};
    Store store(_database);
    // A table served for the first time has an empty digest, which no SHA-256 equals, so it always
    // gets a revision.
    Edition edition = store.find(editions, Nobody, 0).value_or(Edition());
    if (const std::string digest = http::sha256(rows); digest != edition.digest) {
        edition.digest = digest;
        revise(edition, name, rows);
        store.put(editions, Nobody, 0, edition);
    }
    tables[std::string(name)] = {edition.revision, std::move(rows), edition.deleted};
}

} // namespace server::api
