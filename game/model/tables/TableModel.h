// Keeps one table current: in its file, in memory, and against the server's revision.
//
// Any thread may load the file or apply a difference. That only prepares rows: they become visible on the main thread,
// in the order they reached the file. So rows, indexes and hooks belong to the main thread and need no lock.
#pragma once

#include "game/model/storage/BaseDifferenceModel.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/TableId.h"

#include <atomic>
#include <optional>
#include <vector>

namespace QVN::Model {

/// Rows that have been read but are not visible yet. This is all that depends on a table's record type.
class RowBatch {
public:
    virtual ~RowBatch() = default;

    /// Loads a JSON object and returns its key: `id` if given, else the row's own. None if the row lacks one.
    virtual std::optional<uint32_t> add(const rapidjson::Value& row, std::optional<uint32_t> id) = 0;
    virtual void publish(const std::vector<uint32_t>& deleted) = 0;
    /// The text of the record that loading `row` over `stored` gives. A keyed row is whole, so it is `row`'s.
    virtual std::string merge(const rapidjson::Value& stored, const rapidjson::Value& row) const;
    /// Takes away the rows that are visible.
    virtual void clearPublished() = 0;

protected:
    static std::shared_ptr<const rapidjson::Value> copyOf(const rapidjson::Value& row);
};

/// Writes "`lookup`(id), isNewest:(flag)" to the persistent log.
void logMissingRow(const char* lookup, unsigned id, bool isNewest);

class TableModel : public BaseDifferenceModel {
public:
    /// Hears the failure of a fetch that a caller was waiting for.
    using Failure = std::function<void(const Dto::ErrorCodeDto&)>;

    ~TableModel() override;

    TableId id() const { return _id; }
    /// The rows in memory are as new as the server last said.
    bool isNewest() const;

    /// Waiting callers are dropped uncalled.
    void Clear() override;
    /// Like `Clear`, but empties the file too.
    void Erase();
    void Fetch() override;
    void ReceiveDiffData(const rapidjson::Value& tables) override;
    void LoadFromLocalStorage() override;

    /// Releases the waiting callers in the main thread's next step, if the table is newest then.
    void ProcessCallback();
    /// Calls `callback` at once if the table is newest, else after the fetch that makes it so. A caller that gives
    /// `failed` hears the first failed fetch instead and is forgotten; the others wait through the retries.
    void whenNewest(std::function<void()> callback, Failure failed = {});

    // For tests alone: what a process that plays several games in a row does between them.

    /// The rows stay until the next game's folder opens the table.
    void forgetTheGame() {}
    void openTheFolder() { Clear(); }

protected:
    enum class Shape { Keyed, SingleRecord };
    using BatchFactory = std::unique_ptr<RowBatch> (*)(TableModel& model);

    /// Opens the file; does not read it.
    TableModel(TableId id, Shape shape, BatchFactory newBatch);
    /// For a table with a schema of its own, which overrides `open` and calls it.
    TableModel(TableId id, std::string sqlTable);

    // Hooks for a table's own indexes. All three run on the main thread.
    virtual void onLoaded() {}
    /// After a difference has changed the rows, before the change event.
    virtual void onChanged() {}
    virtual void onCleared() {}

    /// The text that the file keeps for a row, and the way back.
    virtual std::string encodeRow(const rapidjson::Value& row) const;
    virtual void decodeRow(rapidjson::Document&) const {}

    virtual void open();
    void onFileCreated() override { forgetRevision(); }
    std::string filePath() const;

    /// Returns `isNewest`, and starts a fetch if that is false.
    bool refresh();
    /// Makes the next fetch bring every row.
    void forgetRevision();

    /// This table's element of a reply.
    struct Difference {
        std::vector<const rapidjson::Value*> updated; ///< Objects only.
        std::vector<uint32_t> deleted;
        std::optional<uint64_t> revision;
        bool changesRows = false;
    };
    std::optional<Difference> findDifference(const rapidjson::Value& tables) const;

    /// Runs `write` in a transaction, and returns whether all of it reached the file. `write` is told if there is one.
    bool inTransaction(const std::function<bool(bool begun)>& write);
    /// Ends the application of a difference. The revision is stored only if the rows were `saved`.
    void conclude(std::unique_lock<std::mutex> lock, const Difference& difference, bool saved,
                  std::function<void()> publishRows);
    /// Ends a load from the file.
    void publishLoaded(std::unique_lock<std::mutex> lock, std::function<void()> publishRows);

private:
    /// Gives up the file's lock and has `change` made on the main thread, after all earlier ones.
    void publish(std::unique_lock<std::mutex> lock, std::function<void()> change);
    bool writeRows(const Difference& difference, RowBatch& batch);
    bool writeSingleRecord(const Difference& difference, RowBatch& batch);
    void reset(bool eraseFile);
    void onFetched(const Dto::ErrorCodeDto& result);
    void applyChanges();
    bool hasNewestRevision() const;
    /// The newest revision whose rows this table holds.
    uint64_t reachedRevision() const;

    TableId _id;
    Shape _shape = Shape::Keyed;
    BatchFactory _newBatch = nullptr;

    struct Waiter {
        std::function<void()> callback;
        Failure failed;
    };

    bool _fetching = false;
    /// The revision that the fetch under way started from.
    uint64_t _fetchedFrom = 0;
    std::vector<Waiter> _waiting;
    /// The revision of rows that are in memory but could not be stored. Without it a full disk would refetch for ever.
    std::atomic<uint64_t> _unsavedRevision = 0;

    std::mutex _changesMutex;
    std::vector<std::function<void()>> _changes;
    std::atomic<int> _unpublishedDifferences = 0;
};

} // namespace QVN::Model
