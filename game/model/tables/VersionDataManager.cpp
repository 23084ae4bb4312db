/*
 * Compares the revisions stored on the device with those the server reports, requests the
 * differences and hands them to the tables. Rows are written off the main thread, while flags,
 * counters and replies are handled on it. Each request remembers the counters `_erasures` or
 * `_clearings` as they stood when it was sent, so a reply that arrives after the tables were
 * emptied or the manager was cleared can be recognised. Erasing and clearing first wait for writes
 * in progress, then raise their counter, which covers replies still on their way.
 */
#include "game/model/tables/VersionDataManager.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/QVNHttpRequest.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/log/PersistLog.h"
#include "game/model/tables/TableModel.h"
#include "game/model/tables/TableRegistry.h"
#include "game/records/DifferencesDtos.h"
#include "game/records/Json.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/io/TaskPool.h"

#include <rapidjson/document.h>

namespace QVN::Model {
namespace {

// The tables take their rows from the parsed answer itself, rather than through the record's text of them.
const std::string UserGroup = Dto::keyOf(&Dto::ClientDifferencesAllGetRequestResponseDto::user_notifications);
const std::string MasterGroup = Dto::keyOf(&Dto::ClientDifferencesAllGetRequestResponseDto::masters);

std::map<TableId, std::string> namesOfTables(bool ofUser)
{
    std::map<TableId, std::string> names;
    for (int number = 0; number < TableCount; ++number) {
        const auto table = static_cast<TableId>(number);
        if (isUserTable(table) == ofUser)
            names.emplace(table, tableName(table));
    }
    return names;
}

// A missing entry counts as 0, so a table that the server has not reported never looks out of
// date.
uint64_t getVersion(const std::string& table, const std::map<std::string, uint64_t>& revisions)
{
    const auto found = revisions.find(table);
    return found == revisions.end() ? 0 : found->second;
}

/// Notes each entry of one group that names its table and its revision; an entry that lacks either is passed over.
template <class Group>
void noteRevisions(const rapidjson::Value& document, Group Dto::TableRevisionReportDto::*group,
                   std::map<std::string, uint64_t>& revisions)
{
    const Dto::JsonReader answer(document);
    const std::string key = Dto::keyOf(group);
    if (!answer.hasArray(key))
        return;
    for (const rapidjson::Value& element : answer.find(key)->GetArray()) {
        Dto::MasterVersionDto entry;
        Dto::JsonReader reader(element);
        entry.fields(reader);
        // A later entry for the same table replaces the earlier one, even with a lower number: 5
        // followed by 3 leaves 3.
        if (reader.isObject() && reader.complete())
            revisions[entry.table] = entry.revision;
    }
}

// Every table is given the whole group and picks out its own element. The membership test has to
// come first, because RapidJSON's `operator[]` requires the member to exist.
void applyGroup(const rapidjson::Value& document, const std::string& group, const std::vector<TableModel*>& tables)
{
    if (!document.IsObject() || !document.HasMember(group.c_str()))
        return;
    for (TableModel* table : tables)
        table->ReceiveDiffData(document[group.c_str()]);
}

// Both groups must be present, even in the reply to a single fetch that asked about one table of
// one group.
bool holdsDifferences(const rapidjson::Value& document)
{
    return document.IsObject() && document.HasMember(UserGroup.c_str()) && document.HasMember(MasterGroup.c_str());
}

void applyDifferences(const rapidjson::Value& document)
{
    applyGroup(document, UserGroup, userTables());
    applyGroup(document, MasterGroup, masterTables());
}

void forEachTable(void (TableModel::*operation)())
{
    for (TableModel* table : userTables())
        (table->*operation)();
    for (TableModel* table : masterTables())
        (table->*operation)();
}

} // namespace

const std::map<TableId, std::string> VersionDataManager::UserNotificationsKey = namesOfTables(true);
const std::map<TableId, std::string> VersionDataManager::MastersKey = namesOfTables(false);
// Empty, so the information getters below return 0 and the setter stores nothing.
const std::map<VersionDataManager::InformationTypes, std::string> VersionDataManager::InformationsKey;

VersionDataManager::VersionDataManager()
{
    // The log is made first so that it goes last: tables write to it until the end.
    Helper::PersistLog::getInstance();
    openStores();
}

VersionDataManager::~VersionDataManager() = default;

void VersionDataManager::openStores()
{
    const SystemContext& system = context().system;
    // All three stores open or none stays open. If the user store fails, the information store is
    // not tried, and the loop below closes the master store that had just opened. It also covers
    // the store that was skipped, which may still be open from an earlier call.
    if (_masterStore.open(system.masterDataFolder + "master_version.data") &&
        _userStore.open(system.userDataFolder + "user_notifications_version.data") &&
        _informationStore.open(system.masterDataFolder + "notifications_version.data"))
        return;
    for (RevisionStore* store : {&_masterStore, &_userStore, &_informationStore})
        store->close();
}

void VersionDataManager::Initialize()
{
    forEachTable(&TableModel::LoadFromLocalStorage);
}

void VersionDataManager::AllFetch()
{
    // `exchange` sets the flag and returns its old value, so a second call during a running fetch
    // leaves here and sends nothing.
    if (std::exchange(_fetching, true))
        return;

    // Opening a table may find its file lost and take back its revision, so that comes first.
    userTables();
    masterTables();
    std::vector<Dto::MasterVersionDto> revisions;
    for (const auto* names : {&MastersKey, &UserNotificationsKey}) {
        for (const auto& [table, name] : *names)
            revisions.push_back({name, localRevision(table)});
    }

    const auto onReply = [this, clearings = _clearings, erasures = _erasures](const Dto::ErrorCodeDto& result,
                                                                              rapidjson::Document& document) {
        // `_fetching` is deliberately left alone here: `Clear` has already reset it, and it may by
        // now belong to a newer fetch.
        if (clearings != _clearings)
            return;
        // The differences fit only the revisions that were sent. If a table was asked for from
        // revision 7 and then emptied, the reply would bring the rows after 7 and leave out the
        // older ones, so the fetch ends as failed instead.
        if (result.succeeded() && erasures == _erasures && holdsDifferences(document))
            applyAllOnWorker(document);
        else
            finishAllFetch(false);
    };
    API::DifferencesRequest({}, revisions, {}).send(onReply, [this, clearings = _clearings](const Dto::ErrorCodeDto&) {
        if (clearings == _clearings)
            _fetching = false;
    });
}

void VersionDataManager::applyAllOnWorker(rapidjson::Document& document)
{
    // Assigning to a `jthread` joins the thread it held before. The document is moved into the
    // lambda, as the reply's own does not outlive the callback's use of it here.
    _worker =
        std::jthread([this, clearings = _clearings, document = std::move(document), work = engine::PendingWork()] {
            const engine::PendingWork::Doing doing(work);
            applyDifferences(document);
            // Posted after the tables have handed over their rows, so the completion event follows
            // their changes.
            engine::runOnMainThread([this, clearings] {
                // Checked again because `Clear` can join the worker while this step is still
                // queued for the main thread.
                if (clearings == _clearings)
                    finishAllFetch(true);
            });
        });
    // Exit handlers run newest first, so the worker ends before the tables are destroyed.
    [[maybe_unused]] static const int registered = std::atexit([] { getInstance()->waitForWorker(); });
}

// Blocks the caller until nothing is being written. New writes are counted on the main thread, so
// none can start while that thread waits here. With no write under way it returns at once.
void VersionDataManager::waitForWorker()
{
    if (_worker.joinable())
        _worker.join();
    std::unique_lock lock(_writingMutex);
    _written.wait(lock, [this] { return _writing == 0; });
}

void VersionDataManager::finishAllFetch(bool ok)
{
    globalEvents().EnqueueEvent(System::EventData<bool>::New(AllFetchCompleteEventCategoryId, ok));
    // A later failure does not take back an earlier success, so tables go on fetching for
    // themselves when replies report new revisions.
    _completed |= ok;
    _fetching = false;
}

void VersionDataManager::SingleFetch(ChangeDataTypes type, std::function<void(const Dto::ErrorCodeDto&)> callback,
                                     std::function<void()> onSystemEvent)
{
    std::vector<Dto::MasterVersionDto> users, masters;
    (isUserTable(type) ? users : masters).push_back({tableName(type), localRevision(type)});

    const auto onReply = [this, callback, erasures = _erasures](const Dto::ErrorCodeDto& result,
                                                                rapidjson::Document& document) {
        const bool whole = result.succeeded() && holdsDifferences(document);
        // A failed request passes on its own error. A request that succeeded but lacks a group is
        // turned into `unknownFailure()`, so the caller does not mistake it for an update.
        const auto answer = [callback, outcome = whole || !result.succeeded() ? result : unknownFailure()] {
            if (callback)
                callback(outcome);
        };
        // After an erasure the differences are dropped, since they build on rows that are gone,
        // but the caller still gets its answer.
        if (!whole || erasures != _erasures)
            return answer();
        {
            // Counted before the task is queued. If the task counted itself, an erasure could find
            // 0 while the task was still waiting in the pool, and the old differences would land
            // in the emptied table.
            const std::lock_guard lock(_writingMutex);
            ++_writing;
        }
        // The rows become visible on the main thread before the answer, which the pool queues after them.
        const auto differences = std::make_shared<rapidjson::Document>(std::move(document));
        engine::tasks().enqueue(
            engine::TaskPool::Queue::General,
            [this, differences] {
                // Counted down even if the writing throws, or an erasure would wait for ever.
                struct Done {
                    VersionDataManager& self;
                    ~Done()
                    {
                        const std::lock_guard lock(self._writingMutex);
                        // Only the last write wakes the waiter: with two running, 2 to 1 is silent
                        // and 1 to 0 notifies.
                        if (--self._writing == 0)
                            self._written.notify_all();
                    }
                } done{*this};
                applyDifferences(*differences);
            },
            answer);
    };
    API::DifferencesRequest(users, masters, {}).send(onReply, [onSystemEvent](const Dto::ErrorCodeDto&) {
        if (onSystemEvent)
            onSystemEvent();
    });
}

void VersionDataManager::SetResponseDocument(const rapidjson::Value& document)
{
    if (!document.IsObject())
        return;
    noteRevisions(document, &Dto::TableRevisionReportDto::user_notifications, _userRevisions);
    noteRevisions(document, &Dto::TableRevisionReportDto::masters, _masterRevisions);
    noteRevisions(document, &Dto::TableRevisionReportDto::information, _informationRevisions);
    // Until a full fetch has succeeded, revisions are only noted, because that fetch covers every
    // table anyway.
    if (_completed)
        forEachTable(&TableModel::Fetch);
}

uint64_t VersionDataManager::localRevision(TableId table)
{
    return (isUserTable(table) ? _userStore : _masterStore).get(tableName(table));
}

bool VersionDataManager::setLocalRevision(TableId table, uint64_t revision)
{
    return (isUserTable(table) ? _userStore : _masterStore).set(tableName(table), revision);
}

uint64_t VersionDataManager::serverRevision(TableId table) const
{
    return getVersion(tableName(table), isUserTable(table) ? _userRevisions : _masterRevisions);
}

uint64_t VersionDataManager::GetLocalInformationVersion(InformationTypes type)
{
    return InformationsKey.contains(type) ? _informationStore.get(InformationsKey.at(type)) : 0;
}

void VersionDataManager::SetLocalInformationVersion(InformationTypes type, uint64_t value)
{
    if (InformationsKey.contains(type))
        _informationStore.set(InformationsKey.at(type), value);
}

uint64_t VersionDataManager::GetNetworkInformationVersion(InformationTypes type) const
{
    return InformationsKey.contains(type) ? getVersion(InformationsKey.at(type), _informationRevisions) : 0;
}

void VersionDataManager::ClearUserDatas()
{
    erase(userTables());
}

void VersionDataManager::ClearMasterDatas()
{
    erase(masterTables());
}

void VersionDataManager::erase(const std::vector<TableModel*>& tables)
{
    // Writes in progress have to end first, or they could put rows back into a table after it was
    // emptied.
    waitForWorker();
    ++_erasures;
    // The host may have just emptied the folders, and the open stores with them.
    openStores();
    for (TableModel* table : tables) {
        // The revision goes first. If the process stops between the two steps, old rows with
        // revision 0 are simply fetched again, whereas an empty table with its old revision would
        // be missing rows.
        setLocalRevision(table->id(), 0);
        table->Erase();
    }
}

void VersionDataManager::Clear()
{
    waitForWorker();
    ++_clearings;
    _completed = false;
    // The abandoned fetch will not reset this flag itself, as its reply and its final step both
    // return early once `_clearings` has changed.
    _fetching = false;
    for (RevisionMap* revisions : {&_userRevisions, &_masterRevisions, &_informationRevisions})
        revisions->clear();
    openStores();
}

bool IsNewestMasterVersion(VersionDataManager::MasterTypes type)
{
    VersionDataManager* versions = VersionDataManager::getInstance();
    // Not a test for equality, because a fetch can store a revision newer than the last one
    // reported. Local 5 against server 7 is stale; 7 against 5 is newest, and so is 0 against 0.
    return versions->localRevision(type) >= versions->serverRevision(type);
}

} // namespace QVN::Model
