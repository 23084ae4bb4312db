// Typed rows in the database. A table is one line, and needs no schema:
//
//     inline constexpr Table<HunterItemDto> HunterItems{"hunter_items"};
//
// A row lies under an owner (a hunter, a guild, or Nobody) and an id. Its record is anything with fields(). A table
// that is also read across its owners by a number of its rows names that member, and each row is kept with it as its
// key, which an index finds: a key inside the text would not be, once the text is kept deflated.
//
//     inline constexpr Table<GuildMemberApplyDto> Applications{"guild_applications", &GuildMemberApplyDto::hunter_id};
#pragma once

#include "game/records/Json.h"
#include "server/api/Database.h"
#include "server/api/Refusal.h"

#include <limits>

namespace server::api {

using namespace QVN::Model::Dto;

template <class Row>
struct KeyOf {
    using Member = uint32_t Row::*;
};
template <class Row>
requires(!std::is_class_v<Row>) struct KeyOf<Row> {
    using Member = std::nullptr_t;
};

template <class Row>
struct Table {
    std::string_view name;
    typename KeyOf<Row>::Member key = nullptr;
};

/// The owner of rows that belong to the whole world.
inline constexpr uint32_t Nobody = 0;

class Store {
public:
    explicit Store(Database& database) : _database(database) {}

    template <class Row>
    std::optional<Row> find(Table<Row> table, uint32_t owner, uint32_t id)
    {
        const auto json = _database.read(table.name, owner, id);
        return json ? std::optional(load<Row>(*json)) : std::nullopt;
    }

    /// Refuses the request when there is no such row.
    template <class Row>
    Row get(Table<Row> table, uint32_t owner, uint32_t id)
    {
        const auto json = _database.read(table.name, owner, id);
        require(json.has_value(), Error::NotFound);
        return load<Row>(*json);
    }

    template <class Row>
    bool has(Table<Row> table, uint32_t owner, uint32_t id)
    {
        return _database.has(table.name, owner, id);
    }

    /// By ascending id.
    template <class Row>
    std::vector<Row> all(Table<Row> table, uint32_t owner)
    {
        return loadEach<Row>(_database.readAll(table.name, owner));
    }

    /// By descending id.
    template <class Row>
    std::vector<Row> newest(Table<Row> table, uint32_t owner, uint32_t limit,
                            uint32_t belowId = std::numeric_limits<uint32_t>::max())
    {
        return loadEach<Row>(_database.readNewest(table.name, owner, limit, belowId));
    }

    /// The rows of every owner, or of the owners from `first` to `last`, by ascending owner, then id.
    template <class Row>
    std::vector<Row> everyones(Table<Row> table, uint32_t first = 0,
                               uint32_t last = std::numeric_limits<uint32_t>::max())
    {
        return loadEach<Row>(_database.readEveryones(table.name, first, last));
    }

    template <class Row>
    uint32_t count(Table<Row> table, uint32_t owner)
    {
        return _database.count(table.name, owner);
    }

    /// The rows of every owner whose key is `key`, by ascending owner, then id.
    template <class Row>
    std::vector<Row> keyed(Table<Row> table, uint32_t key)
    {
        return loadEach<Row>(_database.readKeyed(table.name, key));
    }

    template <class Row>
    uint32_t countKeyed(Table<Row> table, uint32_t key)
    {
        return _database.countKeyed(table.name, key);
    }

    /// The owners of the rows whose key is `key`, ascending.
    template <class Row>
    std::vector<uint32_t> ownersKeyed(Table<Row> table, uint32_t key)
    {
        return _database.ownersKeyed(table.name, key);
    }

    /// Keys the rows that a store from before holds without one.
    template <class Row>
    void keepKeys(Table<Row> table)
    {
        for (const auto& row : _database.readUnkeyed(table.name))
            _database.setRowKey(table.name, row.owner, row.id, load<Row>(row.json).*table.key);
    }

    template <class Row>
    void put(Table<Row> table, uint32_t owner, uint32_t id, const Row& row)
    {
        std::optional<uint32_t> key;
        if constexpr (std::is_class_v<Row>)
            key = table.key ? std::optional(row.*table.key) : std::nullopt;
        _database.write(table.name, owner, id, ToJson(row), key);
    }

    template <class Row>
    void erase(Table<Row> table, uint32_t owner, uint32_t id)
    {
        _database.erase(table.name, owner, id);
    }

    /// Leaves no gap behind: only for a table that no client catches up on.
    template <class Row>
    void remove(Table<Row> table, uint32_t owner, uint32_t id)
    {
        _database.remove(table.name, owner, id);
    }

    /// Drops all but the owner's newest `count` rows, leaving no gaps: only for a table that no client catches up on.
    template <class Row>
    void keepNewest(Table<Row> table, uint32_t owner, uint32_t count)
    {
        _database.keepNewest(table.name, owner, count);
    }

    /// An id that no owner's row of this table has had.
    template <class Row>
    uint32_t nextId(Table<Row> table)
    {
        return _database.next(table.name);
    }

    Database& database() { return _database; }

private:
    template <class Row>
    static Row load(const std::string& json)
    {
        Row row{};
        LoadJson(row, json);
        return row;
    }

    template <class Row>
    static std::vector<Row> loadEach(const std::vector<std::string>& texts)
    {
        std::vector<Row> rows(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            LoadJson(rows[i], texts[i]);
        return rows;
    }

    Database& _database;
};

} // namespace server::api
