// Knows each table's revision on this device and on the server, and fetches the differences between them: all at once
// after login, then one table at a time as replies report newer revisions.
//
// Main thread only, except `Initialize` and the local revisions.
#pragma once

#include "game/base/Event.h"
#include "game/base/Singleton.h"
#include "game/model/storage/RevisionStore.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/TableId.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <rapidjson/fwd.h>

namespace QVN::Model {

class VersionDataManager : public QVN::Helper::Singleton<VersionDataManager> {
public:
    // One number space serves all three.
    using UserNotificationTypes = TableId;
    using MasterTypes = TableId;
    using ChangeDataTypes = TableId;
    /// The protocol has a third group of tables, but no table belongs to it.
    enum class InformationTypes {};

    static const std::map<UserNotificationTypes, std::string> UserNotificationsKey;
    static const std::map<MasterTypes, std::string> MastersKey;
    static const std::map<InformationTypes, std::string> InformationsKey;

    /// Ends a full fetch, after its change events. The payload is whether it succeeded.
    static constexpr auto AllFetchCompleteEventCategoryId = System::EventUtilities::CreateUniqueCategoryId(1007);

    VersionDataManager();
    virtual ~VersionDataManager();

    /// Loads every table from its file. Called on a worker, the rows show from the main thread's next step.
    void Initialize();

    /// Does nothing while one is running. A reply that raises an app-wide notification ends it without an event.
    void AllFetch();
    bool AllFetchCompleted() const { return _completed && !_fetching; }
    /// `callback` runs after the rows are applied, or with the failure; `onSystemEvent` instead if the reply raised a
    /// notification. A reply without differences is a failure. The rows are written on a worker, because a commit
    /// waits for the disk.
    void SingleFetch(ChangeDataTypes type, std::function<void(const Dto::ErrorCodeDto&)> callback,
                     std::function<void()> onSystemEvent = {});

    /// Notes the revisions that a reply reports. Once a full fetch has completed, stale tables then fetch.
    void SetResponseDocument(const rapidjson::Value& document);

    /// 0 for a table that has never been stored, or never been reported.
    uint64_t localRevision(TableId table);
    uint64_t serverRevision(TableId table) const;
    bool setLocalRevision(TableId table, uint64_t revision);

    uint64_t GetLocalUserNotificationsVersion(UserNotificationTypes type) { return localRevision(type); }
    uint64_t GetLocalMasterVersion(MasterTypes type) { return localRevision(type); }
    uint64_t GetLocalInformationVersion(InformationTypes type);
    void SetLocalUserNotificationsVersion(UserNotificationTypes type, uint64_t value) { setLocalRevision(type, value); }
    void SetLocalMasterVersion(MasterTypes type, uint64_t value) { setLocalRevision(type, value); }
    void SetLocalInformationVersion(InformationTypes type, uint64_t value);
    uint64_t GetNetworkUserNotificationsVersion(UserNotificationTypes type) const { return serverRevision(type); }
    uint64_t GetNetworkMasterVersion(MasterTypes type) const { return serverRevision(type); }
    uint64_t GetNetworkInformationVersion(InformationTypes type) const;

    /// These two empty the tables in memory and on disk, so that the next fetch brings every row.
    void ClearUserDatas();
    void ClearMasterDatas();
    /// Forgets the server's revisions and that a full fetch has run. The stored revisions stay.
    void Clear();

    // For tests alone: what a process that plays several games in a row does between them.

    /// The stores stay until the next game's folder opens them.
    void forgetTheGame() {}
    void openTheFolder() { Clear(); }

private:
    using RevisionMap = std::map<std::string, uint64_t>;

    void openStores();
    void applyAllOnWorker(rapidjson::Document& document);
    void finishAllFetch(bool ok);
    /// For the full fetch and for the differences that are being written.
    void waitForWorker();
    void erase(const std::vector<class TableModel*>& tables);

    RevisionStore _userStore, _masterStore, _informationStore;
    RevisionMap _userRevisions, _masterRevisions, _informationRevisions;
    bool _completed = false;
    bool _fetching = false;
    /// Counts erasures. A difference that was asked for before one does not fit the emptied table.
    unsigned _erasures = 0;
    /// Counts calls of `Clear`, each of which abandons a running full fetch.
    unsigned _clearings = 0;
    std::jthread _worker;
    std::mutex _writingMutex;
    std::condition_variable _written;
    int _writing = 0; ///< Single fetches whose differences are on their way to the files.
};

/// Whether a master table's stored revision is as new as the server's.
bool IsNewestMasterVersion(VersionDataManager::MasterTypes type);

} // namespace QVN::Model
