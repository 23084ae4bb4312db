#include "server/api/Database.h"

#include "server/api/KnownRevisions.h"
#include "server/api/LogWrites.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sqlite3.h>
#include <stdexcept>
#include <zlib.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace server::api {

namespace {

// Readers see the last commit while the one writer works: a reader's connection opens the file read-only.
// A request lies in the order it was noted, and its answer under its account and its count there: each change adds
// to the ends of the two, and the old are trimmed from their starts, so that a change writes few pages of each. An
// answer names its request, as the counts start again once an account has none kept.
// The log is copied into the file every two thousand pages rather than SQLite's thousand: changes write the same few
// pages over and over, and each copy moves each of them once and syncs the file. No more, as the log's index keeps
// every copy of a page in the log in one run of its slots, which each write of that page and each look for it walks
// to its end: at four thousand pages that walk was a seventh of a change's instructions.
constexpr const char* Schema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA wal_autocheckpoint = 2000;
    PRAGMA secure_delete = FAST;
    BEGIN IMMEDIATE;
    CREATE TABLE IF NOT EXISTS rows (name TEXT, owner INTEGER, id INTEGER, revision INTEGER, json TEXT, key INTEGER,
                                     PRIMARY KEY (name, owner, id)) WITHOUT ROWID;
    CREATE INDEX IF NOT EXISTS rows_by_revision ON rows (name, owner, revision);
    CREATE TABLE IF NOT EXISTS sequences (name TEXT PRIMARY KEY, last INTEGER);
    CREATE TABLE IF NOT EXISTS keys (name TEXT, key TEXT, id INTEGER, PRIMARY KEY (name, key), UNIQUE (name, id));
    CREATE TABLE IF NOT EXISTS requests (time INTEGER, key TEXT, account INTEGER, kept INTEGER);
    CREATE TABLE IF NOT EXISTS answers (account INTEGER, kept INTEGER, key TEXT, headers TEXT, body, cut_at INTEGER,
                                        revisions_at INTEGER, revisions TEXT, PRIMARY KEY (account, kept))
                                        WITHOUT ROWID;
    COMMIT;
)";

// A store from before rows were found by a key of theirs: its rows have none until the server keys them at its start.
constexpr const char* RowsByKey = R"(
    BEGIN IMMEDIATE;
    ALTER TABLE rows ADD COLUMN key INTEGER;
    COMMIT;
)";

// A store from before kept its rows by a number of their own, beside a second tree of their keys that every write
// changed too: the rows now lie in the order of their keys alone.
constexpr const char* RowsByTheirKeys = R"(
    BEGIN IMMEDIATE;
    CREATE TABLE rows_by_their_keys (name TEXT, owner INTEGER, id INTEGER, revision INTEGER, json TEXT, key INTEGER,
                                     PRIMARY KEY (name, owner, id)) WITHOUT ROWID;
    INSERT INTO rows_by_their_keys SELECT name, owner, id, revision, json, key FROM rows;
    DROP TABLE rows;
    ALTER TABLE rows_by_their_keys RENAME TO rows;
    CREATE INDEX rows_by_revision ON rows (name, owner, revision);
    COMMIT;
)";

// A store from before found its answers of a past day by a tree of their times, which each change wrote to: they now
// go with their requests, which have that tree already.
constexpr const char* AnswersWithTheirRequests = R"(
    BEGIN IMMEDIATE;
    DELETE FROM answers WHERE key NOT IN (SELECT key FROM requests);
    DROP INDEX answers_by_time;
    COMMIT;
)";

// A store from before the answers were kept by account: its answers count as nobody's, and go with their day.
constexpr const char* AnswersByAccount = R"(
    BEGIN IMMEDIATE;
    ALTER TABLE answers ADD COLUMN account INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE answers ADD COLUMN kept INTEGER NOT NULL DEFAULT 0;
    COMMIT;
)";

// A store from before kept its requests and its answers under their tokens, each with a second tree to find the old
// and an account's oldest by, which every change wrote to at places of their tokens' chance. Old counts may repeat,
// as a store from before counted none: they are counted again in their order.
constexpr const char* RequestsInTime = R"(
    BEGIN IMMEDIATE;
    CREATE TABLE answers_in_order (account INTEGER, kept INTEGER, key TEXT, headers TEXT, body,
                                   PRIMARY KEY (account, kept)) WITHOUT ROWID;
    INSERT INTO answers_in_order
        SELECT account, row_number() OVER (PARTITION BY account ORDER BY kept, time, key), key, headers, body
        FROM answers WHERE key IN (SELECT key FROM requests);
    CREATE TABLE requests_in_time (time INTEGER, key TEXT, account INTEGER, kept INTEGER, PRIMARY KEY (time, key))
                                   WITHOUT ROWID;
    INSERT INTO requests_in_time
        SELECT requests.time, requests.key, answers_in_order.account, answers_in_order.kept
        FROM requests LEFT JOIN answers_in_order ON answers_in_order.key = requests.key;
    DROP TABLE requests;
    DROP TABLE answers;
    ALTER TABLE requests_in_time RENAME TO requests;
    ALTER TABLE answers_in_order RENAME TO answers;
    COMMIT;
)";

// A store from before kept its requests in the order of their times, as clients signed them, and then of their
// tokens: each change noted its own among those of its second at a place of its token's chance, and a clock that
// went back noted each at the start of the tree, so that SQLite evened out their leaves with those beside them at
// nearly every change. They now lie in the order they came, each at the end, and the writer finds them by what it
// knows of them.
constexpr const char* RequestsNoted = R"(
    BEGIN IMMEDIATE;
    CREATE TABLE requests_noted (time INTEGER, key TEXT, account INTEGER, kept INTEGER);
    INSERT INTO requests_noted SELECT time, key, account, kept FROM requests ORDER BY time, key;
    DROP TABLE requests;
    ALTER TABLE requests_noted RENAME TO requests;
    COMMIT;
)";

// A store from before kept each answer whole.
constexpr const char* AnswersCut = R"(
    BEGIN IMMEDIATE;
    ALTER TABLE answers ADD COLUMN cut_at INTEGER;
    COMMIT;
)";

// A store from before kept the report of the caller's revisions in each answer, some two thirds of a small change's
// text, which had SQLite even out the account's full pages at every third change: they are kept as their figures.
constexpr const char* AnswersWithTheirRevisions = R"(
    BEGIN IMMEDIATE;
    ALTER TABLE answers ADD COLUMN revisions_at INTEGER;
    ALTER TABLE answers ADD COLUMN revisions TEXT;
    COMMIT;
)";

// Each owner's table keeps its revision beside its rows, raised with each row that changes, so that an answer reads
// all of the caller's at once. A store from before has them from its rows.
constexpr const char* RevisionsBeside = R"(
    BEGIN IMMEDIATE;
    CREATE TABLE revisions (owner INTEGER, name TEXT, revision INTEGER, PRIMARY KEY (owner, name)) WITHOUT ROWID;
    INSERT INTO revisions SELECT owner, name, max(revision) FROM rows GROUP BY owner, name;
    COMMIT;
)";

// An account's changes of a day are counted beside its revisions, under a name that no table has ("changes of the
// day"), with the day: a change writes its owner's revisions anyway, where a tree of the counts alone was one more
// page of every commit.
constexpr const char* ChangesBesideRevisions = R"(
    BEGIN IMMEDIATE;
    ALTER TABLE revisions ADD COLUMN day INTEGER;
    COMMIT;
)";
// A store from before kept them in that tree, whose newest day's counts go on.
constexpr const char* ChangesOutOfTheirTree = R"(
    BEGIN IMMEDIATE;
    INSERT INTO revisions (owner, name, revision, day)
        SELECT account, 'changes of the day', count, day FROM changes_by_day
        WHERE day = (SELECT max(day) FROM changes_by_day) ON CONFLICT DO NOTHING;
    DROP TABLE changes_by_day;
    COMMIT;
)";

/// A row's or an answer's text, which is kept deflated once it is long enough to gain by it: a hunter's sets of
/// equipment, or the answer that makes a hunter, repeat the same keys many times over. Such a value is a blob that
/// starts with the length of its text, and a text of a store from before is read as it is.
struct Packed {
    std::string_view text;
    size_t above = 512;
};
/// A kept answer stays plain while its row fits in its page: deflating it cost a change more than all of its
/// statements together, and saved no page.
constexpr size_t AnswerPackedAbove = 900;
constexpr size_t MostDeflatedBy = 1100;

std::string pack(std::string_view text)
{
    // A window and a hash no larger than the text: zlib's defaults would clear and fill some 400 KB for each row of a
    // few kilobytes, which cost a change more than its deflating did.
    int windowBits = 9;
    while (windowBits < 15 && (size_t{1} << windowBits) < text.size())
        ++windowBits;
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, std::max(1, windowBits - 7), Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::runtime_error("the store could not deflate a row");
    std::string packed(4 + deflateBound(&stream, text.size()), '\0');
    const auto length = static_cast<uint32_t>(text.size());
    for (int byte = 0; byte < 4; ++byte)
        packed[byte] = static_cast<char>(length >> (8 * byte));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data() + 4);
    stream.avail_out = static_cast<uInt>(packed.size() - 4);
    const int deflated = deflate(&stream, Z_FINISH);
    packed.resize(4 + stream.total_out);
    deflateEnd(&stream);
    if (deflated != Z_STREAM_END)
        throw std::runtime_error("the store could not deflate a row");
    return packed;
}

std::string unpack(std::string_view packed)
{
    if (packed.size() < 4)
        throw std::runtime_error("the store holds a damaged row");
    uLongf length = 0;
    for (int byte = 0; byte < 4; ++byte)
        length |= uLongf(static_cast<unsigned char>(packed[byte])) << (8 * byte);
    // Deflating shrinks a text by at most some thousand times: a damaged length would have the row take gigabytes.
    if (length > (packed.size() - 4) * MostDeflatedBy)
        throw std::runtime_error("the store holds a damaged row");
    std::string text(length, '\0');
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &length, reinterpret_cast<const Bytef*>(packed.data() + 4),
                   packed.size() - 4) != Z_OK ||
        length != text.size())
        throw std::runtime_error("the store holds a damaged row");
    return text;
}

/// Tells `known` of the owners whose revisions `commit` makes seen before it, where a reader could see them, and again
/// once it is over, made or failed.
template <class Commit>
void tellingOf(KnownRevisions* known, std::span<const uint32_t> owners, const Commit& commit)
{
    if (!known || owners.empty())
        return commit();
    known->changing(owners);
    try {
        commit();
    } catch (...) {
        known->changed(owners);
        throw;
    }
    known->changed(owners);
}

/// SQLite counts the memory that it takes under one lock of the whole process at every allocation, which every reader
/// then takes and lets go of some ten times a read: nothing here asks for the count. It can be turned off only before
/// SQLite starts, and stays as it is where the process has started it already.
void countNoMemory()
{
    [[maybe_unused]] static const int once = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

/// Of a request's token, for the writer's look for it.
uint64_t notedHash(std::string_view request)
{
    return std::hash<std::string_view>{}(request);
}

[[noreturn]] void fail(sqlite3* connection)
{
    const char* file = sqlite3_db_filename(connection, "main");
    throw std::runtime_error(std::string(file ? file : "the store") + ": " + sqlite3_errmsg(connection));
}

} // namespace

/// One run of a prepared statement.
class Database::Query {
public:
    template <class... Arguments>
    Query(Database& database, sqlite3_stmt* statement, const Arguments&... arguments)
        : _database(database), _statement(statement)
    {
        [[maybe_unused]] int index = 0;
        (bind(++index, arguments), ...);
    }
    Query(const Query&) = delete;
    ~Query() { sqlite3_reset(_statement); }

    bool step()
    {
        if (_database.strikes()) {
            _database.forgetRows();
            _database._revisionsOf.clear();
            _database._keptRanges.clear();
            _database._counted.clear();
            throw std::runtime_error(std::string(sqlite3_db_filename(sqlite3_db_handle(_statement), "main")) + ": " +
                                     sqlite3_errstr(SQLITE_IOERR));
        }
        const int result = sqlite3_step(_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            _database.forgetRows();
            _database._revisionsOf.clear();
            _database._keptRanges.clear();
            _database._counted.clear();
            fail(sqlite3_db_handle(_statement));
        }
        return result == SQLITE_ROW;
    }

    int64_t number(int column) const { return sqlite3_column_int64(_statement, column); }

    std::optional<std::string> text(int column) const
    {
        if (sqlite3_column_type(_statement, column) == SQLITE_BLOB) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
            return unpack(std::string_view(bytes, sqlite3_column_bytes(_statement, column)));
        }
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return bytes ? std::optional(std::string(bytes, sqlite3_column_bytes(_statement, column))) : std::nullopt;
    }

    /// Of a plain text, while the row is current.
    std::string_view view(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return bytes ? std::string_view(bytes, sqlite3_column_bytes(_statement, column)) : std::string_view();
    }

    int64_t singleNumber() { return step() ? number(0) : 0; }

    std::vector<std::string> texts()
    {
        std::vector<std::string> result;
        while (step())
            result.push_back(*text(0));
        return result;
    }

private:
    void bind(int index, int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    void bind(int index, std::optional<uint32_t> value)
    {
        if (value)
            return bind(index, int64_t{*value});
        sqlite3_bind_null(_statement, index);
    }
    /// SQLite reads the text where it lies, as it lasts as long as the run, rather than a copy: each run binds every
    /// parameter afresh.
    void bind(int index, std::string_view value)
    {
        sqlite3_bind_text64(_statement, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void bind(int index, Packed value)
    {
        if (value.text.size() <= value.above)
            return bind(index, value.text);
        const std::string packed = pack(value.text);
        sqlite3_bind_blob64(_statement, index, packed.data(), packed.size(), SQLITE_TRANSIENT);
    }

    Database& _database;
    sqlite3_stmt* _statement;
};

template <class... Arguments>
Database::Query Database::query(const char* sql, const Arguments&... arguments)
{
    auto& statement = _statements.try_emplace(sql, nullptr, sqlite3_finalize).first->second;
    if (!statement) {
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(_connection.get(), sql, -1, &prepared, nullptr) != SQLITE_OK)
            fail(_connection.get());
        statement.reset(prepared);
    }
    return Query(*this, statement.get(), arguments...);
}

Database::Database(const std::filesystem::path& file, Use use) : _connection(nullptr, sqlite3_close)
{
    countNoMemory();
    sqlite3* connection = nullptr;
    // One thread at a time uses a connection, as its kept statements already ask: SQLite's own lock of it, taken and
    // let go at every call, was a tenth of a small read's work.
    const int flags =
        (use == Use::Reading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(file.c_str(), &connection, flags, gatheringLog());
    _connection.reset(connection);
    if (opened != SQLITE_OK)
        throw std::runtime_error(file.string() + ": " + sqlite3_errstr(opened));
    // A reader waits only while the writer's commit moves the log aside, which is a moment.
    sqlite3_busy_timeout(connection, 10'000);
    if (use == Use::Reading)
        return;
    _writes = true;
    permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Held while the writer lives, so that a second server keeps out of the folder.
    _lock.reset(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (_lock.get() < 0 || flock(_lock.get(), LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error(file.string() + ": another server is using it");
    if (sqlite3_exec(connection, Schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    if (query("SELECT count(*) FROM pragma_table_info('answers') WHERE name = 'account'").singleNumber() == 0 &&
        sqlite3_exec(connection, AnswersByAccount, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    if (query("SELECT count(*) FROM pragma_table_info('rows') WHERE name = 'key'").singleNumber() == 0 &&
        sqlite3_exec(connection, RowsByKey, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    // Checked apart, as the query would otherwise still read the schema that the change drops from.
    const bool rowsHaveNumbers =
        query("SELECT count(*) FROM sqlite_schema WHERE name = 'rows' AND sql LIKE '%WITHOUT ROWID%'").singleNumber() ==
        0;
    if (rowsHaveNumbers && sqlite3_exec(connection, RowsByTheirKeys, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    const bool answersByTime =
        query("SELECT count(*) FROM sqlite_schema WHERE name = 'answers_by_time'").singleNumber() != 0;
    if (answersByTime && sqlite3_exec(connection, AnswersWithTheirRequests, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    const bool requestsByToken =
        query("SELECT count(*) FROM pragma_table_info('requests') WHERE name = 'kept'").singleNumber() == 0;
    if (requestsByToken && sqlite3_exec(connection, RequestsInTime, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    const bool requestsInTime =
        query("SELECT count(*) FROM sqlite_schema WHERE name = 'requests' AND sql LIKE '%WITHOUT ROWID%'")
            .singleNumber() != 0;
    if (requestsInTime && sqlite3_exec(connection, RequestsNoted, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    // Only the rows of a keyed table are in it, so that it costs the others nothing.
    if (sqlite3_exec(connection,
                     "CREATE INDEX IF NOT EXISTS rows_by_key ON rows (name, key, owner, id) WHERE key NOT NULL",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    if (query("SELECT count(*) FROM sqlite_schema WHERE name = 'revisions'").singleNumber() == 0 &&
        sqlite3_exec(connection, RevisionsBeside, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    if (query("SELECT count(*) FROM pragma_table_info('revisions') WHERE name = 'day'").singleNumber() == 0 &&
        sqlite3_exec(connection, ChangesBesideRevisions, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    const bool changesInTheirTree =
        query("SELECT count(*) FROM sqlite_schema WHERE name = 'changes_by_day'").singleNumber() != 0;
    if (changesInTheirTree && sqlite3_exec(connection, ChangesOutOfTheirTree, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    if (query("SELECT count(*) FROM pragma_table_info('answers') WHERE name = 'cut_at'").singleNumber() == 0 &&
        sqlite3_exec(connection, AnswersCut, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    if (query("SELECT count(*) FROM pragma_table_info('answers') WHERE name = 'revisions_at'").singleNumber() == 0 &&
        sqlite3_exec(connection, AnswersWithTheirRevisions, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(connection);
    // Once, at the start: no request walks them.
    sqlite3_stmt* noted = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT rowid, time, key FROM requests", -1, &noted, nullptr) != SQLITE_OK)
        fail(connection);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(noted)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(noted, 2));
        const int64_t time = sqlite3_column_int64(noted, 1);
        _noted.emplace(std::pair(time, notedHash(std::string_view(key ? key : "", sqlite3_column_bytes(noted, 2)))),
                       sqlite3_column_int64(noted, 0));
    }
    sqlite3_finalize(noted);
    if (stepped != SQLITE_DONE)
        fail(connection);
}

Database::~Database()
{
    // SQLite's own locks on the file would go with any descriptor of it that closes: the connection goes first.
    _statements.clear();
    _connection.reset();
}

void Database::Descriptor::reset(int descriptor)
{
    if (_descriptor >= 0)
        ::close(_descriptor);
    _descriptor = descriptor;
}

Database::Transaction::Transaction(Database& database) : _database(database)
{
    _database.query("BEGIN").step();
    _database._erasedFrom.clear();
    _database._raisedOwners.clear();
    _database._notedNow.clear();
    _database._trimmedNow.clear();
}

Database::Transaction::~Transaction()
{
    if (_committed)
        return;
    if (!sqlite3_get_autocommit(_database._connection.get()))
        sqlite3_exec(_database._connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    // What was trimmed or raised may be back, also where SQLite rolled back on its own after a failure.
    for (const uint32_t owner : _database._raisedOwners)
        _database._revisionsOf.erase(owner);
    _database.forgetNoted(_database._notedNow);
    _database._notedNow.clear();
    _database._trimmedNow.clear();
    _database._keptRanges.clear();
    _database._counted.clear();
    _database.forgetRows();
}

void Database::Transaction::commit()
{
    tellingOf(_database._knownRevisions, _database._raisedOwners, [&] { _database.query("COMMIT").step(); });
    _committed = true;
    _database._notedNow.clear();
    _database.forgetNoted(_database._trimmedNow);
    _database._trimmedNow.clear();
}

std::optional<std::string> Database::read(std::string_view table, uint32_t owner, uint32_t id)
{
    if (const auto known = _known.find(std::tuple(table, owner, id)); known != _known.end())
        return known->second;
    Query row = query("SELECT json FROM rows WHERE name = ? AND owner = ? AND id = ?", table, owner, id);
    auto json = row.step() ? row.text(0) : std::nullopt;
    remember(table, owner, id, json);
    return json;
}

void Database::remember(std::string_view table, uint32_t owner, uint32_t id, std::optional<std::string_view> json)
{
    if (!_writes)
        return;
    // Some hundred bytes a row besides its text: a writer's memory stays within some megabytes.
    constexpr size_t MostRows = 1 << 14, MostBytes = size_t{8} << 20;
    if (_known.size() >= MostRows || _knownBytes + (json ? json->size() : 0) > MostBytes)
        forgetRows();
    auto known = _known.find(std::tuple(table, owner, id));
    if (known == _known.end())
        known = _known.emplace(std::tuple(std::string(table), owner, id), std::nullopt).first;
    known->second = json;
    _knownBytes += json ? json->size() : 0;
}

void Database::forgetRows()
{
    _known.clear();
    _knownBytes = 0;
}

void Database::forget(std::string_view table, uint32_t owner, uint32_t id)
{
    if (const auto known = _known.find(std::tuple(table, owner, id)); known != _known.end())
        _known.erase(known);
}

bool Database::has(std::string_view table, uint32_t owner, uint32_t id)
{
    return query("SELECT 1 FROM rows WHERE name = ? AND owner = ? AND id = ? AND json NOT NULL", table, owner, id)
        .step();
}

std::vector<std::string> Database::readAll(std::string_view table, uint32_t owner)
{
    return query("SELECT json FROM rows WHERE name = ? AND owner = ? AND json NOT NULL ORDER BY id", table, owner)
        .texts();
}

std::vector<std::string> Database::readNewest(std::string_view table, uint32_t owner, uint32_t limit, uint32_t belowId)
{
    return query("SELECT json FROM rows WHERE name = ? AND owner = ? AND id < ? AND json NOT NULL "
                 "ORDER BY id DESC LIMIT ?",
                 table, owner, belowId, limit)
        .texts();
}

std::vector<std::string> Database::readEveryones(std::string_view table, uint32_t first, uint32_t last)
{
    return query("SELECT json FROM rows WHERE name = ? AND owner BETWEEN ? AND ? AND json NOT NULL ORDER BY owner, id",
                 table, first, last)
        .texts();
}

uint32_t Database::count(std::string_view table, uint32_t owner)
{
    return query("SELECT count(json) FROM rows WHERE name = ? AND owner = ?", table, owner).singleNumber();
}

// A gap keeps no key, so that the index holds only rows. The index is named: without statistics, or with some that
// an ANALYZE took while few rows were keyed, the planner walks every row of the table by its name instead.
std::vector<std::string> Database::readKeyed(std::string_view table, uint32_t key)
{
    return query("SELECT json FROM rows INDEXED BY rows_by_key WHERE name = ? AND key = ? ORDER BY owner, id", table,
                 key)
        .texts();
}

uint32_t Database::countKeyed(std::string_view table, uint32_t key)
{
    return query("SELECT count(*) FROM rows INDEXED BY rows_by_key WHERE name = ? AND key = ?", table, key)
        .singleNumber();
}

std::vector<uint32_t> Database::ownersKeyed(std::string_view table, uint32_t key)
{
    std::vector<uint32_t> owners;
    Query found = query(
        "SELECT DISTINCT owner FROM rows INDEXED BY rows_by_key WHERE name = ? AND key = ? ORDER BY owner", table, key);
    while (found.step())
        owners.push_back(uint32_t(found.number(0)));
    return owners;
}

std::vector<Database::Unkeyed> Database::readUnkeyed(std::string_view table)
{
    std::vector<Unkeyed> rows;
    Query found = query("SELECT owner, id, json FROM rows WHERE name = ? AND key IS NULL AND json NOT NULL", table);
    while (found.step())
        rows.push_back({uint32_t(found.number(0)), uint32_t(found.number(1)), *found.text(2)});
    return rows;
}

void Database::setRowKey(std::string_view table, uint32_t owner, uint32_t id, uint32_t key)
{
    query("UPDATE rows SET key = ? WHERE name = ? AND owner = ? AND id = ?", int64_t{key}, table, owner, id).step();
}

bool Database::write(std::string_view table, uint32_t owner, uint32_t id, std::string_view json,
                     std::optional<uint32_t> key)
{
    if (read(table, owner, id) == json)
        return false;
    query("REPLACE INTO rows (name, owner, id, revision, json, key) VALUES (?, ?, ?, ?, ?, ?)", table, owner, id,
          raise(table, owner), Packed{json}, key)
        .step();
    remember(table, owner, id, json);
    return true;
}

bool Database::hasErasedFrom(std::string_view table) const
{
    return std::ranges::find(_erasedFrom, table) != _erasedFrom.end();
}

void Database::noteErasing(std::string_view table)
{
    if (!hasErasedFrom(table))
        _erasedFrom.emplace_back(table);
}

void Database::erase(std::string_view table, uint32_t owner, uint32_t id)
{
    if (!has(table, owner, id))
        return;
    noteErasing(table);
    query("UPDATE rows SET json = NULL, key = NULL, revision = ? WHERE name = ? AND owner = ? AND id = ?",
          raise(table, owner), table, owner, id)
        .step();
    remember(table, owner, id, std::nullopt);
}

int64_t Database::raise(std::string_view table, uint32_t owner)
{
    // Read, then set: a statement that returns what it changed gathers it in a table of its own first, which cost a
    // change more than the two of these.
    // The writer knows whether the table has a revision to update, which costs less than a statement that asks.
    const int64_t raised = int64_t(revision(table, owner)) + 1;
    const auto store = [&] {
        auto* known = revisionsOf(owner);
        const auto at = known ? std::ranges::find(*known, table, &std::pair<std::string, uint64_t>::first)
                              : std::vector<std::pair<std::string, uint64_t>>::iterator();
        if (!known)
            query("INSERT INTO revisions (owner, name, revision) VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET "
                  "revision = excluded.revision",
                  owner, table, raised)
                .step();
        else if (at != known->end()) {
            query("UPDATE revisions SET revision = ? WHERE owner = ? AND name = ?", raised, owner, table).step();
            at->second = uint64_t(raised);
        } else {
            query("INSERT INTO revisions (owner, name, revision) VALUES (?, ?, ?)", owner, table, raised).step();
            known->emplace_back(table, uint64_t(raised));
        }
    };
    // Outside a transaction the statement commits by itself.
    if (sqlite3_get_autocommit(_connection.get())) {
        tellingOf(_knownRevisions, std::array{owner}, store);
        return raised;
    }
    if (std::ranges::find(_raisedOwners, owner) == _raisedOwners.end())
        _raisedOwners.push_back(owner);
    store();
    return raised;
}

void Database::remove(std::string_view table, uint32_t owner, uint32_t id)
{
    noteErasing(table);
    forget(table, owner, id);
    query("DELETE FROM rows WHERE name = ? AND owner = ? AND id = ?", table, owner, id).step();
}

void Database::keepNewest(std::string_view table, uint32_t owner, uint32_t count)
{
    noteErasing(table);
    std::erase_if(_known, [&](const auto& known) {
        return std::get<0>(known.first) == table && std::get<1>(known.first) == owner;
    });
    query("DELETE FROM rows WHERE name = ? AND owner = ? AND id <= (SELECT id FROM rows WHERE name = ? AND owner = ? "
          "AND json NOT NULL ORDER BY id DESC LIMIT 1 OFFSET ?)",
          table, owner, table, owner, count)
        .step();
}

uint32_t Database::next(std::string_view sequence)
{
    return query("INSERT INTO sequences VALUES (?, 1) ON CONFLICT DO UPDATE SET last = last + 1 RETURNING last",
                 sequence)
        .singleNumber();
}

uint32_t Database::last(std::string_view sequence)
{
    return query("SELECT last FROM sequences WHERE name = ?", sequence).singleNumber();
}

uint32_t Database::lookUp(std::string_view index, std::string_view key)
{
    return query("SELECT id FROM keys WHERE name = ? AND key = ?", index, key).singleNumber();
}

std::optional<std::string> Database::keyOf(std::string_view index, uint32_t id)
{
    auto row = query("SELECT key FROM keys WHERE name = ? AND id = ?", index, id);
    return row.step() ? row.text(0) : std::nullopt;
}

void Database::setKey(std::string_view index, std::string_view key, uint32_t id)
{
    query("REPLACE INTO keys VALUES (?, ?, ?)", index, key, id).step();
}

void Database::forgetKeysBelow(std::string_view index, uint32_t id)
{
    query("DELETE FROM keys WHERE name = ? AND id < ?", index, id).step();
}

std::optional<int64_t> Database::notedRow(std::string_view request, int64_t time)
{
    if (!_writes) {
        Query found = query("SELECT rowid FROM requests WHERE time = ? AND key = ?", time, request);
        return found.step() ? std::optional(found.number(0)) : std::nullopt;
    }
    const auto [from, to] = _noted.equal_range(std::pair(time, notedHash(request)));
    for (auto at = from; at != to; ++at) {
        if (query("SELECT 1 FROM requests WHERE rowid = ? AND time = ? AND key = ?", at->second, time, request).step())
            return at->second;
    }
    return std::nullopt;
}

void Database::note(std::string_view request, int64_t time)
{
    const Noted noted{std::pair(time, notedHash(request)), sqlite3_last_insert_rowid(_connection.get())};
    _noted.insert(noted);
    if (!sqlite3_get_autocommit(_connection.get()))
        _notedNow.push_back(noted);
}

void Database::forgetNoted(const std::vector<Noted>& noted)
{
    for (const auto& [at, row] : noted) {
        const auto [from, to] = _noted.equal_range(at);
        if (const auto found = std::find_if(from, to, [&](const Noted& one) { return one.second == row; }); found != to)
            _noted.erase(found);
    }
}

bool Database::isDone(std::string_view request, int64_t time)
{
    return notedRow(request, time).has_value();
}

void Database::markDone(std::string_view request, int64_t time)
{
    if (notedRow(request, time))
        return;
    query("INSERT INTO requests (time, key) VALUES (?, ?)", time, request).step();
    note(request, time);
}

Database::KeptRange& Database::keptRangeOf(uint32_t account)
{
    if (const auto known = _keptRanges.find(account); known != _keptRanges.end())
        return known->second;
    constexpr size_t MostAccounts = 1 << 14;
    if (_keptRanges.size() >= MostAccounts)
        _keptRanges.clear();
    KeptRange found;
    Query range = query("SELECT (SELECT min(kept) FROM answers WHERE account = ?1), "
                        "(SELECT max(kept) FROM answers WHERE account = ?1)",
                        int64_t{account});
    if (range.step())
        found = {range.number(0), range.number(1)};
    return _keptRanges.emplace(account, found).first->second;
}

void Database::keepAnswer(std::string_view request, int64_t time, uint32_t account, const KeptAnswer& answer)
{
    const auto [first, last] = keptRangeOf(account);
    const int64_t kept = last + 1;
    // The request is noted with its answer's place, unless it has an answer kept already.
    if (const auto noted = notedRow(request, time)) {
        query("UPDATE requests SET account = ?, kept = ? WHERE rowid = ? AND NOT EXISTS (SELECT 1 FROM answers WHERE "
              "answers.account = requests.account AND answers.kept = requests.kept AND answers.key = requests.key)",
              int64_t{account}, kept, *noted)
            .step();
        if (sqlite3_changes(_connection.get()) == 0)
            return;
    } else {
        query("INSERT INTO requests VALUES (?, ?, ?, ?)", time, request, int64_t{account}, kept).step();
        note(request, time);
    }
    std::string revisions;
    for (const uint64_t revision : answer.revisions)
        revisions.append(revisions.empty() ? "" : ",").append(std::to_string(revision));
    query("INSERT INTO answers VALUES (?, ?, ?, ?, ?, ?, ?, ?)", int64_t{account}, kept, request, answer.headers,
          Packed{answer.body, AnswerPackedAbove}, answer.cutAt, answer.revisionsAt, std::string_view(revisions))
        .step();
    keptRangeOf(account) = {first != 0 ? first : kept, kept};
}

void Database::keepNewestAnswers(uint32_t account, uint32_t count)
{
    // Each answer is counted one above the account's newest before it, so the newest `count` are those counted above
    // the newest less `count`: found at once, where an offset walked through all that it kept at every change. They
    // are trimmed once a quarter more are kept, as the oldest one at a time would have SQLite even out the start of
    // the account's answers with the pages beside it at every change.
    const auto [first, last] = keptRangeOf(account);
    if (last - first + 1 <= int64_t{count} + count / 4)
        return;
    query("DELETE FROM answers WHERE account = ? AND kept <= ?", int64_t{account}, last - int64_t{count}).step();
    // Those left are counted above it, some perhaps no longer there: the trim comes no later.
    keptRangeOf(account).first = last - int64_t{count} + 1;
}

bool Database::countChange(uint32_t account, int64_t day, uint32_t limit)
{
    if (limit == 0)
        return false;
    auto known = _counted.find(account);
    if (known == _counted.end()) {
        constexpr size_t MostAccounts = 1 << 14;
        if (_counted.size() >= MostAccounts)
            _counted.clear();
        DayCount found;
        Query row = query("SELECT day, revision FROM revisions WHERE owner = ? AND name = 'changes of the day'",
                          int64_t{account});
        if (row.step())
            found = {row.number(0), row.number(1), true};
        known = _counted.emplace(account, found).first;
    }
    DayCount& counted = known->second;
    // A new day starts again.
    const int64_t count = counted.day == day ? counted.count : 0;
    if (count >= int64_t{limit})
        return false;
    if (counted.stored)
        query("UPDATE revisions SET revision = ?, day = ? WHERE owner = ? AND name = 'changes of the day'", count + 1,
              day, int64_t{account})
            .step();
    else
        query("INSERT INTO revisions (owner, name, revision, day) VALUES (?, 'changes of the day', ?, ?)",
              int64_t{account}, count + 1, day)
            .step();
    counted = {day, count + 1, true};
    return true;
}

std::optional<Database::KeptAnswer> Database::answerOf(std::string_view request, int64_t time)
{
    const auto noted = notedRow(request, time);
    if (!noted)
        return std::nullopt;
    Query found =
        query("SELECT headers, body, cut_at, revisions_at, revisions FROM answers WHERE (account, kept, key) = "
              "(SELECT account, kept, key FROM requests WHERE rowid = ?)",
              *noted);
    if (!found.step())
        return std::nullopt;
    KeptAnswer answer{found.text(0).value_or(""), found.text(1).value_or("")};
    // Each place lies within the body, the second no later than the first.
    int64_t end = int64_t(answer.body.size());
    for (const auto& [column, at] : {std::pair{2, &answer.cutAt}, {3, &answer.revisionsAt}}) {
        if (found.view(column).empty())
            continue;
        const int64_t place = found.number(column);
        if (place < 0 || place > end)
            throw std::runtime_error("the store holds a damaged answer");
        *at = uint32_t(place);
        end = place;
    }
    for (std::string_view figures = found.view(4); !figures.empty();) {
        const size_t comma = std::min(figures.find(','), figures.size());
        uint64_t revision = 0;
        if (std::from_chars(figures.data(), figures.data() + comma, revision).ptr != figures.data() + comma ||
            comma == 0 || comma + 1 == figures.size())
            throw std::runtime_error("the store holds a damaged answer");
        answer.revisions.push_back(revision);
        figures.remove_prefix(std::min(figures.size(), comma + 1));
    }
    return answer;
}

void Database::forgetAnswers()
{
    _keptRanges.clear();
    query("DELETE FROM answers").step();
}

void Database::forgetRequestsBefore(int64_t time)
{
    // Each change trims, but mostly finds nothing that old: the writer knows it without a look.
    if (!_writes) {
        query("DELETE FROM answers WHERE (account, kept, key) IN (SELECT account, kept, key FROM requests "
              "WHERE time < ?)",
              time)
            .step();
        query("DELETE FROM requests WHERE time < ?", time).step();
        return;
    }
    std::vector<Noted> past;
    for (auto at = _noted.begin(); at != _noted.end() && at->first.first < time; ++at)
        past.push_back(*at);
    if (past.empty())
        return;
    _keptRanges.clear();
    // Each where it lies, by the row that the writer knows: the requests lie in the order they came, not of their
    // times, which clients' clocks give. The time is read again, as a row is the writer's to trust only once read.
    for (const auto& [at, row] : past) {
        query("DELETE FROM answers WHERE (account, kept, key) IN (SELECT account, kept, key FROM requests "
              "WHERE rowid = ? AND time < ?)",
              row, time)
            .step();
        query("DELETE FROM requests WHERE rowid = ? AND time < ?", row, time).step();
    }
    if (sqlite3_get_autocommit(_connection.get()))
        forgetNoted(past);
    else
        _trimmedNow.insert(_trimmedNow.end(), past.begin(), past.end());
}

Database::Changes Database::changesSince(std::string_view table, uint32_t owner, uint64_t revision)
{
    Changes changes;
    Query rows =
        query("SELECT id, json, revision FROM rows WHERE name = ? AND owner = ? AND revision > ? ORDER BY revision",
              table, owner, revision);
    while (rows.step()) {
        if (auto json = rows.text(1)) {
            changes.updated.push_back(std::move(*json));
            changes.revisions.push_back(static_cast<uint64_t>(rows.number(2)));
        } else
            changes.deleted.push_back(static_cast<uint32_t>(rows.number(0)));
    }
    return changes;
}

uint64_t Database::revision(std::string_view table, uint32_t owner)
{
    if (const auto* known = revisionsOf(owner)) {
        const auto at = std::ranges::find(*known, table, &std::pair<std::string, uint64_t>::first);
        return at != known->end() ? at->second : 0;
    }
    return query("SELECT revision FROM revisions WHERE owner = ? AND name = ?", owner, table).singleNumber();
}

std::vector<uint64_t> Database::revisions(std::span<const std::string_view> tables, uint32_t owner)
{
    std::vector<uint64_t> revisions(tables.size(), 0);
    const auto note = [&](std::string_view name, uint64_t revision) {
        const auto at = std::ranges::find(tables, name);
        if (at != tables.end())
            revisions[at - tables.begin()] = revision;
    };
    if (const auto* known = revisionsOf(owner)) {
        for (const auto& [name, revision] : *known)
            note(name, revision);
        return revisions;
    }
    Query found = query("SELECT name, revision FROM revisions WHERE owner = ? AND day IS NULL", owner);
    while (found.step())
        note(found.view(0), uint64_t(found.number(1)));
    return revisions;
}

std::vector<std::pair<std::string, uint64_t>>* Database::revisionsOf(uint32_t owner)
{
    if (!_writes)
        return nullptr;
    if (const auto known = _revisionsOf.find(owner); known != _revisionsOf.end())
        return &known->second;
    // Some 200 bytes an owner.
    constexpr size_t MostOwners = 1 << 14;
    if (_revisionsOf.size() >= MostOwners)
        _revisionsOf.clear();
    std::vector<std::pair<std::string, uint64_t>> found;
    Query rows = query("SELECT name, revision FROM revisions WHERE owner = ? AND day IS NULL", owner);
    while (rows.step())
        found.emplace_back(rows.view(0), uint64_t(rows.number(1)));
    return &_revisionsOf.emplace(owner, std::move(found)).first->second;
}

void Database::tellRevisionsTo(KnownRevisions& known)
{
    _knownRevisions = &known;
}

bool Database::hasView() const
{
    return sqlite3_txn_state(_connection.get(), "main") != SQLITE_TXN_NONE;
}

void Database::takeView()
{
    if (!hasView())
        query("SELECT 1 FROM revisions LIMIT 0").step();
}

void Database::checkpoint()
{
    sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

std::vector<Database::Plan> Database::plans()
{
    std::vector<Plan> plans;
    for (const auto& [sql, statement] : _statements) {
        sqlite3_stmt* explained = nullptr;
        if (sqlite3_prepare_v2(_connection.get(), ("EXPLAIN QUERY PLAN " + std::string(sql)).c_str(), -1, &explained,
                               nullptr) != SQLITE_OK)
            fail(_connection.get());
        Plan& plan = plans.emplace_back(Plan{sql, {}});
        while (sqlite3_step(explained) == SQLITE_ROW)
            plan.steps.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(explained, 3)));
        sqlite3_finalize(explained);
    }
    return plans;
}

std::filesystem::path Database::file() const
{
    return sqlite3_db_filename(_connection.get(), "main");
}

void Database::failStep(uint64_t nth)
{
    _struck = false;
    _stepsToFailure = nth;
}

bool Database::stepFailed() const
{
    return _struck;
}

bool Database::strikes()
{
    if (_stepsToFailure == 0 || --_stepsToFailure != 0)
        return false;
    _struck = true;
    return true;
}

int64_t Database::changeCount() const
{
    return sqlite3_total_changes64(_connection.get());
}

Readers::Lease Readers::lend()
{
    {
        const std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            auto database = std::move(_idle.back());
            _idle.pop_back();
            return {*this, std::move(database)};
        }
    }
    return {*this, std::make_unique<Database>(_file, Database::Use::Reading)};
}

Readers::Lease::~Lease()
{
    const std::lock_guard lock(_readers._mutex);
    _readers._idle.push_back(std::move(_database));
}

} // namespace server::api
