/*
 * Follows the client's copy of the server's tables through login, grants, deletions, outages,
 * damaged files and an erasure. A test changes the server's world, and the next reply tells the
 * client of a newer revision. The client then fetches the difference, writes it to the table's
 * file, shows the rows on the main thread, raises a change event and releases waiting callers.
 * Tests watch this path through the fetch count, the change events and the rows, and two of them
 * hold a table's lock to stop the writer at a known point.
 */
#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/QVNHttpRequest.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/storage/Sqlite.h"
#include "game/model/tables/TableRegistry.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "platform/engine/core/MainThread.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/support/game/Client.h"

namespace {

using namespace QVN::Model;
using namespace testing;
using Availability = server::LocalServer::Availability;
namespace fs = std::filesystem;

class Sync : public Test, public support::Client {
protected:
    static HunterItemsModel& items() { return *HunterItemsModel::getInstance(); }
    static VersionDataManager& versions() { return *VersionDataManager::getInstance(); }
    size_t fetchCount() { return server().requestCount("/client/differences"); }

    // A hunter without a potion row counts as having none, so the tests can compare quantities
    // before the first grant.
    static unsigned potions()
    {
        const auto* item = items().GetHunterItem(ItemId::Potion);
        return item ? item->quantity : 0;
    }

    /// Gives the hunter a potion, and makes the request whose reply tells the client so.
    void grantPotion()
    {
        server().edit([&](server::api::World& world) { world.player(hunterId()).gainItem(ItemId::Potion, 1); });
        call(API::PingRequest());
    }

    // Listens from before the test body, so it also records the events of the login. Tests that
    // count events clear it first.
    support::EventLog changes{BaseDifferenceModel::DataChangeEventCategoryId};
};

TEST_F(Sync, TheFirstLoginFillsEveryFileAndTheSecondTransfersNoRow)
{
    playAsNewHunter();
    EXPECT_EQ(fetchCount(), 1u);
    for (int number = 0; number < TableCount; ++number) {
        const auto table = static_cast<TableId>(number);
        const std::string folder = dataFolder() + (isUserTable(table) ? "user_data/" : "master_data/");
        EXPECT_TRUE(fs::exists(folder + tableName(table) + ".data")) << tableName(table);
        EXPECT_EQ(versions().localRevision(table), versions().serverRevision(table)) << tableName(table);
        // User tables come first in the numbering and master tables follow, each kind in its own
        // list, so a master table's index is its number less `UserTableCount`.
        const TableModel* model =
            isUserTable(table) ? userTables().at(number) : masterTables().at(number - UserTableCount);
        EXPECT_EQ(model->id(), table) << tableName(table);
    }
    EXPECT_THAT(changes.payloads<TableId>(), IsSupersetOf({TableId::Hunters, TableId::Equips, TableId::ErrorCodes}));

    // The reload makes the tables read their files again. If rows or revisions had not been
    // stored, the second fetch would bring rows and raise events.
    reloadTables();
    changes.clear();
    fetchAll();
    EXPECT_THAT(changes.payloads<TableId>(), IsEmpty());
    EXPECT_EQ(HunterModel::getInstance()->GetHunterId(), hunterId());
}

TEST_F(Sync, AnAccountOutlivesARestartAndItsTokenIsNowhereInTheClear)
{
    playAsNewHunter("一郎");
    const uint32_t hunter = hunterId();
    QVN::Helper::AccountHelper& account = *QVN::Helper::AccountHelper::getInstance();
    // Copied before the account is reset below, so that the files can be searched for the token's
    // plain bytes.
    const std::string token = account.getLoginToken();
    for (const auto& file : fs::recursive_directory_iterator(engine::files().writablePath()))
        EXPECT_THAT(engine::files().read(file.path().string()).value_or(""), Not(HasSubstr(token))) << file;

    // Drops the account, the session and the hunter id from memory, so the login that follows can
    // rely only on what the files hold.
    account = {};
    context().system.sessionCookie.clear();
    context().hunterId = 0;
    reloadTables();
    logIn();
    EXPECT_EQ(hunterId(), hunter);
    EXPECT_EQ(HunterModel::getInstance()->GetHunter().name, "一郎");
}

TEST_F(Sync, TheMainThreadRunsOnWhileTheFullFetchIsApplied)
{
    registerAccount();
    logIn();
    // The worker cannot get past this table.
    auto lock = items().GetLock();
    // Two calls in a row must share one fetch, which the count at the end confirms.
    versions().AllFetch();
    versions().AllFetch();
    // A revision for `Users` shows that the reply is being applied. The locked table keeps the
    // worker from finishing, and this thread still gets on with its checks.
    EXPECT_TRUE(waitUntil([] { return versions().localRevision(TableId::Users) != 0; }));
    EXPECT_THAT(items().rows(), IsEmpty());
    EXPECT_FALSE(versions().AllFetchCompleted());

    lock.unlock();
    EXPECT_TRUE(runUntil([] { return versions().AllFetchCompleted(); }));
    EXPECT_EQ(fetchCount(), 1u);
}

TEST_F(Sync, TheMainThreadRunsOnWhileADifferenceIsWrittenAndItsCallerHearsAfterTheRows)
{
    playAsNewHunter();
    const unsigned before = potions();
    server().edit([&](server::api::World& world) { world.player(hunterId()).gainItem(ItemId::Potion, 1); });
    // The writer cannot get past this table.
    auto lock = items().GetLock();
    std::optional<unsigned> heard;
    versions().SingleFetch(TableId::HunterItems, [&](const Dto::ErrorCodeDto& result) {
        // Counts the potions inside the callback, so `heard` shows whether the new rows were
        // already visible when the caller was told.
        EXPECT_TRUE(result.succeeded());
        heard = potions();
    });
    // Each reply tells the newest revisions, so the difference has arrived once the server's is ahead.
    const auto arrived = [] {
        // The reply is taken in by a job of the main thread, so the condition runs those jobs
        // itself while the writer is held up.
        engine::runMainThreadJobs();
        return versions().serverRevision(TableId::HunterItems) > versions().localRevision(TableId::HunterItems);
    };
    EXPECT_TRUE(waitUntil(arrived));
    // While the rows are unwritten, the caller has heard nothing and the old quantity is still
    // shown.
    EXPECT_FALSE(heard);
    EXPECT_EQ(potions(), before);

    lock.unlock();
    EXPECT_TRUE(runUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(heard, before + 1);
}

TEST_F(Sync, AGrantCausesOneFetchAndOneEventAndReleasesCallersInOrder)
{
    playAsNewHunter();
    const unsigned before = potions();
    changes.clear();
    grantPotion();
    // The first callback records the quantity and the second a 0 as its mark, so the list shows
    // both that the rows came before the callers and that the callers ran in the order they asked.
    std::vector<unsigned> seen;
    items().GetHunterItems([&](const auto&) { seen.push_back(potions()); });
    items().GetHunterItems([&](const auto&) { seen.push_back(0); });
    settle();

    EXPECT_THAT(seen, ElementsAre(before + 1, 0));
    EXPECT_THAT(changes.payloads<TableId>(), ElementsAre(TableId::HunterItems));
    // One fetch belongs to the login and one to the grant, although two callers were waiting.
    EXPECT_EQ(fetchCount(), 2u);
}

TEST_F(Sync, ADeletedRowStaysGoneAfterARestart)
{
    playAsNewHunter();
    grantPotion();
    settle();
    server().edit([&](server::api::World& world) {
        world.store.erase(server::api::table::HunterItems, hunterId(), ItemId::Potion);
    });
    call(API::PingRequest());
    settle();
    // Reads the tables from their files again, so the potion can be missing only if its deletion
    // was written too. The other rows must remain, which rules out a table that was merely
    // emptied.
    reloadTables();
    EXPECT_EQ(items().GetHunterItem(ItemId::Potion), nullptr);
    EXPECT_THAT(items().rows(), Not(IsEmpty()));
}

TEST_F(Sync, AFailingFetchIsRepeatedSlowlyUntilItWorks)
{
    playAsNewHunter();
    // A count of -1 keeps the fault in place until `clearFaults`.
    server().addFault({.path = "/client/differences", .times = -1});
    grantPotion();
    bool released = false;
    items().GetHunterItems([&](const auto&) { released = true; });
    // The table is read in each of the 150 frames, yet the total, which includes the login's
    // fetch, must stay between 3 and 8. Repeated attempts are thus spaced out rather than made
    // every frame.
    for (int frame = 0; frame < 150; ++frame) {
        potions();
        frames();
    }
    EXPECT_THAT(fetchCount(), AllOf(Ge(3u), Le(8u)));
    EXPECT_FALSE(released);

    // The caller that waited through the failures must still be remembered and released by the
    // first fetch that works.
    server().clearFaults();
    EXPECT_TRUE(runUntil([&] { return released; }));
}

TEST_F(Sync, ARevisionHeardDuringAFetchIsFetchedAtOnceAndOneThatNothingBringsWaits)
{
    playAsNewHunter();
    settle();
    const size_t before = fetchCount();
    // Each reply brings the items to one revision and tells of a newer one, as when another reply overtakes it.
    server().addFault({.path = "/client/differences",
                       .status = 200,
                       .body = R"({"masters":[],"user_notifications":[
                           {"table":"hunter_items","revision":999999999990,"updated":[],"deleted":[]},
                           {"table":"hunter_items","revision":999999999999}]})",
                       .times = -1,
                       .served = true});
    // The first fetch lifts the local revision to 999999999990 and hears of 999999999999, so a
    // second follows at once. That one brings the same revision again and makes no progress, so a
    // third has to wait.
    grantPotion();

    frames(10);
    EXPECT_EQ(fetchCount(), before + 2) << "the newer revision is asked for without the failure pause";
    frames(30);
    EXPECT_EQ(fetchCount(), before + 2) << "a fetch that brought nothing waits out the pause";
}

TEST_F(Sync, AnEmptyDifferenceReleasesTheWaitingCallersWithoutAnEvent)
{
    playAsNewHunter();
    changes.clear();
    server().addFault({.path = "/client/differences", .status = 200, .body = R"({"masters":[],"user_notifications":
        [{"table":"hunters","revision":999999999999,"updated":[],"deleted":[]}]})"});
    int calls = 0;
    // Both callers wait for the same difference. It holds a new revision but no rows, and that
    // must be enough to release them.
    HunterModel::getInstance()->ForceFetch([&] { ++calls; });
    HunterModel::getInstance()->Fetch([&] { ++calls; });
    settle();
    // The table is up to date by now, so this callback must run inside the call, without another
    // frame.
    HunterModel::getInstance()->Fetch([&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(changes.count(), 0u);
}

TEST_F(Sync, ADownServerMeansRetryAndMaintenanceNeedsNoRestart)
{
    playAsNewHunter();
    const support::EventLog notices(QVNHttpRequest::MaintenanceEventCategoryId);
    server().setAvailability(Availability::Down);
    EXPECT_EQ(std::get<1>(call(API::PingRequest())).processing, Dto::Processing::Retry);
    EXPECT_THROW(fetchAll(), std::runtime_error);

    server().setAvailability(Availability::Maintenance, "10時 まで");
    versions().AllFetch();
    HunterModel::getInstance()->ForceFetch();
    // Within 150 frames the two fetches give one notice each. Attempts repeated during maintenance
    // would raise more.
    frames(150);
    EXPECT_THAT(notices.payloads<Dto::ErrorCodeDto>(),
                AllOf(SizeIs(2), Each(Field(&Dto::ErrorCodeDto::message_body, "10時 まで"))));

    // The client logs in again and carries on with its tables as they are. `fetchAll` throws when
    // it fails, as seen above, so reaching the end is the check.
    server().setAvailability(Availability::Up);
    logIn();
    settle();
    fetchAll();
}

TEST_F(Sync, ACorruptFileOrRowIsRebuiltFromTheServer)
{
    playAsNewHunter();
    const size_t rowCount = items().rows().size();
    ASSERT_GT(rowCount, 0u);
    const std::string file = dataFolder() + "user_data/hunter_items.data";
    // The first damage replaces the whole file with bytes that are no database. The second leaves
    // the database sound but cuts off the JSON of its first row.
    const std::function<void()> Damages[] = {
        [&] { engine::FileSystem::write(file, std::string(9000, '?')); },
        [&] {
            Sqlite::Database database;
            database.open(file);
            ASSERT_TRUE(database.execute(R"(UPDATE datas SET json = '{"id":' WHERE id = (SELECT min(id) FROM datas))"));
        },
    };
    for (const auto& damage : Damages) {
        damage();
        // The first reload meets the damage and the fetch has to bring the rows back. The second
        // reload shows that they were also written to the file, not just held in memory.
        reloadTables();
        fetchAll();
        reloadTables();
        EXPECT_EQ(items().rows().size(), rowCount);
    }
}

TEST_F(Sync, ADifferenceAskedForBeforeAnErasureIsNotApplied)
{
    playAsNewHunter();
    const size_t rowCount = items().rows().size();
    // A table holding only the granted potion must fail the last check, so there has to be more
    // than one row at the start.
    ASSERT_GT(rowCount, 1u);
    grantPotion();
    // The fetch under way asks only for what changed since the old revision. Applied to the erased
    // table, it would leave the potion alone with a current revision, and the other rows would not
    // be asked for again.
    versions().ClearUserDatas();
    settle();
    EXPECT_GE(items().rows().size(), rowCount);
}

} // namespace
