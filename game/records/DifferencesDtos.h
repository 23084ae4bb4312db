// What a client sends and is sent to keep its copies of the master tables and of its own tables current.
#pragma once

#include "game/records/Fields.h"
#include "game/records/ServiceDtos.h"
#include "game/records/TableId.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QVN::Model::Dto {

/// The revision that the client holds of each table that it names, in the order that it names them. A record to load
/// into names every table of the game's list, the only ones that a client asks about.
struct TableRevisionsDto {
    std::vector<std::pair<std::string, std::optional<uint64_t>>> tables;

    TableRevisionsDto()
    {
        for (const std::string_view name : UserTableNames)
            tables.emplace_back(name, std::nullopt);
        for (const std::string_view name : MasterTableNames)
            tables.emplace_back(name, std::nullopt);
    }
    explicit TableRevisionsDto(const std::vector<MasterVersionDto>& revisions)
    {
        for (const MasterVersionDto& entry : revisions)
            tables.emplace_back(entry.table, entry.revision);
    }

    /// None when the client does not name the table.
    std::optional<uint64_t> of(std::string_view name) const
    {
        for (const auto& [table, revision] : tables) {
            if (table == name)
                return revision;
        }
        return std::nullopt;
    }

    void fields(auto& field)
    {
        for (auto& [name, revision] : tables)
            field(name, revision);
    }
};

struct ClientDifferencesAllGetRequestDto {
    std::optional<TableRevisionsDto> user_notifications; ///< The player's own tables.
    std::optional<TableRevisionsDto> masters;            ///< The full fetch names the player's tables here too.
    std::optional<TableRevisionsDto> information;        ///< The server reads nothing of it.

    void fields(auto& field)
    {
        field("user_notifications", user_notifications);
        field("masters", masters);
        field("information", information);
    }
};

/// What changed in one table since the revision that the client holds.
struct TableDifferenceDto {
    std::string table;
    uint64_t revision = 0;
    RawJson updated; ///< A list of the table's rows, as its own record writes them.
    std::vector<uint32_t> deleted;

    void fields(auto& field)
    {
        field("table", table);
        field("revision", revision);
        field("updated", updated);
        field("deleted", deleted);
    }
};

struct ClientDifferencesAllGetRequestResponseDto {
    std::vector<TableDifferenceDto> user_notifications;
    std::vector<TableDifferenceDto> masters;

    void fields(auto& field)
    {
        field("user_notifications", user_notifications);
        field("masters", masters);
    }
};

/// The revisions that every answer to a caller reports, so that the client fetches the differences of a table that
/// is newer than its copy.
struct TableRevisionReportDto {
    std::vector<MasterVersionDto> user_notifications; ///< The caller's own tables.
    std::vector<MasterVersionDto> masters;
    std::optional<std::vector<MasterVersionDto>> information; ///< Read by the client; this server sends none.

    void fields(auto& field)
    {
        field("user_notifications", user_notifications);
        field("masters", masters);
        field("information", information);
    }
};

} // namespace QVN::Model::Dto
