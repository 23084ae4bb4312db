// The one SQLite file that holds the game's state, as JSON rows under (table, owner, id).
//
// Every write stamps its row with the next revision of that owner's table, kept beside the rows, and an erased row
// stays as a stamped gap. That is all a client needs to catch up, so no endpoint handles revisions. A table that no
// client catches up on (a log, the chat) may drop rows outright instead, so that a bounded table stays bounded on disk.
//
// One object is one connection, for one thread at a time. One server writes the file, through one connection; any
// number of connections that only read see its last commit beside it.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server::api {

class KnownRevisions;

/// Every operation throws std::runtime_error when SQLite fails.
class Database {
public:
    enum class Use {
        Writing, ///< Creates the file, and keeps any other writer out of it while it lives.
        Reading, ///< Of a file that a writer has opened; refuses every change.
    };
    explicit Database(const std::filesystem::path& file, Use use = Use::Writing);
    ~Database();
    Database(const Database&) = delete;

    /// Rolls back unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        ~Transaction();
        void commit();

    private:
        Database& _database;
        bool _committed = false;
    };

    std::optional<std::string> read(std::string_view table, uint32_t owner, uint32_t id);
    /// Whether the row is there, without reading its text.
    bool has(std::string_view table, uint32_t owner, uint32_t id);
    /// By ascending id.
    std::vector<std::string> readAll(std::string_view table, uint32_t owner);
    /// By descending id, from just below `belowId`.
    std::vector<std::string> readNewest(std::string_view table, uint32_t owner, uint32_t limit, uint32_t belowId);
    /// Of the owners from `first` to `last`, by ascending owner, then id.
    std::vector<std::string> readEveryones(std::string_view table, uint32_t first = 0,
                                           uint32_t last = std::numeric_limits<uint32_t>::max());
    uint32_t count(std::string_view table, uint32_t owner);

    /// A row may carry a key of its own, such as the hunter whom it names, by which it is found whoever owns it.
    /// By ascending owner, then id.
    std::vector<std::string> readKeyed(std::string_view table, uint32_t key);
    uint32_t countKeyed(std::string_view table, uint32_t key);
    /// The owners of those rows, ascending, each once.
    std::vector<uint32_t> ownersKeyed(std::string_view table, uint32_t key);
    /// The rows that were written before their table had a key. It walks the table's rows, once for each start.
    struct Unkeyed {
        uint32_t owner = 0, id = 0;
        std::string json;
    };
    std::vector<Unkeyed> readUnkeyed(std::string_view table);
    void setRowKey(std::string_view table, uint32_t owner, uint32_t id, uint32_t key);

    /// False when the row already reads so; its revision then stays.
    bool write(std::string_view table, uint32_t owner, uint32_t id, std::string_view json,
               std::optional<uint32_t> key = std::nullopt);
    void erase(std::string_view table, uint32_t owner, uint32_t id);
    /// These leave no gap behind, and so only suit a table that no client catches up on.
    void remove(std::string_view table, uint32_t owner, uint32_t id);
    /// Drops all but the newest `count` rows of the owner, with the gaps among the dropped.
    void keepNewest(std::string_view table, uint32_t owner, uint32_t count);
    /// Whether the transaction begun last has erased or removed a row of the table.
    bool hasErasedFrom(std::string_view table) const;

    /// Counts up from 1 for each name.
    uint32_t next(std::string_view sequence);
    /// What next gave last; 0 before the first.
    uint32_t last(std::string_view sequence);

    /// Finds an id by a text, such as the digest of a session; 0 when unknown. An id has one key in each index.
    uint32_t lookUp(std::string_view index, std::string_view key);
    std::optional<std::string> keyOf(std::string_view index, uint32_t id);
    void setKey(std::string_view index, std::string_view key, uint32_t id);
    /// Drops the index's keys of the ids below `id`.
    void forgetKeysBelow(std::string_view index, uint32_t id);

    /// Requests that changed something, by a key of their token and caller and the time they were signed at. The
    /// writer finds them by what it knows of the store's; a connection that only reads walks them.
    bool isDone(std::string_view request, int64_t time);
    void markDone(std::string_view request, int64_t time);
    /// The answer of a request that changed something, kept with it so that it is answered alike after a restart.
    struct KeptAnswer {
        std::string headers; ///< "Name: value" lines.
        std::string body;
        /// Where a part that the caller keeps out of the body, as one that every answer holds alike, goes back in.
        std::optional<uint32_t> cutAt;
        /// Where a second such part goes back in, no later than the first: the caller's revisions, kept as their
        /// figures alone.
        std::optional<uint32_t> revisionsAt;
        std::vector<uint64_t> revisions;
    };
    /// Keeps it as the newest of `account`'s answers. Its request is marked done, and the answer goes with it.
    void keepAnswer(std::string_view request, int64_t time, uint32_t account, const KeptAnswer& answer);
    /// Drops the answers kept before the account's newest `count` once a quarter more are kept; their requests stay
    /// done.
    void keepNewestAnswers(uint32_t account, uint32_t count);
    /// Counts one more change of the account on the day, which forgets the days before; false, counting nothing,
    /// when `limit` are counted already.
    bool countChange(uint32_t account, int64_t day, uint32_t limit);
    std::optional<KeptAnswer> answerOf(std::string_view request, int64_t time);
    /// Forgets every kept answer, but not the requests.
    void forgetAnswers();
    /// Forgets the requests and the answers.
    void forgetRequestsBefore(int64_t time);

    /// By ascending revision.
    struct Changes {
        std::vector<std::string> updated;
        std::vector<uint64_t> revisions; ///< Of each updated row.
        std::vector<uint32_t> deleted;
    };
    Changes changesSince(std::string_view table, uint32_t owner, uint64_t revision);
    /// 0 while nothing was ever written.
    uint64_t revision(std::string_view table, uint32_t owner);
    /// Those of each of the owner's tables, in their order, in one query: every answer reports them.
    std::vector<uint64_t> revisions(std::span<const std::string_view> tables, uint32_t owner);
    /// Of the writer: tells `known` of each owner whose revisions a commit raises, before it and after.
    void tellRevisionsTo(KnownRevisions& known);
    /// Whether the transaction has taken its view of the store, as its first statement that reads does.
    bool hasView() const;
    /// Has it take its view now, unless it has.
    void takeView();

    std::filesystem::path file() const;
    /// Rises with every row that this connection changes.
    int64_t changeCount() const;
    /// How SQLite would carry out each statement that this connection has prepared, as it stands now: for a test that
    /// holds the store's reads to their indexes.
    struct Plan {
        std::string sql;
        std::vector<std::string> steps;
    };
    std::vector<Plan> plans();
    /// For a test of a store that fails: the `nth` step of a statement that this connection takes from now on fails,
    /// once, as SQLite's own would when the disk fails it. 0 fails none.
    void failStep(uint64_t nth);
    /// Whether the step that failStep() named has failed.
    bool stepFailed() const;
    /// Moves what the log holds into the file, as far as no reader needs it.
    void checkpoint();

private:
    /// The owner's table's next revision, noted as its own.
    int64_t raise(std::string_view table, uint32_t owner);

    class Query;
    template <class... Arguments>
    Query query(const char* sql, const Arguments&... arguments);

    class Descriptor {
    public:
        ~Descriptor() { reset(-1); }
        void reset(int descriptor);
        int get() const { return _descriptor; }

    private:
        int _descriptor = -1;
    };

    void noteErasing(std::string_view table);

    /// Whether the step about to be taken is the one that a test fails.
    bool strikes();

    Descriptor _lock;
    std::atomic<uint64_t> _stepsToFailure = 0;
    std::atomic<bool> _struck = false;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    /// The writer's own: the row that notes each request that the store holds, by its time and a hash of its token,
    /// so that a change looks in the store for none that is not there, and the requests lie in the order they came,
    /// each noted at the end of their tree, and those past their day are found where they lie. It may hold more than
    /// the store, as each is read back before it is trusted, but never less: those noted by a transaction that is
    /// rolled back are forgotten with it, and those trimmed once the trim is committed. Made from the store at the
    /// start.
    std::multimap<std::pair<int64_t, uint64_t>, int64_t> _noted;
    using Noted = std::pair<std::pair<int64_t, uint64_t>, int64_t>;
    std::vector<Noted> _notedNow, _trimmedNow;
    void forgetNoted(const std::vector<Noted>& noted);
    /// The row that notes the request, if the store holds it.
    std::optional<int64_t> notedRow(std::string_view request, int64_t time);
    void note(std::string_view request, int64_t time);
    std::vector<std::string> _erasedFrom;
    /// The first and last counts of the answers that each account holds, as the store held them when they were last
    /// kept or trimmed, so that a change need not ask it; 0 for none. Forgotten with a rollback, as a statement fails,
    /// when answers go otherwise, and once too many accounts are kept.
    struct KeptRange {
        int64_t first = 0, last = 0;
    };
    std::unordered_map<uint32_t, KeptRange> _keptRanges;
    KeptRange& keptRangeOf(uint32_t account);
    /// Each account's count of its changes on a day, as the writer last counted or found it; forgotten as those are.
    struct DayCount {
        int64_t day = 0, count = 0;
        bool stored = false;
    };
    std::unordered_map<uint32_t, DayCount> _counted;
    KnownRevisions* _knownRevisions = nullptr;
    /// Whose revisions the transaction has raised.
    std::vector<uint32_t> _raisedOwners;
    /// The writer's own: the revisions of each table of the owners that it has lately read or raised, as the store
    /// holds them, so that a raise and the report of the caller's revisions that ends a change ask it for none. No
    /// other connection raises one. An owner's are forgotten when a transaction that raised them is rolled back; all,
    /// when a statement fails, and once too many owners are kept.
    std::unordered_map<uint32_t, std::vector<std::pair<std::string, uint64_t>>> _revisionsOf;
    /// The owner's, as they stand, kept from now on; nullptr for a connection that only reads.
    std::vector<std::pair<std::string, uint64_t>>* revisionsOf(uint32_t owner);
    /// The rows that the one writer, which the file's lock keeps alone, has lately read or written one at a time, as
    /// they then read (nullopt for none): a write compares its text with them rather than reading its row again, and a
    /// read is answered from them, also in a later transaction, as no other connection writes a row. Forgotten with a
    /// rollback, as a statement fails, and once they take too much memory.
    bool _writes = false;
    std::map<std::tuple<std::string, uint32_t, uint32_t>, std::optional<std::string>, std::less<>> _known;
    size_t _knownBytes = 0;
    void remember(std::string_view table, uint32_t owner, uint32_t id, std::optional<std::string_view> json);
    void forget(std::string_view table, uint32_t owner, uint32_t id);
    void forgetRows();
    std::map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> _statements;
};

/// Connections that only read, each lent to one thread at a time and kept for the next.
class Readers {
public:
    explicit Readers(std::filesystem::path file) : _file(std::move(file)) {}

    class Lease {
    public:
        Lease(Readers& readers, std::unique_ptr<Database> database) : _readers(readers), _database(std::move(database))
        {
        }
        Lease(const Lease&) = delete;
        ~Lease();
        Database& operator*() const { return *_database; }

    private:
        Readers& _readers;
        std::unique_ptr<Database> _database;
    };
    Lease lend();

private:
    std::filesystem::path _file;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Database>> _idle;
};

} // namespace server::api
