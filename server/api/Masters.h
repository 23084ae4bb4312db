// The master rows of the built content: as text for the clients, and as records for the endpoints.
//
// A table is parsed when it is first used. One that the content lacks is empty. Any thread may read; `turnTo` writes
// through the store's writer, and so runs only while the game server holds its lock.
#pragma once

#include "game/records/Json.h"
#include "server/api/Refusal.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>

namespace server::api {

/// Names a file of content/masters and the record of its rows.
template <class Row>
struct Master {
    std::string_view name;
};

class Database;

class Masters {
public:
    Masters(std::filesystem::path folder, Database& database);

    template <class Row>
    const std::map<uint32_t, Row>& rows(Master<Row> master)
    {
        const std::lock_guard lock(_parsing);
        auto& parsed = _parsed[{master.name, typeid(Row)}];
        if (!parsed)
            parsed = parse(master);
        return *static_cast<const std::map<uint32_t, Row>*>(parsed.get());
    }

    template <class Row>
    const Row* find(Master<Row> master, uint32_t id)
    {
        const auto found = rows(master).find(id);
        return found == rows(master).end() ? nullptr : &found->second;
    }

    /// Refuses the request when there is no such row.
    template <class Row>
    const Row& get(Master<Row> master, uint32_t id)
    {
        const Row* row = find(master, id);
        require(row != nullptr, Error::NotFound);
        return *row;
    }

    /// A table that clients keep a copy of. Its revision rises whenever the content changes it.
    struct Served {
        uint64_t revision = 0;
        std::string rows;
        std::vector<uint32_t> deleted; ///< Every id that it once had and has no more.
    };
    using ServedTables = std::map<std::string, Served, std::less<>>;
    /// As they are now: a new day dates the daily missions in a new copy.
    std::shared_ptr<const ServedTables> served() const;

    /// Whether the daily missions are dated to the day of `now`.
    bool isDatedTo(uint32_t now) const;
    /// Dates them so.
    void turnTo(uint32_t now);

private:
    std::string read(std::string_view name) const;
    void serve(ServedTables& tables, std::string_view name, std::string rows);

    template <class Row>
    std::shared_ptr<const void> parse(Master<Row> master) const
    {
        std::vector<Row> list;
        if (!QVN::Model::Dto::LoadJson(list, read(master.name)))
            throw std::runtime_error("the master table " + std::string(master.name) + " is damaged");
        auto byId = std::make_shared<std::map<uint32_t, Row>>();
        for (Row& row : list)
            byId->emplace(row.id, std::move(row));
        return byId;
    }

    std::filesystem::path _folder;
    Database& _database;
    std::mutex _parsing;
    std::map<std::pair<std::string_view, std::type_index>, std::shared_ptr<const void>> _parsed;
    mutable std::mutex _serving;
    std::shared_ptr<const ServedTables> _served;
    std::atomic<uint32_t> _day = 0;
};

} // namespace server::api
