// Keeps a client's copies of the master tables and of its own tables current.

#include "game/records/DifferencesDtos.h"
#include "game/records/TableId.h"
#include "server/api/Call.h"
#include "server/api/Missions.h"
#include "server/api/endpoints/Endpoints.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace server::api {

namespace {

/// The client's own tables, "users" first.
const std::vector<std::string_view>& userTables()
{
    static const std::vector<std::string_view> names(QVN::Model::UserTableNames.begin(),
                                                     QVN::Model::UserTableNames.end());
    return names;
}

/// The full fetch asks for the user tables among the masters.
std::optional<uint64_t> known(const ClientDifferencesAllGetRequestDto& body, std::string_view name)
{
    const auto of = [&](const std::optional<TableRevisionsDto>& tables) {
        return tables ? tables->of(name) : std::nullopt;
    };
    const auto user = of(body.user_notifications);
    return user ? user : of(body.masters);
}

/// A client waits for every table whose revision it is told, so before there is a hunter it is told only of "users".
std::span<const std::string_view> userTablesOf(Call& call)
{
    return std::span(userTables()).first(call.hasHunter(call.callerId) ? userTables().size() : 1);
}

/// The caller's tables, and last the table that tells whether its day is begun.
const std::vector<std::string_view>& ownTables()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all = userTables();
        all.push_back(dayTable());
        return all;
    }();
    return names;
}

/// Of each of the caller's tables, one above the store's, because a client takes 0 for "never fetched".
std::vector<uint64_t> userRevisionsOf(Call& call, std::span<const std::string_view> names)
{
    std::vector<uint64_t> revisions =
        call.ownRevisions.empty()
            ? call.store.database().revisions(names, call.callerId)
            : std::vector<uint64_t>(call.ownRevisions.begin(), call.ownRevisions.begin() + ptrdiff_t(names.size()));
    for (uint64_t& revision : revisions)
        ++revision;
    return revisions;
}

/// Each of the caller's tables as a report lists it, up to its revision's figure: written once, as the generic
/// writer took a seventh of a small read's work for the list.
const std::vector<std::string>& reportedPrefixes()
{
    static const std::vector<std::string> prefixes = [] {
        std::vector<std::string> all;
        for (const std::string_view name : userTables()) {
            std::string text = ToJson(MasterVersionDto{std::string(name), 0});
            if (!text.ends_with(":0}"))
                throw std::logic_error("a table's revision is no longer the last of its report");
            text.resize(text.size() - 2);
            all.push_back(std::move(text));
        }
        return all;
    }();
    return prefixes;
}

/// The masters' revisions as a report lists them, written once for each copy of the served tables rather than for
/// every answer.
std::shared_ptr<const std::string> mastersReportOf(const std::shared_ptr<const Masters::ServedTables>& served)
{
    static std::mutex mutex;
    static std::shared_ptr<const Masters::ServedTables> written;
    static std::shared_ptr<const std::string> text;
    const std::lock_guard lock(mutex);
    if (written != served) {
        std::vector<MasterVersionDto> masters;
        for (const auto& [name, table] : *served)
            masters.push_back({std::string(name), table.revision});
        text = std::make_shared<const std::string>(ToJson(masters));
        written = served;
    }
    return text;
}

/// A member's key as an answer writes it, with its colon.
std::string keyTextOf(std::string_view key)
{
    const std::string object = JsonObject().raw(key, "").text();
    return object.substr(1, object.size() - 2);
}

std::string arrayOf(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += (text.empty() ? "" : ",") + row;
    return "[" + text + "]";
}

TableDifferenceDto userDifference(Call& call, std::string_view name, uint64_t revision, uint64_t known)
{
    const uint64_t since = known == 0 || known > revision ? 0 : known - 1;
    auto changes = name == table::HunterMissions.name ? missionChangesSince(call, call.callerId, since)
                                                      : call.store.database().changesSince(name, call.callerId, since);
    return {std::string(name), revision, {arrayOf(changes.updated)}, std::move(changes.deleted)};
}

TableDifferenceDto masterDifference(std::string_view name, const Masters::Served& table, uint64_t known)
{
    if (known == table.revision)
        return {std::string(name), known, {"[]"}, {}};
    return {std::string(name), table.revision, {table.rows}, table.deleted};
}

/// The answer holds the revisions that every other answer reports, and the rows that changed.
ClientDifferencesAllGetRequestResponseDto differences(Call& call, const ClientDifferencesAllGetRequestDto& body)
{
    // Turns the daily missions to a new day together with their master rows.
    if (call.hasHunter(call.callerId))
        call.me().save();

    ClientDifferencesAllGetRequestResponseDto answer;
    const auto names = userTablesOf(call);
    const std::vector<uint64_t> revisions = userRevisionsOf(call, names);
    for (size_t index = 0; index < names.size(); ++index) {
        if (const auto revision = known(body, names[index]))
            answer.user_notifications.push_back(userDifference(call, names[index], revisions[index], *revision));
    }
    const auto served = call.masters.served();
    for (const auto& [name, table] : *served) {
        if (const auto revision = known(body, name))
            answer.masters.push_back(masterDifference(name, table, *revision));
    }
    call.reportsRevisions = false;
    return answer;
}

} // namespace

namespace {

/// The list of the caller's revisions, as a report writes them: in place, at its largest length and then cut to what
/// it took, as appending each piece of each table cost as much again.
void appendOwnReport(std::span<const uint64_t> reported, std::string& text)
{
    const auto& prefixes = reportedPrefixes();
    if (reported.size() > prefixes.size())
        throw std::runtime_error("a report of more tables than the caller has");
    if (reported.empty()) {
        text.append("[]");
        return;
    }
    size_t most = 1;
    for (size_t index = 0; index < reported.size(); ++index)
        most += 1 + prefixes[index].size() + std::numeric_limits<uint64_t>::digits10 + 1 + 1;
    const size_t start = text.size();
    text.resize(start + most);
    char* at = text.data() + start;
    char* const end = text.data() + text.size();
    for (size_t index = 0; index < reported.size(); ++index) {
        *at++ = index == 0 ? '[' : ',';
        at = static_cast<char*>(std::memcpy(at, prefixes[index].data(), prefixes[index].size())) +
             prefixes[index].size();
        at = std::to_chars(at, end, reported[index]).ptr;
        *at++ = '}';
    }
    *at++ = ']';
    text.resize(size_t(at - text.data()));
}

} // namespace

std::string ownReportOf(std::span<const uint64_t> reported)
{
    std::string own;
    own.reserve(reported.size() * 40 + 2);
    appendOwnReport(reported, own);
    return own;
}

const std::string& betweenReports()
{
    static const std::string between = ",\"" + keyOf(&TableRevisionReportDto::masters) + "\":";
    return between;
}

void reportRevisions(Call& call)
{
    static const std::string users = keyTextOf(keyOf(&TableRevisionReportDto::user_notifications));
    call.ownReported = userRevisionsOf(call, userTablesOf(call));
    const auto mastersText = mastersReport(call.masters);
    // The whole answer is written at its length, the report straight after the answer's members, as the generic
    // writer took a seventh of a small read's work for the report, and a report of its own, copied into the answer,
    // copied the masters' part twice.
    const std::string_view members = call.answer.members();
    std::string& text = call.reportedText;
    text.clear();
    text.reserve(members.size() + 2 + users.size() + call.ownReported.size() * 72 + 2 + betweenReports().size() +
                 mastersText->size() + 1);
    text.append("{").append(members).append(members.empty() ? "" : ",").append(users);
    call.ownReportAt = text.size();
    appendOwnReport(call.ownReported, text);
    call.ownReportSize = text.size() - call.ownReportAt;
    text.append(betweenReports()).append(*mastersText).append("}");
}

std::shared_ptr<const std::string> mastersReport(const Masters& masters)
{
    return mastersReportOf(masters.served());
}

std::vector<uint64_t> ownRevisionsOf(Database& database, uint32_t callerId)
{
    return database.revisions(ownTables(), callerId);
}

void addSyncEndpoints(Router& router)
{
    router.add<EndpointId::ClientDifferencesAllGet>(differences);
}

} // namespace server::api
