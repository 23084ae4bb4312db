// Keeps a client's copies of the master tables and of its own tables current.

#include "game/records/TableId.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"

namespace server::api {

namespace {

/// The client's own tables, "users" first.
const std::vector<std::string_view>& userTables()
{
    static const std::vector<std::string_view> names(QVN::Model::UserTableNames.begin(),
                                                     QVN::Model::UserTableNames.end());
    return names;
}

/// The revisions that a client has, by table.
struct KnownRevisions {
    std::map<std::string_view, std::optional<uint64_t>> byTable;

    void fields(auto& field)
    {
        for (auto& [name, revision] : byTable)
            field(name, revision);
    }
};

struct DifferencesBody {
    KnownRevisions user;
    KnownRevisions masters;

    void fields(auto& field)
    {
        field("user_notifications", user);
        field("masters", masters);
    }

    /// The full fetch asks for the user tables among the masters.
    std::optional<uint64_t> known(std::string_view name) const
    {
        return user.byTable.at(name) ? user.byTable.at(name) : masters.byTable.at(name);
    }
};

/// A client waits for every table whose revision it is told, so before there is a hunter it is told only of "users".
std::span<const std::string_view> userTablesOf(Call& call)
{
    return std::span(userTables()).first(call.hasHunter(call.callerId) ? userTables().size() : 1);
}

/// One above the store's, because a client takes 0 for "never fetched".
uint64_t revisionOf(Call& call, std::string_view name)
{
    return call.store.database().revision(name, call.callerId) + 1;
}

JsonObject entry(std::string_view name, uint64_t revision)
{
    return JsonObject().add("table", std::string(name)).add("revision", revision);
}

std::string arrayOf(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += (text.empty() ? "" : ",") + row;
    return "[" + text + "]";
}

JsonObject userDifference(Call& call, std::string_view name, uint64_t known)
{
    const uint64_t revision = revisionOf(call, name);
    const uint64_t since = known == 0 || known > revision ? 0 : known - 1;
    const auto changes = call.store.database().changesSince(name, call.callerId, since);
    return entry(name, revision).raw("updated", arrayOf(changes.updated)).add("deleted", changes.deleted);
}

JsonObject masterDifference(std::string_view name, const Masters::Served& table, uint64_t known)
{
    if (known == table.revision)
        return entry(name, known).raw("updated", "[]").raw("deleted", "[]");
    return entry(name, table.revision).raw("updated", table.rows).add("deleted", table.deleted);
}

DifferencesBody readBody(Call& call)
{
    DifferencesBody body;
    for (const std::string_view name : userTables())
        body.user.byTable[name];
    for (const auto& [name, table] : call.masters.served())
        body.user.byTable[name];
    body.masters = body.user;
    return call.body(std::move(body));
}

void differences(Call& call)
{
    const DifferencesBody body = readBody(call);
    // Turns the daily missions to a new day together with their master rows.
    if (call.hasHunter(call.callerId))
        call.me().save();

    std::vector<JsonObject> user;
    for (const std::string_view name : userTablesOf(call)) {
        if (const auto known = body.known(name))
            user.push_back(userDifference(call, name, *known));
    }
    std::vector<JsonObject> masters;
    for (const auto& [name, table] : call.masters.served()) {
        if (const auto known = body.known(name))
            masters.push_back(masterDifference(name, table, *known));
    }
    call.answer.add("user_notifications", user).add("masters", masters);
    call.reportsRevisions = false;
}

} // namespace

void reportRevisions(Call& call)
{
    std::vector<JsonObject> user;
    for (const std::string_view name : userTablesOf(call))
        user.push_back(entry(name, revisionOf(call, name)));
    std::vector<JsonObject> masters;
    for (const auto& [name, table] : call.masters.served())
        masters.push_back(entry(name, table.revision));
    call.answer.add("user_notifications", user).add("masters", masters);
}

void addSyncEndpoints(Router& router)
{
    router.add<EndpointId::ClientDifferencesAllGet>(differences);
}

} // namespace server::api
