/*
 * Keeps a table's file, its rows in memory and its revision in step with the server. A reader that
 * finds the table stale calls Fetch(). A difference given to ReceiveDiffData() is written to the
 * file under the table's lock, then conclude() records the revision and queues the change to
 * memory. Queued changes run on the main thread, and waiting callbacks are served after them;
 * loading and resetting use the same queue. A table is newest when its revision has caught up and
 * no received difference is still queued.
 */
#include "game/model/tables/TableModel.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/SaveFailure.h"
#include "game/model/log/PersistLog.h"
#include "game/model/storage/JsonText.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/records/DifferencesDtos.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/scene/Scheduler.h"

#include <rapidjson/document.h>

namespace QVN::Model {
namespace {

constexpr float RetryDelaySeconds = 2;
constexpr const char* RetryKey = "retry fetch";

VersionDataManager& versions()
{
    return *VersionDataManager::getInstance();
}

/// A member of one table's difference. The rows stay where the answer was parsed, rather than go through the
/// record's text of them, so the keys are looked up by hand, as the record spells them.
const rapidjson::Value& memberOf(const rapidjson::Value& object, auto Dto::TableDifferenceDto::*member)
{
    static const rapidjson::Value null;
    const std::string key = Dto::keyOf(member);
    return object.IsObject() && object.HasMember(key.c_str()) ? object[key.c_str()] : null;
}

} // namespace

std::shared_ptr<const rapidjson::Value> RowBatch::copyOf(const rapidjson::Value& row)
{
    // The document owns the memory of the copied values. Though shared as a Value, it is still
    // destroyed as a Document, since a shared_ptr remembers the type it was made with.
    const auto copy = std::make_shared<rapidjson::Document>();
    copy->CopyFrom(row, copy->GetAllocator());
    return copy;
}

std::string RowBatch::merge(const rapidjson::Value&, const rapidjson::Value& row) const
{
    return compactJson(row);
}

void logMissingRow(const char* lookup, unsigned id, bool isNewest)
{
    logError(LogTags::MasterModel, "%s(%d), isNewest:(%d)", lookup, id, isNewest);
}

TableModel::TableModel(TableId id, Shape shape, BatchFactory newBatch) : _id(id), _shape(shape), _newBatch(newBatch)
{
    TableModel::open();
}

// Opens nothing and sets no batch factory. A class built this way has to call its own open() and
// override ReceiveDiffData and LoadFromLocalStorage, whose versions here need the factory.
TableModel::TableModel(TableId id, std::string sqlTable) : BaseDifferenceModel(std::move(sqlTable)), _id(id) {}

TableModel::~TableModel() = default;

std::string TableModel::filePath() const
{
    const SystemContext& system = context().system;
    return (isUserTable(_id) ? system.userDataFolder : system.masterDataFolder) + tableName(_id) + ".data";
}

void TableModel::open()
{
    DBOpen(filePath());
}

uint64_t TableModel::reachedRevision() const
{
    // With 5 recorded and 8 held only in memory, the table has reached 8, so it is not fetched
    // again in this run although the save failed.
    return std::max(versions().localRevision(_id), _unsavedRevision.load());
}

bool TableModel::hasNewestRevision() const
{
    return reachedRevision() >= versions().serverRevision(_id);
}

bool TableModel::isNewest() const
{
    // The revision is recorded before the rows reach memory; the count covers that gap.
    return hasNewestRevision() && _unpublishedDifferences == 0;
}

void TableModel::forgetRevision()
{
    _unsavedRevision = 0;
    versions().setLocalRevision(_id, 0);
}

bool TableModel::refresh()
{
    const bool newest = isNewest();
    if (!newest)
        Fetch();
    return newest;
}

void TableModel::whenNewest(std::function<void()> callback, Failure failed)
{
    if (isNewest())
        return callback();
    // Queued before the fetch, so that an answer which arrives at once finds it.
    _waiting.push_back({std::move(callback), std::move(failed)});
    Fetch();
}

void TableModel::Fetch()
{
    if (hasNewestRevision()) {
        if (!_waiting.empty())
            ProcessCallback();
        return;
    }
    if (std::exchange(_fetching, true))
        return;
    _fetchedFrom = reachedRevision();
    versions().SingleFetch(
        _id, [this](const Dto::ErrorCodeDto& result) { onFetched(result); }, [this] { _fetching = false; });
}

void TableModel::onFetched(const Dto::ErrorCodeDto& result)
{
    // A newer revision, reported while this fetch was under way, is fetched at once; only a fetch that brought
    // nothing waits out the pause, so that one that cannot be applied does not spin.
    if (result.succeeded() && (hasNewestRevision() || reachedRevision() > _fetchedFrom)) {
        // Has to be lowered first, or Fetch() would return at once. A fetch from 5 that reaches 7
        // while the server is at 9 goes straight on from here.
        _fetching = false;
        if (!hasNewestRevision())
            Fetch();
        return;
    }
    if (!result.succeeded()) {
        // Callbacks are collected first and called after the sweep, since one may call
        // whenNewest() and add to the list being swept. Waiters without a failure callback stay
        // for the retry.
        std::vector<Failure> failures;
        std::erase_if(_waiting, [&](Waiter& waiter) {
            if (!waiter.failed)
                return false;
            failures.push_back(std::move(waiter.failed));
            return true;
        });
        for (const Failure& failed : failures)
            failed(result);
    }
    // Still counts as fetching meanwhile, so that readers cannot make it spin while the server is down.
    engine::scheduler().scheduleOnce(this, RetryKey, RetryDelaySeconds, [this] {
        _fetching = false;
        Fetch();
    });
}

void TableModel::ProcessCallback()
{
    engine::runOnMainThread([this] {
        if (!isNewest())
            return;
        // The list is emptied first, so a callback may wait anew without disturbing the loop.
        for (const Waiter& waiter : std::exchange(_waiting, {}))
            waiter.callback();
    });
}

std::optional<TableModel::Difference> TableModel::findDifference(const rapidjson::Value& tables) const
{
    if (!tables.IsArray())
        return std::nullopt;
    const auto element = std::find_if(tables.Begin(), tables.End(), [this](const rapidjson::Value& candidate) {
        return memberOf(candidate, &Dto::TableDifferenceDto::table) == tableName(_id);
    });
    if (element == tables.End())
        return std::nullopt;

    // The rows are pointers into `tables`, so a Difference must not be used after it is gone.
    // Entries of the wrong type are skipped, yet in a keyed table they still count as a change.
    Difference difference;
    if (const auto& updated = memberOf(*element, &Dto::TableDifferenceDto::updated); updated.IsArray()) {
        for (const auto& row : updated.GetArray()) {
            if (row.IsObject())
                difference.updated.push_back(&row);
        }
        difference.changesRows = !updated.Empty();
    }
    if (_shape == Shape::SingleRecord) {
        // Only the first element counts for a single record. With a null first and an object
        // second, the list holds one row, but changesRows is false and nothing is written.
        difference.changesRows =
            !difference.updated.empty() && memberOf(*element, &Dto::TableDifferenceDto::updated)[0].IsObject();
    } else if (const auto& deleted = memberOf(*element, &Dto::TableDifferenceDto::deleted); deleted.IsArray()) {
        for (const auto& id : deleted.GetArray()) {
            if (id.IsUint())
                difference.deleted.push_back(id.GetUint());
        }
        difference.changesRows |= !deleted.Empty();
    }
    if (const auto& revision = memberOf(*element, &Dto::TableDifferenceDto::revision); revision.IsUint64())
        difference.revision = revision.GetUint64();
    return difference;
}

void TableModel::ReceiveDiffData(const rapidjson::Value& tables)
{
    const std::optional<Difference> difference = findDifference(tables);
    if (!difference)
        return;
    auto lock = GetLock();
    const std::shared_ptr<RowBatch> batch = _newBatch(*this);
    const bool saved = _shape == Shape::Keyed ? writeRows(*difference, *batch) : writeSingleRecord(*difference, *batch);
    conclude(std::move(lock), *difference, saved, [batch, deleted = difference->deleted] { batch->publish(deleted); });
}

bool TableModel::writeRows(const Difference& difference, RowBatch& batch)
{
    const auto upsert = [&](bool begun) {
        bool written = begun;
        for (const rapidjson::Value* row : difference.updated) {
            // add() runs even after a failed Begin or insert, because memory is to get the rows
            // whether or not the file does.
            if (const auto id = batch.add(*row, std::nullopt))
                written = written && Insert(*id, encodeRow(*row));
        }
        return written;
    };
    const auto remove = [&](bool begun) {
        return begun && std::ranges::all_of(difference.deleted, [this](uint32_t id) { return Delete(id); });
    };
    // Deletion is tried even if the updates failed, in a transaction of its own. Either failure
    // keeps the new revision from being recorded.
    const bool upserted = difference.updated.empty() || inTransaction(upsert);
    const bool removed = difference.deleted.empty() || inTransaction(remove);
    return upserted && removed;
}

bool TableModel::writeSingleRecord(const Difference& difference, RowBatch& batch)
{
    if (!difference.changesRows)
        return true;
    const rapidjson::Value& row = *difference.updated.front();
    const uint32_t id = batch.add(row, std::nullopt).value_or(0);
    // Memory loads the row over the record, so the keys it leaves out keep their values; the file must keep them too,
    // or the next start would lose them at a revision that is not fetched again.
    rapidjson::Document stored;
    bool first = true;
    _selectAll.forEachRow([&](const Sqlite::Statement& file) {
        if (std::exchange(first, false) && parseJson(file.text(1), stored) && stored.IsObject())
            decodeRow(stored);
    });
    // If the file has id 1, a 2 and b 3, and the row brings id 1 and b 5, the whole record is id
    // 1, a 2 and b 5.
    rapidjson::Document whole;
    if (!parseJson(batch.merge(stored, row), whole))
        return false;
    // Truncating first leaves one row even when the id has changed. Both steps share a
    // transaction, so a failed insert keeps the old row.
    return inTransaction([&](bool begun) { return begun && TruncateTable() && Insert(id, encodeRow(whole)); });
}

bool TableModel::inTransaction(const std::function<bool(bool)>& write)
{
    const bool begun = Begin();
    // `write` is called even if Begin failed, so that it can log or fill its batch; the result is
    // then false.
    if (write(begun) && begun && Commit())
        return true;
    // Also reached when Commit fails, so that no open transaction is left to make the next Begin
    // fail.
    if (begun)
        _database.execute("ROLLBACK;");
    return false;
}

std::string TableModel::encodeRow(const rapidjson::Value& row) const
{
    return compactJson(row);
}

void TableModel::conclude(std::unique_lock<std::mutex> lock, const Difference& difference, bool saved,
                          std::function<void()> publishRows)
{
    // Must come before the revision is recorded, or isNewest() could be true while memory still
    // has the old rows.
    ++_unpublishedDifferences;
    const bool stored = saved && (!difference.revision || versions().setLocalRevision(_id, *difference.revision));
    if (difference.revision)
        _unsavedRevision = stored ? 0 : *difference.revision;
    // The rows serve this run from memory, and the next start fetches them again; but the player should know.
    if (!stored)
        reportSaveFailure();
    publish(std::move(lock), [this, publishRows = std::move(publishRows), changed = difference.changesRows] {
        publishRows();
        // Lowered once the rows are in place and before the hook and the event, so that their
        // listeners do not find the table stale on account of this difference.
        --_unpublishedDifferences;
        if (changed) {
            onChanged();
            globalEvents().EnqueueEvent(System::EventData<TableId>::New(DataChangeEventCategoryId, _id));
        }
        if (!_waiting.empty())
            ProcessCallback();
    });
}

void TableModel::LoadFromLocalStorage()
{
    auto lock = GetLock();
    const std::shared_ptr<RowBatch> batch = _newBatch(*this);
    const bool single = _shape == Shape::SingleRecord;
    int rowCount = 0;
    bool unreadable = false;
    const int result = _selectAll.forEachRow([&](const Sqlite::Statement& row) {
        if (single && ++rowCount > 1)
            return;
        rapidjson::Document json;
        if (!parseJson(row.text(1), json) || !json.IsObject()) {
            unreadable = true;
            return;
        }
        decodeRow(json);
        batch->add(json, static_cast<uint32_t>(row.integer(0)));
    });
    // Left out, the row would stay missing at the newest revision; a fetch of every row brings it back.
    if (unreadable)
        forgetRevision();
    if (result != Sqlite::Done) {
        WriteFatalLog(
            (single ? "TLoadFromLocalStorage1 : Not SQLITE_DONE" : "TLoadFromLocalStorage2 : Not SQLITE_DONE") +
            path());
        forgetRevision();
    }
    // A keyed table is emptied so that only rows from the file remain. A single record is not:
    // without a stored row it keeps its values.
    publishLoaded(std::move(lock), [batch, single] {
        if (!single)
            batch->clearPublished();
        batch->publish({});
    });
}

void TableModel::publishLoaded(std::unique_lock<std::mutex> lock, std::function<void()> publishRows)
{
    // Memory is about to match the file, so a revision that only memory had reached no longer
    // holds.
    _unsavedRevision = 0;
    publish(std::move(lock), [this, publishRows = std::move(publishRows)] {
        publishRows();
        onLoaded();
    });
}

void TableModel::publish(std::unique_lock<std::mutex> lock, std::function<void()> change)
{
    {
        // Queued while the table's lock is still held, so that changes keep the order of the
        // writes.
        const std::lock_guard changesLock(_changesMutex);
        _changes.push_back(std::move(change));
    }
    // Released before anything runs, since a change may load the table again, as onCleared() can,
    // and take this lock.
    lock.unlock();
    if (engine::isMainThread())
        applyChanges();
    else
        engine::runOnMainThread([this] { applyChanges(); });
}

void TableModel::applyChanges()
{
    std::unique_lock lock(_changesMutex);
    // Taken out and run unlocked, since a change may itself publish another.
    const auto changes = std::exchange(_changes, {});
    lock.unlock();
    for (const auto& change : changes)
        change();
}

void TableModel::Clear()
{
    reset(false);
}

void TableModel::Erase()
{
    reset(true);
}

void TableModel::reset(bool eraseFile)
{
    engine::scheduler().unschedule(this, RetryKey);
    _fetching = false;
    // Waiters are dropped without either of their callbacks being called.
    _waiting.clear();

    auto lock = GetLock();
    _unsavedRevision = 0;
    if (eraseFile)
        removeFile();
    open();
    // The count of unpublished differences is left alone, because those queued earlier still run
    // before this change and lower it themselves.
    publish(std::move(lock), [this] {
        if (_newBatch)
            _newBatch(*this)->clearPublished();
        onCleared();
    });
}

} // namespace QVN::Model
